/*
 * A modal dialog that takes a database name, an administrator name and a password typed twice,
 * checks them, and hands a NewDatabase request to the `make` callback. The constructor builds the
 * boxes and lets FieldServices set each one up. create() runs the checks in order and stops at the
 * first failure, showing a message and focusing the box at fault. It accepts the dialog only when
 * Messages::guard reports that make_ succeeded, so databaseName() names a database that exists.
 */
#include "foundation/frmCreateDatabase.h"

#include "foundation/DatabaseCreator.h"
#include "foundation/FieldServices.h"
#include "foundation/Messages.h"
#include "foundation/Session.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmCreateDatabase::frmCreateDatabase(Session &session, const QString &folder, std::function<void(const NewDatabase &)> make,
                                     QWidget *parent)
    : QDialog(parent), session_(session), folder_(folder), make_(std::move(make)), fields_(new FieldServices(session, this))
{
    setObjectName(QStringLiteral("frmCreateDatabase"));
    setWindowTitle(QStringLiteral("NEW ACCOUNT YEAR DATABASE"));
    setModal(true);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(12);
    auto *intro = new QLabel(QStringLiteral("The database of an account year and its first administrator, in\n%1").arg(folder), this);
    column->addWidget(intro);

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The suggested name is the fixed prefix followed by the current four-digit year, which
    // matches the rule isValidDatabaseName() checks in create().
    txtDatabaseName_ = new QLineEdit(QStringLiteral("Velmora%1").arg(QDate::currentDate().year()), this);
    txtDatabaseName_->setObjectName(QStringLiteral("txtDatabaseName"));
    txtAdminName_ = new QLineEdit(this);
    txtAdminName_->setObjectName(QStringLiteral("txtAdminName"));
    txtAdminPassword_ = new QLineEdit(this);
    txtAdminPassword_->setObjectName(QStringLiteral("txtAdminPassword"));
    txtConfirmPassword_ = new QLineEdit(this);
    txtConfirmPassword_->setObjectName(QStringLiteral("txtConfirmPassword"));
    form->addRow(QStringLiteral("DATABASE:"), txtDatabaseName_);
    form->addRow(QStringLiteral("ADMINISTRATOR:"), txtAdminName_);
    form->addRow(QStringLiteral("PASSWORD:"), txtAdminPassword_);
    form->addRow(QStringLiteral("CONFIRM PASSWORD:"), txtConfirmPassword_);
    column->addLayout(form);

    auto *buttons = new QHBoxLayout;
    cmdCreate_ = new QPushButton(QStringLiteral("&CREATE"), this);
    cmdCreate_->setObjectName(QStringLiteral("cmdCreate"));
    cmdCancel_ = new QPushButton(QStringLiteral("&CANCEL"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton *b : {cmdCreate_, cmdCancel_}) {
        // With autoDefault off, pressing Return in a box presses neither CREATE nor CANCEL; only a
        // click acts.
        b->setAutoDefault(false);
        b->setMinimumWidth(100);
    }
    buttons->addStretch(1);
    buttons->addWidget(cmdCreate_);
    buttons->addWidget(cmdCancel_);
    column->addLayout(buttons);

    fields_->text(txtDatabaseName_, KeyFilter::None);
    // Only the administrator name gets the Letter key filter; the database name takes any key.
    fields_->text(txtAdminName_, KeyFilter::Letter);
    fields_->password(txtAdminPassword_);
    fields_->password(txtConfirmPassword_);
    connect(cmdCreate_, &QPushButton::clicked, this, &frmCreateDatabase::create);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

QString frmCreateDatabase::databaseName() const
{
    return txtDatabaseName_->text().trimmed();
}

void frmCreateDatabase::create()
{
    Messages &messages = Messages::instance();
    // refuse() shows the message and then moves the focus. It returns void, so `return
    // refuse(...)` ends create() at the first failed check.
    const auto refuse = [&](const QString &text, QLineEdit *box) {
        messages.critical(this, text);
        box->setFocus();
    };
    // The name is checked trimmed, and the same trimmed text later names the file.
    if (!isValidDatabaseName(databaseName()))
        return refuse(QStringLiteral("A database name begins with \"Velmora\" followed by letters, digits, \"_\" or \"-\"."),
                      txtDatabaseName_);
    const QString admin = txtAdminName_->text().trimmed();
    if (admin.isEmpty())
        return refuse(QStringLiteral("User name is missing"), txtAdminName_);
    if (txtAdminPassword_->text().isEmpty())
        return refuse(QStringLiteral("Password is missing"), txtAdminPassword_);
    if (txtConfirmPassword_->text() != txtAdminPassword_->text()) {
        // On a mismatch both password boxes are emptied, so the user types the password twice
        // again.
        txtAdminPassword_->clear();
        txtConfirmPassword_->clear();
        return refuse(QStringLiteral("The password you type do not match"), txtAdminPassword_);
    }
    NewDatabase request;
    // The request is always a LOCAL connection in folder_, using the trimmed database name.
    request.params = session_.settings.connectionFor(ServerType::Local, folder_, databaseName());
    request.adminName = admin;
    request.adminPassword = txtAdminPassword_->text();
    // accept() runs only when guard() returns true; on failure the dialog stays open with its
    // boxes as typed.
    if (messages.guard(this, QStringLiteral("Creating the database"), [&] { make_(request); }))
        accept();
}
