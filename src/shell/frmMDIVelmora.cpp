/*
 * The main window places the side panel beside an MDI area and builds its menu bar from a static
 * table. Each menu item starts disabled and is enabled by setMenuHandler; triggering it runs the
 * handler inside Messages::guard. Side-panel areas follow their menu items: updateSideAreas
 * enables a label only when its item and every menu above it are enabled, and it reruns whenever
 * an item or top menu changes. showChild keeps at most one child per object name and brings an
 * open one forward, while report windows are added freely and maximised. load places the window
 * and reads the configuration. closeEvent asks before ending unless endWithoutQuestion was called,
 * then emits programEnded with 1 or 0.
 */
#include "shell/frmMDIVelmora.h"

#include "foundation/ChildWindow.h"
#include "foundation/DisplayMode.h"
#include "foundation/Messages.h"
#include "foundation/Session.h"
#include "shell/SidePanel.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace {

// One line of the menu: an item, a separator ("-") or a submenu holder; `level` 1 puts it in the
// submenu of the holder above it.
struct MenuLine
{
    const char *name;
    const char *caption;
    int level = 0;
    // A holder line becomes a submenu, and the level-1 lines after it go into that submenu.
    bool holder = false;
};

struct TopMenu
{
    const char *name;
    const char *caption;
    QList<MenuLine> lines;
};

// Each line's name is the key under which its action is stored in items_, named in
// SidePanel::areas() and passed to setMenuHandler.
const QList<TopMenu> &menuDefinition()
{
    static const QList<TopMenu> menus{
        {"mnuAccount", "&ACCOUNT",
         {{"mnuPPartyInfo", "CREATE ACCOUNT"},
          {"mnuPModifyPartyInfo", "MODIFY ACCOUNT"},
          {"mnuPPSep1", "-"},
          {"mnuEnterVoucher", "ENTER VOUCHER", 0, true},
          {"mnuCashReceivedVoucher", "CASH RECEIVED VOUCHER", 1},
          {"mnuModifyVoucher", "MODIFY VOUCHER"},
          {"mnuPPChartOfAccount", "CHART OF ACCOUNT", 0, true},
          {"mnuPChartOfAccountAccountWise", "ACCOUNT WISE", 1},
          {"mnuPChartOfAccountNameWise", "NAME WISE", 1},
          {"mnuViewReports", "VIEW REPORTS", 0, true},
          {"mnuOutstandingBalance", "OUTSTANDING BALANCE STATEMENT", 1},
          {"mnuLedgerOfAccount", "LEDGER OF ACCOUNT", 1}}},
        {"mnuSpecialTransport", "&SPECIAL TRANSPORT",
         {{"mnuTransportTariff", "TRANSPORT TARIFF"},
          {"mnuSep", "-"},
          {"mnuEnterSpecialTransport", "ENTER SPECIAL TRANSPORT"},
          {"mnuModifySpecialTransport", "MODIFY SPECIAL TRANSPORT"},
          {"mnuDeleteSpecialTransport", "DELETE SPECIAL TRANSPORT"},
          {"mnuSep33", "-"},
          {"mnuViewTransportReport", "VIEW TRANSPORT REPORT"},
          {"mnuViewSpecialTransportSummary", "VIEW TRANSPORT SUMMARY"}}},
        {"mnuSharingTransport", "SHARING TRANSPORT",
         {{"mnuEnterSharingTransport", "ENTER SHARING TRANSPORT"},
          {"mnuModifySharingTransport", "MODIFY SHARING TRANSPORT"},
          {"mnuDeleteSharingTransport", "DELETE SHARING TRANSPORT"},
          {"mnuSep2", "-"},
          {"mnuViewSharingTransport", "VIEW SHARING TRANSPORT"}}},
        {"mnuAlert", "A&LERT",
         {{"mnuCreateAlert", "CREATE ALERT"},
          {"mnuModifyAlert", "MODIFY ALERT"},
          {"mnuDeleteAlert", "DELETE ALERT"},
          {"mnuSep3", "-"},
          {"mnuViewProcessAlert", "VIEW PROCESS ALERT"},
          {"mnuViewCompleteAlert", "VIEW COMPLETE ALERT"}}},
        {"mnuSearch", "&SEARCH", {{"mnuSearchCommand", "SEARCH COMMAND"}}},
        {"mnuUtilities", "&UTILITIES",
         {{"mnuUBackUp", "BACK UP"},
          {"mnuUNewUser", "CREATE NEW USER"},
          {"mnuUChangePassword", "CHANGE PASSWORD"},
          {"mnuUUpdateUser", "UPDATE USER"},
          {"mnuUEnterCareOf", "ENTER CARE OF PERSON "},
          {"mnuUSep3", "-"},
          {"mnuUClosingDate", "CLOSING DATE"},
          {"mnuEndYearProcessing", "END YEAR PROCESSING"},
          {"mnuAVelmoraSoft", "ABOUT VELMORA SOFT"}}},
    };
    return menus;
}

} // namespace

