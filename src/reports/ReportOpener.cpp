/*
 * Opens report windows. open, openEmpty and voucher each hand show() a caption and a fill step.
 * show builds the window under a wait cursor inside the Messages guard. Only a window whose fill
 * completed is handed to the host, or shown on its own, and is then raised, activated and set to
 * the session's report zoom.
 */
#include "reports/ReportOpener.h"

#include "foundation/Messages.h"
#include "foundation/Session.h"
#include "foundation/widgets/WaitCursor.h"
#include "reports/PrepareReport.h"
#include "reports/ReportDocument.h"
#include "reports/ReportError.h"
#include "reports/StandardReports.h"
#include "reports/frmViewReport.h"

ReportOpener::ReportOpener(Session &session) : session_(session) {}

frmViewReport *ReportOpener::show(const QString &caption, const std::function<void(frmViewReport &)> &fill, QWidget *messageParent)
{
    std::unique_ptr<frmViewReport> window;
    {
        // The wait cursor lasts only while the window is built and filled, not while it is shown.
        WaitCursor wait;
        const bool ok = Messages::instance().guard(messageParent, QStringLiteral("Opening the report"), [&] {
            auto w = std::make_unique<frmViewReport>();
            w->setWindowTitle(caption);
            try {
                // A ReportError is shown as a critical message and leaves `window` empty, so show
                // returns nullptr. Other failures are left to guard, whose false result also gives
                // nullptr.
                fill(*w);
            } catch (const ReportError &error) {
                Messages::instance().critical(messageParent, error.message());
                return;
            }
            window = std::move(w);
        });
        if (!ok || !window)
            return nullptr;
    }
    // Released only after fill succeeded; when fill fails, the half-built window is destroyed with
    // the unique_ptr.
    frmViewReport *w = window.release();
    if (host_)
        host_(w);
    else
        w->show();
    w->raise();
    w->activateWindow();
    // The zoom is applied after the window is shown.
    w->setZoom(session_.reportZoom);
    return w;
}

frmViewReport *ReportOpener::open(const ReportRequest &request, QWidget *messageParent)
{
    return show(request.caption, [&](frmViewReport &w) { w.setReport(PrepareReport(session_, request)); }, messageParent);
}

frmViewReport *ReportOpener::openEmpty(QWidget *messageParent)
{
    return show(QStringLiteral("REPORT"), [](frmViewReport &) {}, messageParent);
}

frmViewReport *ReportOpener::voucher(const QString &voucherType, int voucherNo, const QDate &date, QWidget *messageParent)
{
    return show(StandardReports::voucherTitle(voucherType),
                [&](frmViewReport &w) { w.setReport(StandardReports::PrepareVoucher(session_, voucherType, voucherNo, date)); },
                messageParent);
}
