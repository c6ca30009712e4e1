#include "reports/StandardReports.h"

#include "accounts/VoucherType.h"
#include "foundation/DateText.h"
#include "foundation/Money.h"
#include "foundation/Session.h"
#include "reports/AmountInWords.h"
#include "reports/PrepareReport.h"
#include "reports/ReportDocument.h"
#include "reports/SelectionFormula.h"

namespace StandardReports {

namespace {

ReportRequest request(const QString &templateName, const QString &caption)
{
    ReportRequest r;
    r.templateName = templateName;
    r.caption = caption;
    return r;
}

ReportRequest alerts(const QString &status)
{
    ReportRequest r = request(QStringLiteral("crAlertReport"), status + QStringLiteral(" ALERT"));
    r.texts.insert(QStringLiteral("rptTitle"), status + QStringLiteral(" ALERT REPORT"));
    r.formula = QStringLiteral("{AlertReport.Status}=") + SelectionFormula::quote(status);
    return r;
}

} // namespace

ReportRequest chartOfAccountByCode()
{
    return request(QStringLiteral("crChartOfAccount"), QStringLiteral("CHART OF ACCOUNT BY CODE"));
}

ReportRequest chartOfAccountByName()
{
    return request(QStringLiteral("crChartOfAccountByName"), QStringLiteral("CHART OF ACCOUNT BY NAME"));
}

ReportRequest completeAlerts()
{
    return alerts(QStringLiteral("COMPLETE"));
}

ReportRequest processAlerts()
{
    return alerts(QStringLiteral("PROCESS"));
}

ReportRequest ledgerOfAccount(const QString &partyCode, const QString &partyName, const QDate &from, const QDate &to)
{
    ReportRequest r = request(QStringLiteral("crLedgerOfAccount"), QStringLiteral("LEDGER OF ACCOUNT"));
    r.parameters = ReportRequest::Parameters::PeriodAndAccount;
    r.dateFrom = from;
    r.dateTo = to;
    r.partyCode = partyCode;
    r.partyName = partyName;
    r.texts.insert(QStringLiteral("rptPartyName"), partyName);
    r.texts.insert(QStringLiteral("rptPartyCode"), partyCode);
    r.texts.insert(QStringLiteral("rptDateFrom"), DateText::toDmy(from));
    r.texts.insert(QStringLiteral("rptDateTo"), DateText::toDmy(to));
    return r;
}

ReportRequest outstandingBalance(const QDate &from, const QDate &to)
{
    ReportRequest r = request(QStringLiteral("crOutstandingBalanceStatement"), QStringLiteral("OUTSTANDING BALANCE STATEMENT"));
    r.parameters = ReportRequest::Parameters::Period;
    r.dateFrom = from;
    r.dateTo = to;
    r.texts.insert(QStringLiteral("rptDateFrom"), DateText::toDmy(from));
    r.texts.insert(QStringLiteral("rptDateTo"), DateText::toDmy(to));
    return r;
}

QString voucherTitle(const QString &voucherType)
{
    const QString title = VoucherType::of(voucherType).title;
    return title.isEmpty() ? QStringLiteral("VOUCHER") : title;
}

ReportRequest voucher(const QString &voucherType, int voucherNo, const QDate &date)
{
    ReportRequest r = request(QStringLiteral("crVoucher"), voucherTitle(voucherType));
    const QString day = SelectionFormula::quote(DateText::toDmy(date));
    r.formula = QStringLiteral("{tblPartyBalance.VoucherType}=%1 and {tblPartyBalance.VoucherNo}='%2' and "
                               "{tblPartyBalance.VDate} >= Date(%3) and {tblPartyBalance.VDate} <=Date(%3)")
                    .arg(SelectionFormula::quote(voucherType))
                    .arg(voucherNo)
                    .arg(day);
    r.texts.insert(QStringLiteral("rptTitle"), voucherTitle(voucherType));
    r.texts.insert(QStringLiteral("rptVoucherNo"), QString::number(voucherNo));
    r.texts.insert(QStringLiteral("rptVoucherDate"), DateText::toDmy(date));
    return r;
}

std::unique_ptr<ReportDocument> PrepareVoucher(Session &session, const QString &voucherType, int voucherNo, const QDate &date)
{
    std::unique_ptr<ReportDocument> document = PrepareReport(session, voucher(voucherType, voucherNo, date));
    const qint64 debit = document->total(QStringLiteral("PartyDR"));
    document->setText(QStringLiteral("rptAmountInWords"), AmountInWords(Money::fromUnits(debit).rounded(session.amountPlaces())));
    const ReportData &lines = document->data();
    const int user = lines.fields().indexOf(QStringLiteral("UserName"));
    document->setText(QStringLiteral("rptPreparedBy"), lines.rowCount() > 0 ? lines.value(0, user).toString() : QString());
    return document;
}

} // namespace StandardReports