frmMDIVelmora::frmMDIVelmora(Session &session, QWidget *parent) : QMainWindow(parent), session_(session)
{
    setObjectName(QStringLiteral("frmMDIVelmora"));
    setWindowTitle(QStringLiteral("Velmora Transport Management Software"));
    // Closing does not delete the main window; programEnded reports the end instead.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto *central = new QWidget(this);
    auto *row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    picLeft_ = new SidePanel(central);
    mdi_ = new QMdiArea(central);
    mdi_->setObjectName(QStringLiteral("mdiArea"));
    mdi_->setBackground(QColor(214, 222, 235));
    row->addWidget(picLeft_);
    row->addWidget(mdi_, 1);
    setCentralWidget(central);

    buildMenu();
    // A click runs an area's menu item only when it has one and that item passes the same enabled
    // test that enables the label.
    connect(picLeft_, &SidePanel::areaClicked, this, [this](const QString &areaName) {
        for (const auto &[area, item] : SidePanel::areas())
            if (area == areaName && !item.isEmpty())
                if (QAction *action = items_.value(item); action && effectivelyEnabled(action))
                    action->trigger();
    });
    // At this point every menu item is still disabled, so every area starts disabled.
    updateSideAreas();
    setFixedSize(WidthPx, HeightPx);
}

void frmMDIVelmora::buildMenu()
{
    for (const TopMenu &top : menuDefinition()) {
        QMenu *menu = menuBar()->addMenu(QString::fromLatin1(top.caption));
        menu->setObjectName(QString::fromLatin1(top.name));
        menu->menuAction()->setObjectName(QString::fromLatin1(top.name));
        // The top menu's own action is registered too, so setMenuHandler can find it and
        // effectivelyEnabled reaches it as the last link of the chain.
        items_.insert(menu->objectName(), menu->menuAction());
        QMenu *submenu = nullptr;
        for (const MenuLine &line : top.lines) {
            const QString name = QString::fromLatin1(line.name);
            // A level-1 line goes into the most recent holder of this top menu; with no holder yet
            // it falls back to the top menu itself.
            QMenu *into = line.level == 1 && submenu ? submenu : menu;
            QAction *action = nullptr;
            if (qstrcmp(line.caption, "-") == 0) {
                action = into->addSeparator();
            } else if (line.holder) {
                submenu = into->addMenu(QString::fromLatin1(line.caption));
                submenu->setObjectName(name);
                action = submenu->menuAction();
            } else {
                action = into->addAction(QString::fromLatin1(line.caption));
                action->setEnabled(false); // until a handler is set
            }
            action->setObjectName(name);
            items_.insert(name, action);
            // Each action is mapped to the action of the menu that holds it. The top menu's action
            // has no entry, so the walk in effectivelyEnabled stops there.
            parentItem_.insert(action, into->menuAction());
            // Any change to an item, such as its enabled state, re-evaluates every side area.
            connect(action, &QAction::changed, this, &frmMDIVelmora::updateSideAreas);
            connect(action, &QAction::triggered, this, [this, name] {
                // An item without a handler does nothing when triggered.
                if (const auto handler = handlers_.value(name))
                    Messages::instance().guard(this, QStringLiteral("Opening the window"), handler);
            });
        }
        connect(menu->menuAction(), &QAction::changed, this, &frmMDIVelmora::updateSideAreas);
    }
    items_.value(QStringLiteral("mnuAVelmoraSoft"))->setShortcut(QKeySequence(Qt::Key_F1));
    // The window holds the shortcut, so F1 works while a child window has the focus.
    addAction(items_.value(QStringLiteral("mnuAVelmoraSoft")));
}

bool frmMDIVelmora::effectivelyEnabled(QAction *item) const
{
    // For example, mnuCashReceivedVoucher is checked, then its holder mnuEnterVoucher, then
    // mnuAccount; disabling mnuAccount denies all three.
    for (QAction *a = item; a; a = parentItem_.value(a))
        if (!a->isEnabled())
            return false;
    return true;
}

void frmMDIVelmora::updateSideAreas()
{
    // An area follows its menu item: denying the item (or the menu holding it) closes the area too.
    for (const auto &[area, item] : SidePanel::areas()) {
        // An area with an empty item name finds no action, so its label stays disabled.
        QAction *action = items_.value(item);
        if (QLabel *label = picLeft_->area(area))
            label->setEnabled(action && effectivelyEnabled(action));
    }
}

