#pragma once

#include <QWidget>

class Database;
class FieldServices;
class Messages;
class QFrame;
class QLabel;
class QToolButton;
class QVBoxLayout;
class Session;

// A child window of the main window: borderless, 793 x 521 logical pixels (11895 x 7815 twips), with a
// navy title banner, a minimise image `imgMinimize` and a close image `imgCancel`. Minimised, it becomes a
// captioned window; restored, it is borderless again and placed anew. Subclasses fill body().
class ChildWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int WidthPx = 793;
    static constexpr int HeightPx = 521;

    ChildWindow(Session &session, const QString &objectName, const QString &minimisedCaption, QWidget *parent = nullptr);

    Session &session() const { return session_; }
    Database &db() const;
    FieldServices &fields() const { return *fields_; }
    Messages &messages() const;

    // The title banner (navy, white text); its objectName is set by the subclass (lblTitle, lblSearch...).
    QLabel *titleLabel() const { return title_; }
    void setTitle(const QString &text);
    QString minimisedCaption() const { return minimisedCaption_; }
    void setMinimisedCaption(const QString &caption) { minimisedCaption_ = caption; }

    // A window never hides or closes only itself (hide(), close()): inside the main window that would leave
    // its MDI frame behind, empty and grey. These two act on the frame.
    // Unloads the window: closes its MDI frame (which asks the window's own closing question, if any) and
    // deletes both, so the next opening makes a new window.
    void unload();
    // Hides the window with its MDI frame but keeps it loaded with its contents.
    void hideWindow();
    // Minimises it to a captioned window.
    void minimise();
    // Shows the window (and its MDI frame) in front, usable whatever hid it.
    void bringToFront();

protected:
    QWidget *body() const { return body_; }
    // Fills body() with the window's outer frame holding its inner frame (frOuterSearch / frSearch...)
    // and returns the inner one, for the window's controls.
    QFrame *framedBody(const QString &outerName, const QString &innerName);
    // Runs a window action behind the error boundary: a database error is reported, nothing else changes.
    bool guard(const QString &what, const std::function<void()> &action);

private:
    Session &session_;
    FieldServices *fields_;
    QLabel *title_;
    QWidget *body_;
    QToolButton *imgMinimize_;
    QToolButton *imgCancel_;
    QString minimisedCaption_;
};
