/*
 * Implements the voucher window's rules on plain values, reading stored data through PartyBook,
 * VoucherBook, VoucherScratch and VoucherType. Each check returns its first refusal and names the
 * box to focus, so the order of its steps decides which message the user sees. checkSave chains
 * the number, date, duplicate and totals checks before anything is written. The side and cash
 * helpers convert between the "DR"/"CR" box texts and Side, and derive the cash figures from the
 * cash side of the voucher type.
 */
#include "accounts/VoucherEntry.h"

#include "accounts/PartyBook.h"
#include "accounts/VoucherBook.h"
#include "accounts/VoucherScratch.h"
#include "accounts/VoucherType.h"
#include "foundation/DateChecks.h"
#include "foundation/DateText.h"
#include "foundation/Lookups.h"
#include "foundation/Rounding.h"

namespace {

// Every date refusal names this box, whether it comes from the open-day check or from the
// closing-date check.
const QString DateBox = QStringLiteral("mskDate");
const QString NumberMissing = QStringLiteral("Voucher # is missing, please enter voucher #");

} // namespace

VoucherHeader VoucherFields::header() const
{
    // An empty or non-numeric number text becomes 0 here; checkSave refuses an empty number before
    // it builds the header.
    return {type, number.toInt(), DateText::fromDmy(date)};
}

QStringList VoucherEntry::offeredAccounts(bool modifying) const
{
    if (modifying)
        return PartyBook(db_).allNames();
    // When entering, lines with the cash account's name are dropped. If that name is empty, the
    // isEmpty test keeps every name, so nothing is filtered.
    const QString cashName = PartyNameOfCode(db_, QString::fromLatin1(CashAccountCode));
    QStringList names;
    for (const QString &name : PartyNames(db_))
        if (name != cashName || cashName.isEmpty())
            names << name;
    return names;
}

Verdict VoucherEntry::checkDate(const VoucherFields &fields, const QDate &openDate) const
{
    // The open-day check comes first, so a text that is no date is refused before it is compared
    // with the closing date.
    if (const Verdict v = CheckEntryDate(fields.date, openDate, DateBox); !v)
        return v;
    return CheckClosingDate(db_, fields.date, DateBox);
}

Verdict VoucherEntry::checkLine(const VoucherFields &fields, const QDate &openDate, Money *amount) const
{
    if (const Verdict v = PartyBook(db_).checkCode(fields.code, QStringLiteral("mskPartyCode"), false); !v)
        return v;
    if (fields.number.isEmpty())
        return Verdict::refused(NumberMissing, QStringLiteral("txtVoucherNo"));
    // `*amount` is written only after every check has passed, so on a refusal the caller's value
    // is left unchanged.
    const std::optional<Money> typed = Money::parse(fields.amount);
    if (!typed)
        return Verdict::refused(QStringLiteral("Amount is missing, please enter amount"), QStringLiteral("txtAmount"));
    // The lines carry the voucher date: a date that is no day cannot go onto them.
    if (const Verdict v = CheckEntryDate(fields.date, openDate, DateBox); !v)
        return v;
    *amount = *typed;
    return Verdict::passed();
}

Verdict VoucherEntry::checkSave(const VoucherFields &fields, const QDate &openDate, const std::optional<VoucherHeader> &found) const
{
    if (fields.number.isEmpty())
        return Verdict::refused(NumberMissing, QStringLiteral("txtVoucherNo"));
    if (const Verdict v = checkDate(fields, openDate); !v)
        return v;
    // The saving transaction checks all of it again; these stop before anything is written.
    const VoucherHeader header = fields.header();
    // Runs only when modifying and the header has moved: otherwise a voucher kept under its own
    // type, number and date would find itself. A new voucher's duplicate check is left to the
    // posting.
    if (found && header != *found && VoucherBook(db_).exists(header))
        return Verdict::refused(VoucherBook::Duplicate, QStringLiteral("txtVoucherNo"));
    // When modifying, cash-account lines are left out of the totals, because every account is
    // offered then.
    return VoucherBook::check(header.type, VoucherScratch(db_).totals(found.has_value()));
}

Verdict VoucherEntry::checkFind(const QString &type, const QString &number)
{
    if (number.isEmpty())
        return Verdict::refused(QStringLiteral("Please enter voucher #, empty field doesn't show any voucher"), QStringLiteral("txtShowVoucherNo"));
    if (type.isEmpty())
        return Verdict::refused(QStringLiteral("Voucher type is missing, please select voucher type"), QStringLiteral("cmbModifyVoucherType"));
    return Verdict::passed();
}

Verdict VoucherEntry::checkSide(const QString &sideText)
{
    // The match is exact and case-sensitive, so any other text, empty text included, is refused.
    if (sideText != QLatin1String("CR") && sideText != QLatin1String("DR"))
        return Verdict::refused(QStringLiteral("Select DR/CR, nothing accept others"), QStringLiteral("cmbDBCR"));
    return Verdict::passed();
}

Side VoucherEntry::sideOf(const QString &sideText)
{
    // Anything but "DR" maps to Credit, so checkSide must pass first.
    return sideText == QLatin1String("DR") ? Side::Debit : Side::Credit;
}

QString VoucherEntry::sideText(Side side)
{
    return side == Side::Debit ? QStringLiteral("DR") : QStringLiteral("CR");
}

QString VoucherEntry::forcedSideText(const QString &type)
{
    // Bank, journal and unknown types have no cash side, so they give empty text.
    const std::optional<Side> side = VoucherType::of(type).cashSide;
    return side ? sideText(*side) : QString();
}

std::optional<Money> VoucherEntry::currentCash(const QString &type, Money cashInHand, const VoucherTotals &totals, const Rounding &rounding)
{
    const std::optional<Side> side = VoucherType::of(type).cashSide;
    if (!side)
        return std::nullopt;
    // Example: cash received, cash in hand 1000, credits 250, gives 1250. Cash paid, cash in hand
    // 1000, debits 300, gives 700.
    return rounding.apply(*side == Side::Credit ? cashInHand + totals.credit : cashInHand - totals.debit);
}

QString VoucherEntry::cashInHandText(Money balance, const Rounding &rounding)
{
    // Example: a balance of -1500 shows as "1500 CR", and 1500 shows as "1500 DR".
    return rounding.apply(balance.abs()).toString() + u' ' + (balance.isNegative() ? QStringLiteral("CR") : QStringLiteral("DR"));
}
