#pragma once

#include "reports/ReportRequest.h"

#include <QDate>
#include <memory>

class ReportDocument;
class Session;

// The report requests of the menu, the ledger window, the balance statement window and the voucher
// window: template, caption, report texts, formula and parameter row, as each opener sets them.
namespace StandardReports {
ReportRequest chartOfAccountByCode();
ReportRequest chartOfAccountByName();
ReportRequest completeAlerts();
ReportRequest processAlerts();
// The account's code and name as the ledger window shows them; the period's two dates.
ReportRequest ledgerOfAccount(const QString &partyCode, const QString &partyName, const QDate &from, const QDate &to);
// rptDateFrom and rptDateTo are the date boxes' texts as shown.
ReportRequest outstandingBalance(const QDate &from, const QDate &to);
ReportRequest voucher(const QString &voucherType, int voucherNo, const QDate &date);

// The title a printed voucher of the type carries ("CASH RECEIVED VOUCHER" ...).
QString voucherTitle(const QString &voucherType);
// The one-page printed voucher: its lines, totals, amount in words and who prepared it.
std::unique_ptr<ReportDocument> PrepareVoucher(Session &session, const QString &voucherType, int voucherNo, const QDate &date);
} // namespace StandardReports
