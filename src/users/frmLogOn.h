#pragma once

#include <QDialog>

class FieldServices;
class QCheckBox;
class QLineEdit;
class QPushButton;
class Session;

// The modal log-on: a user name and password checked against tblLogon. A refused attempt says only
// "Invalid user name or password"; there is no limit on attempts.
class frmLogOn : public QDialog
{
    Q_OBJECT
public:
    explicit frmLogOn(Session &session, QWidget *parent = nullptr);

    // CheckLogOn: the log-on button, Enter in the password box.
    void checkLogOn();

signals:
    void loggedOn();      // CurrentUserName and CurrentUserType are set: show the main window
    void exitRequested(); // the exit button: end the program at once

protected:
    void reject() override;

private:
    void setPrivacy(bool on);

    Session &session_;
    FieldServices *fields_;
    QLineEdit *txtUserName_;
    QLineEdit *txtPassword_;
    QCheckBox *chkPrivacy_;
    QPushButton *cmdLogOn_;
    QPushButton *cmdExit_;
};