void frmMDIVelmora::setMenuHandler(const QString &menuObjectName, std::function<void()> handler)
{
    QAction *action = items_.value(menuObjectName);
    // An unknown name only logs a warning; nothing is stored or enabled.
    if (!action) {
        qWarning("frmMDIVelmora: no menu item %s", qPrintable(menuObjectName));
        return;
    }
    // A second handler for the same name replaces the first.
    handlers_.insert(menuObjectName, std::move(handler));
    action->setEnabled(true);
}

ChildWindow *frmMDIVelmora::child(const QString &windowObjectName) const
{
    return children_.value(windowObjectName).data();
}

ChildWindow *frmMDIVelmora::showChild(const QString &windowObjectName, const std::function<ChildWindow *()> &make)
{
    // When a window with this name is found, it is brought forward instead of making another.
    if (ChildWindow *open = child(windowObjectName)) {
        open->bringToFront();
        return open;
    }
    ChildWindow *window = make();
    // The child sits frameless in its subwindow, which is deleted when closed.
    QMdiSubWindow *sub = mdi_->addSubWindow(window, Qt::FramelessWindowHint);
    sub->setObjectName(windowObjectName + QStringLiteral("Frame"));
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->resize(window->size());
    // Centred in the area beside the side panel.
    const QSize area = mdi_->viewport()->size();
    // For example, a 1000 × 600 viewport and a 600 × 400 window put it at (200, 100); a window
    // larger than the viewport is pinned at 0.
    sub->move(qMax(0, (area.width() - sub->width()) / 2), qMax(0, (area.height() - sub->height()) / 2));
    children_.insert(windowObjectName, window);
    window->bringToFront();
    return window;
}

void frmMDIVelmora::showReportWindow(QWidget *window)
{
    // Report windows are not recorded in children_, so each request adds another one.
    QMdiSubWindow *sub = mdi_->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
    mdi_->setActiveSubWindow(sub);
}

void frmMDIVelmora::place()
{
    const int sw = session_.screenWidthPx;
    const int sh = session_.screenHeightPx;
    // expandedTo makes the outer size at least the client size, for when the frame size is not yet
    // known.
    const QSize outer = frameGeometry().size().expandedTo(size());
    QPoint at(0, 0);
    // For example, on a 1366 × 768 screen an outer size of 1024 × 700 gives x = 171 and y = max(0,
    // 34 − 7) = 27. A screen that is only wide enough centres the window horizontally at the top;
    // otherwise the window goes to the top-left corner.
    if (sw > DisplayMode::MinimumWidthPx && sh > DisplayMode::MinimumHeightPx)
        at = QPoint((sw - outer.width()) / 2, qMax(0, (sh - outer.height()) / 2 - 7)); // 100 twips above centre
    else if (sw > DisplayMode::MinimumWidthPx)
        at = QPoint((sw - outer.width()) / 2, 0);
    move(at);
}

bool frmMDIVelmora::load()
{
    place();
    setWindowTitle(session_.mainCaption.isEmpty() ? windowTitle() : session_.mainCaption);
    session_.reportZoom = DisplayMode::reportZoom(session_.screenWidthPx);
    session_.systemDate = QDate::currentDate();
    bool current = false;
    // A failed read, or a configuration that is not current, makes load return false, and the
    // caller goes on from there.
    if (!Messages::instance().guard(this, QStringLiteral("Reading the configuration"), [&] { current = session_.loadConfig(); }))
        return false;
    if (!current) {
        Messages::instance().information(this, QStringLiteral("Your software needs some updates, Please update your software."));
        return false;
    }
    // Common users get the whole side panel disabled; the menus are left as they are here.
    if (session_.isCommonUser())
        picLeft_->setEnabled(false);
    return true;
}

void frmMDIVelmora::endWithoutQuestion()
{
    endWithoutQuestion_ = true;
    close();
}

void frmMDIVelmora::closeEvent(QCloseEvent *event)
{
    if (endWithoutQuestion_) {
        event->accept();
        emit programEnded(1);
        return;
    }
    if (!Messages::instance().ask(this, QStringLiteral("Are you sure you want to close the Software..."), true, true)) {
        event->ignore();
        return;
    }
    // Only a confirmed close sets the display to the session's stored screen size and emits
    // programEnded(0).
    DisplayMode::setResolution(session_.screenWidthPx, session_.screenHeightPx);
    event->accept();
    emit programEnded(0);
}

void frmMDIVelmora::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // The window keeps its size and place: a maximised window returns to them at once.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized))
        QTimer::singleShot(0, this, [this] {
            setWindowState(windowState() & ~Qt::WindowMaximized);
            place();
        });
}
