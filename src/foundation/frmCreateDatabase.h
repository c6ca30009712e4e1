#pragma once

#include <QDialog>

#include <functional>

class FieldServices;
class QLineEdit;
class QPushButton;
class Session;
struct NewDatabase;

// Creates the first account-year database of a data folder with its administrator, as the admin
// command's create-db does: the start-up window offers it when the LOCAL folder holds no database.
class frmCreateDatabase : public QDialog
{
    Q_OBJECT
public:
    // `make` makes the database with its administrator.
    frmCreateDatabase(Session &session, const QString &folder, std::function<void(const NewDatabase &)> make, QWidget *parent = nullptr);

    // The name of the database made (after accept()).
    QString databaseName() const;
    // The create button: checks the boxes, creates the database; accepts the dialog when it is made.
    void create();

private:
    Session &session_;
    QString folder_;
    std::function<void(const NewDatabase &)> make_;
    FieldServices *fields_;
    QLineEdit *txtDatabaseName_;
    QLineEdit *txtAdminName_;
    QLineEdit *txtAdminPassword_;
    QLineEdit *txtConfirmPassword_;
    QPushButton *cmdCreate_;
    QPushButton *cmdCancel_;
};
