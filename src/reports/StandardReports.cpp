/*
 * Prepares the printed voucher for one voucher through its catalogue entry. It uses a selection of
 * a single day with the voucher's type, number, title and date as values. Two texts are then
 * added: the amount in words, taken from the PartyDR total rounded to the session's amount places,
 * and the preparer, taken from the first line's UserName.
 */
#include "reports/StandardReports.h"

#include "accounts/VoucherType.h"
#include "foundation/DateText.h"
#include "foundation/Money.h"
#include "foundation/Session.h"
#include "reports/AmountInWords.h"
#include "reports/PrepareReport.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportDocument.h"

namespace StandardReports {

QString voucherTitle(const QString &voucherType)
{
    const QString title = VoucherType::of(voucherType).title;
    return title.isEmpty() ? QStringLiteral("VOUCHER") : title;
}

std::unique_ptr<ReportDocument> PrepareVoucher(Session &session, const QString &voucherType, int voucherNo, const QDate &date)
{
    // The date range both starts and ends on the voucher date.
    ReportSelection voucher{date, date, {}};
    voucher.values.insert(QStringLiteral("VoucherType"), voucherType);
    voucher.values.insert(QStringLiteral("VoucherNo"), QString::number(voucherNo));
    voucher.values.insert(QStringLiteral("VoucherTitle"), voucherTitle(voucherType));
    voucher.values.insert(QStringLiteral("VoucherDate"), DateText::toDmy(date));
    std::unique_ptr<ReportDocument> document =
        PrepareReport(session, ReportCatalogue::request(QStringLiteral("frmJournalVoucher"), QStringLiteral("cmdPrint"), voucher));
    // The total is taken in units, so Money::fromUnits turns it back into an amount before it is
    // rounded.
    const qint64 debit = document->total(QStringLiteral("PartyDR"));
    document->setText(QStringLiteral("rptAmountInWords"), AmountInWords(Money::fromUnits(debit).rounded(session.amountPlaces())));
    const ReportData &lines = document->data();
    const int user = lines.fields().indexOf(QStringLiteral("UserName"));
    // With no lines, there is nobody to name, so the preparer text is left empty.
    document->setText(QStringLiteral("rptPreparedBy"), lines.rowCount() > 0 ? lines.value(0, user).toString() : QString());
    return document;
}

} // namespace StandardReports
