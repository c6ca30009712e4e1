#pragma once

#include "accounts/VoucherHeader.h"
#include "foundation/Verdict.h"

#include <QStringList>
#include <optional>

class Database;
struct Rounding;

// The texts of the voucher window's boxes, as it shows them.
struct VoucherFields
{
    QString type;   // cmbVoucherType
    QString number; // txtVoucherNo
    QString date;   // mskDate, as displayed ("05/03/2026", or with "_" where nothing is typed)
    QString code;   // mskPartyCode, as displayed
    QString amount; // txtAmount

    VoucherHeader header() const;
};

// The rules of the voucher window, with plain values in and out: which accounts it offers, the checks of
// a line, of the date and of a save, the side of a line and the cash figures. Refusals name the window's
// boxes; the window only shows them.
class VoucherEntry
{
public:
    explicit VoucherEntry(Database &db) : db_(db) {}

    // The accounts "PARTY NAME" offers. Entering, every postable account but the cash account, whose line
    // the voucher makes itself; changing a posted voucher, every account.
    QStringList offeredAccounts(bool modifying) const;
    // Leaving "DATE": a day open for entry, after the closing date.
    Verdict checkDate(const VoucherFields &fields, const QDate &openDate) const;
    // Before a line is added, changed or removed, in this order: the code is an account's, the voucher
    // number is typed, the amount is a number (given in `amount`), the date is an open day.
    Verdict checkLine(const VoucherFields &fields, const QDate &openDate, Money *amount) const;
    // Before a save: the number typed, the date open, then (changing the posted voucher `found`) no other
    // voucher of the new type, number and date, and the totals of the lines the type asks for.
    Verdict checkSave(const VoucherFields &fields, const QDate &openDate, const std::optional<VoucherHeader> &found) const;
    // Before a posted voucher is opened: its number and type typed.
    static Verdict checkFind(const QString &type, const QString &number);

    // The side box ("DR/CR") holds one of its two sides.
    static Verdict checkSide(const QString &sideText);
    static Side sideOf(const QString &sideText);
    static QString sideText(Side side);
    // The side every line of the type takes ("CR" for a cash received voucher), or empty.
    static QString forcedSideText(const QString &type);

    // "CURRENT CASH:" from the totals of the lines: the cash in hand (its magnitude, whatever its side)
    // plus the credits of a cash received voucher, less the debits of a cash paid one, rounded; nothing
    // for the other types.
    static std::optional<Money> currentCash(const QString &type, Money cashInHand, const VoucherTotals &totals, const Rounding &rounding);
    // "PREVIOUS CASH :": the cash account's balance as its rounded magnitude, a blank and its side ("1500 DR").
    static QString cashInHandText(Money balance, const Rounding &rounding);

private:
    Database &db_;
};
