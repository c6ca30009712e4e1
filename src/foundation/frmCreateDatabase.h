#pragma once

#include <QDialog>

class FieldServices;
class QLineEdit;
class QPushButton;
class Session;

// Creates the first account-year database of a data folder with its administrator, as the admin
// command's create-db does: the start-up window offers it when the LOCAL folder holds no database.
class frmCreateDatabase : public QDialog
{
    Q_OBJECT
public:
    frmCreateDatabase(Session &session, const QString &folder, QWidget *parent = nullptr);

    // The name of the database made (after accept()).
    QString databaseName() const;
    // The create button: checks the boxes, creates the database; accepts the dialog when it is made.
    void create();

private:
    Session &session_;
    QString folder_;
    FieldServices *fields_;
    QLineEdit *txtDatabaseName_;
    QLineEdit *txtAdminName_;
    QLineEdit *txtAdminPassword_;
    QLineEdit *txtConfirmPassword_;
    QPushButton *cmdCreate_;
    QPushButton *cmdCancel_;
};
