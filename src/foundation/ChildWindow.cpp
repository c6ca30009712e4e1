/*
 * Builds the frame every child window shares: a title label, a body for the subclass and a bottom
 * row whose minimise and close images call minimise() and unload(). Most frame operations first
 * ask whether the widget's parent is a QMdiSubWindow and act on that frame. When it is not, they
 * act on the widget itself, so hiding, closing and restoring never leave an empty MDI frame
 * behind. Each window makes its own FieldServices with the session. db() and messages() are
 * shortcuts to the session's database and the shared Messages instance.
 */
#include "foundation/ChildWindow.h"

#include "foundation/FieldServices.h"
#include "foundation/Messages.h"
#include "foundation/Session.h"
#include "foundation/widgets/Controls.h"
#include "foundation/widgets/PictureButton.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Icon-only buttons that never take focus, so clicking one leaves the keyboard focus where it was
// in the window's fields.
QToolButton *imageButton(QWidget *parent, const QString &name, PictureButton::Glyph glyph, const QString &tip)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(PictureButton::icon(glyph));
    button->setIconSize(QSize(22, 22));
    button->setAutoRaise(true);
    button->setToolTip(tip);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

ChildWindow::ChildWindow(Session &session, const QString &objectName, const QString &minimisedCaption, QWidget *parent)
    : QWidget(parent), session_(session), fields_(new FieldServices(session, this)), minimisedCaption_(minimisedCaption)
{
    setObjectName(objectName);
    setFixedSize(WidthPx, HeightPx);
    setAutoFillBackground(true);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 8, 10, 6);
    outer->setSpacing(6);
    title_ = new QLabel(this);
    Controls::styleTitleLabel(title_);
    outer->addWidget(title_);
    body_ = new QWidget(this);
    // Stretch factor 1 gives the body all the height the title and the button row leave.
    outer->addWidget(body_, 1);

    auto *bottom = new QHBoxLayout;
    imgMinimize_ = imageButton(this, QStringLiteral("imgMinimize"), PictureButton::Glyph::MinimiseImage, QStringLiteral("Minimise"));
    imgCancel_ = imageButton(this, QStringLiteral("imgCancel"), PictureButton::Glyph::CloseImage, QStringLiteral("Close"));
    bottom->addWidget(imgMinimize_);
    bottom->addStretch(1);
    bottom->addWidget(imgCancel_);
    outer->addLayout(bottom);
    connect(imgCancel_, &QToolButton::clicked, this, &ChildWindow::unload);
    connect(imgMinimize_, &QToolButton::clicked, this, &ChildWindow::minimise);
}

Database &ChildWindow::db() const
{
    return session_.db();
}

Messages &ChildWindow::messages() const
{
    return Messages::instance();
}

void ChildWindow::setTitle(const QString &text)
{
    title_->setText(text);
}

void ChildWindow::unload()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        // Delete-on-close is set only here, so a hidden or minimised window stays alive. The
        // window is a child of the frame and goes with it.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->close();
    } else {
        setAttribute(Qt::WA_DeleteOnClose);
        close();
    }
}

void ChildWindow::hideWindow()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->hide();
    else
        hide();
}

void ChildWindow::minimise()
{
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (!sub) {
        showMinimized();
        return;
    }
    // Setting the SubWindow flags gives the frame a title bar to show the caption. Changing flags
    // hides a widget, so it is shown again minimised.
    sub->setWindowFlags(Qt::SubWindow);
    sub->setWindowTitle(minimisedCaption_);
    sub->showMinimized();
    // Restored, it becomes borderless again in its usual place.
    auto *connection = new QMetaObject::Connection;
    *connection = connect(sub, &QMdiSubWindow::windowStateChanged, this,
                          [sub, connection](Qt::WindowStates, Qt::WindowStates now) {
                              // State changes that keep it minimised are ignored, so the handler
                              // stays connected until a real restore.
                              if (now & Qt::WindowMinimized)
                                  return;
                              QObject::disconnect(*connection);
                              delete connection;
                              sub->setWindowFlags(Qt::FramelessWindowHint);
                              sub->setWindowTitle(QString());
                              sub->showNormal();
                          });
}

void ChildWindow::bringToFront()
{
    // A window hidden by itself rather than with its frame would show as an empty frame.
    if (isHidden())
        show();
    // The widget that is brought forward: the MDI frame when there is one, otherwise the window
    // itself.
    QWidget *frame = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
    if (frame->isMinimized())
        frame->showNormal();
    frame->show();
    frame->raise();
    frame->activateWindow();
    // raise() alone does not make the frame the MDI area's active subwindow; this does.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(frame); sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
}

// Installs the layout of body(), which can hold only one, so this is meant for a body that has
// none yet.
QFrame *ChildWindow::framedBody(const QString &outerName, const QString &innerName)
{
    auto *outer = new QFrame(body_);
    outer->setObjectName(outerName);
    auto *inner = new QFrame(outer);
    inner->setObjectName(innerName);
    auto *outerColumn = new QVBoxLayout(outer);
    outerColumn->setContentsMargins(0, 0, 0, 0);
    outerColumn->addWidget(inner);
    auto *bodyColumn = new QVBoxLayout(body_);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->addWidget(outer);
    return inner;
}

bool ChildWindow::guard(const QString &what, const std::function<void()> &action)
{
    // Passes this window to the shared Messages so a reported error has this window as its parent.
    return messages().guard(this, what, action);
}
