#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <functional>

class ChildWindow;
class QAction;
class QMdiArea;
class Session;
class SidePanel;

// The main window: the menu, the side panel `picLeft` and the MDI area holding every child window. It
// keeps a fixed size and place, loads the configuration when the log-on shows it, and asks before the
// program ends. Menu items without a handler are disabled; side-panel areas follow their menu item.
class frmMDIVelmora : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr int WidthPx = 1024; // 15360 twips
    static constexpr int HeightPx = 720;  // the client area of 11240 twips less the title bar

    explicit frmMDIVelmora(Session &session, QWidget *parent = nullptr);

    // Loading: placement, caption, ReportZoom, SystemDate, tblConfig and the closing date. False when
    // the program must end (the database's update stamp is missing or too old, or it could not be read);
    // the message has been shown.
    bool load();

    void setMenuHandler(const QString &menuObjectName, std::function<void()> handler);
    // The child window already open (brought to the front), or a new one from `make`, shown in front.
    ChildWindow *showChild(const QString &windowObjectName, const std::function<ChildWindow *()> &make);
    // A report window: a new one for every report.
    void showReportWindow(QWidget *window);

    QAction *menuItem(const QString &objectName) const { return items_.value(objectName); }
    SidePanel *sidePanel() const { return picLeft_; }
    QMdiArea *mdiArea() const { return mdi_; }
    // The child window of that name when it is loaded (shown or hidden), else nullptr.
    ChildWindow *child(const QString &windowObjectName) const;

    // Ends the program without the closing question (the update stamp check).
    void endWithoutQuestion();

signals:
    void programEnded(int exitCode);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildMenu();
    void place();
    void updateSideAreas();
    bool effectivelyEnabled(QAction *item) const;

    Session &session_;
    SidePanel *picLeft_;
    QMdiArea *mdi_;
    QHash<QString, QAction *> items_;
    QHash<QAction *, QAction *> parentItem_; // a menu item's submenu or menu holder
    QHash<QString, std::function<void()>> handlers_;
    QHash<QString, QPointer<ChildWindow>> children_;
    bool endWithoutQuestion_ = false;
};
