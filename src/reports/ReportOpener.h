#pragma once

#include "reports/ReportRequest.h"

#include <QDate>
#include <functional>

class QWidget;
class Session;
class frmViewReport;

// The report opening sequence: hourglass, PrepareReport, a new report window with its caption, the
// report handed to it, the window shown in front at the zoom ReportZoom, the pointer back. The main
// window hosts the new windows through setHost() (an MDI sub-window), which otherwise show on their
// own. A formula that does not read or a database failure is reported and opens no window (nullptr).
class ReportOpener
{
public:
    using Host = std::function<void(frmViewReport *)>;

    explicit ReportOpener(Session &session);
    void setHost(Host host) { host_ = std::move(host); }

    frmViewReport *open(const ReportRequest &request, QWidget *messageParent = nullptr);
    // A report window with no report, under its design caption (a request without a report chosen).
    frmViewReport *openEmpty(QWidget *messageParent = nullptr);
    // The printed voucher of the voucher window's print button.
    frmViewReport *voucher(const QString &voucherType, int voucherNo, const QDate &date, QWidget *messageParent = nullptr);

private:
    frmViewReport *show(const QString &caption, const std::function<void(frmViewReport &)> &fill, QWidget *messageParent);

    Session &session_;
    Host host_;
};
