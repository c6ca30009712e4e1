#pragma once

#include "accounts/VoucherHeader.h"

#include <QString>
#include <optional>

// The voucher types of the book and their rules, one row each: the title shown and printed, and the
// side that makes a voucher a cash voucher. Every line of a cash voucher takes that side ("CR": credit
// lines, "CP": debit lines), its cash-account line the other side for their total, and it may be saved
// once that side's total is not 0. Bank and journal vouchers have no such side and must balance.
struct VoucherType
{
    QString code;
    QString title;
    std::optional<Side> cashSide;
    bool mustBalance = false;

    bool hasCashLine() const { return cashSide.has_value(); }

    // The row of `code`; a code the book does not know has no title and no rules.
    static VoucherType of(const QString &code);

    // The type the menu's CASH RECEIVED VOUCHER enters.
    static QString cashReceived() { return QStringLiteral("CR"); }
};
