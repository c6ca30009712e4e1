#pragma once

#include "foundation/ChildWindow.h"

#include <QList>

class QCheckBox;
class QPushButton;
class QTabWidget;

// The rights window: one check box per menu item (ticked = allowed) for the user RightsUserName.
class frmUserRights : public ChildWindow
{
    Q_OBJECT
public:
    explicit frmUserRights(Session &session, QWidget *parent = nullptr);

    // Loads the user's rights into the check boxes and makes the user the one being edited.
    void getRules(const QString &userName);
    // cmdUpdateUser: stores the cleared boxes as the user's denied list.
    void save();

private:
    QTabWidget *tabMenu_;
    QList<QCheckBox *> boxes_; // in control order
    QPushButton *cmdUpdateUser_;
    QPushButton *cmdCancel_;
};
