/*
 * Builds a fixed-size modal dialog. A Banner shows the version and the supplier's name and
 * contact, taken from the session's company data, and a centred OK button accepts the dialog.
 */
#include "shell/frmAboutVelmoraSoft.h"

#include "foundation/Session.h"
#include "foundation/widgets/Banner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmAboutVelmoraSoft::frmAboutVelmoraSoft(const Session &session, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAboutVelmoraSoft"));
    setWindowTitle(QStringLiteral("Velmora Soft"));
    setModal(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 12);
    // The picture: the program's banner with its version and who supplies it.
    auto *picture = new Banner(Qt::AlignHCenter, this);
    picture->setFixedSize(420, 190);
    picture->addLine(QStringLiteral("Version " VELMORA_VERSION), QColor(215, 225, 255));
    // The supplier lines are read from the session when the dialog is built.
    picture->addLine(session.company.supplierName, QColor(255, 216, 112));
    picture->addLine(session.company.supplierContact, QColor(215, 225, 255));
    column->addWidget(picture);
    auto *cmdOk = new QPushButton(QStringLiteral("&OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setMinimumWidth(100);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(cmdOk);
    row->addStretch(1);
    column->addLayout(row);
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);
    // The size is fixed at the size hint after every widget is added, so the dialog cannot be
    // resized.
    setFixedSize(sizeHint());
}
