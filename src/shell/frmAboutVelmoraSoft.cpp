#include "shell/frmAboutVelmoraSoft.h"

#include "foundation/Session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

class AboutPicture : public QWidget
{
public:
    AboutPicture(const QString &supplier, const QString &contact, QWidget *parent)
        : QWidget(parent), supplier_(supplier), contact_(contact)
    {
        setFixedSize(420, 190);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fill(0, 0, width(), height());
        fill.setColorAt(0, QColor(0, 0, 128));
        fill.setColorAt(1, QColor(30, 70, 150));
        p.fillRect(rect(), fill);
        QFont title = font();
        title.setPointSizeF(title.pointSizeF() * 2);
        title.setBold(true);
        p.setFont(title);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 24, width(), 44), Qt::AlignCenter, QStringLiteral("VELMORA"));
        QFont text = font();
        p.setFont(text);
        p.setPen(QColor(215, 225, 255));
        p.drawText(QRect(0, 70, width(), 22), Qt::AlignCenter, QStringLiteral("Transport Management Software"));
        p.drawText(QRect(0, 94, width(), 22), Qt::AlignCenter,
                   QStringLiteral("Version " VELMORA_VERSION));
        p.setPen(QColor(255, 216, 112));
        p.drawText(QRect(0, 132, width(), 22), Qt::AlignCenter, supplier_);
        p.setPen(QColor(215, 225, 255));
        p.drawText(QRect(0, 154, width(), 22), Qt::AlignCenter, contact_);
    }

private:
    QString supplier_;
    QString contact_;
};

} // namespace

frmAboutVelmoraSoft::frmAboutVelmoraSoft(const Session &session, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAboutVelmoraSoft"));
    setWindowTitle(QStringLiteral("Velmora Soft"));
    setModal(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 12);
    column->addWidget(new AboutPicture(session.company.supplierName, session.company.supplierContact, this));
    auto *cmdOk = new QPushButton(QStringLiteral("&OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setMinimumWidth(100);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(cmdOk);
    row->addStretch(1);
    column->addLayout(row);
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(sizeHint());
}
