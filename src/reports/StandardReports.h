#pragma once

#include <QDate>
#include <memory>

class ReportDocument;
class Session;

// The printed voucher of the voucher window: its catalogue entry (frmJournalVoucher, cmdPrint) and what
// is added to it once its lines are read.
namespace StandardReports {

// The title a printed voucher of the type carries ("CASH RECEIVED VOUCHER" ...; "VOUCHER" for another).
QString voucherTitle(const QString &voucherType);
// The one-page printed voucher: its lines, totals, amount in words and who prepared it.
std::unique_ptr<ReportDocument> PrepareVoucher(Session &session, const QString &voucherType, int voucherNo, const QDate &date);

} // namespace StandardReports
