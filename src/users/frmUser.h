#pragma once

#include "foundation/ChildWindow.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The user window in its three modes: NEW USER and UPDATE USER (frame FrameNewUser) and CHANGE
// PASSWORD (frame FrameChangePassword). After a user's type is changed it asks for the rights window.
class frmUser : public ChildWindow
{
    Q_OBJECT
public:
    enum class Mode { NewUser, UpdateUser, ChangePassword };

    explicit frmUser(Session &session, QWidget *parent = nullptr);

    // Puts the window into a mode as the opener does: frame, buttons, title, caption, password boxes.
    void setMode(Mode mode);

    void createUser();     // cmdNewUser
    void updateUser();     // cmdUpdateUser
    void changePassword(); // cmdChangePassword

signals:
    // A user's type was changed: show frmUserRights for RightsUserName.
    void rightsWindowRequested();

private:
    QString chosenType() const;

    QFrame *FrameNewUser_;
    QFrame *FrameChangePassword_;
    QLabel *lblNewUser_;
    QLabel *lblPassword_;
    QLabel *lblOldPassword_;
    QLineEdit *txtNewUser_;
    QLineEdit *txtPassword_;
    QRadioButton *optAdministrator_;
    QRadioButton *optCommonUser_;
    QPushButton *cmdNewUser_;
    QPushButton *cmdUpdateUser_;
    QPushButton *cmdCancel1_;
    QLineEdit *txtUserName_;
    QLineEdit *txtOldPassword_;
    QLineEdit *txtNewPassword_;
    QLineEdit *txtConfirmPassword_;
    QPushButton *cmdChangePassword_;
    QPushButton *cmdCancel_;
};
