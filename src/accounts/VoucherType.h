#pragma once

#include <QString>

// The voucher types and their rules: the title shown, the side forced on every line, the automatic
// cash line and the condition for saving.
namespace VoucherType {

// "CASH RECEIVED VOUCHER" for "CR" and so on; an empty text for a type the book does not know.
QString titleOf(const QString &type);
// "CR" for a cash received voucher, "DR" for a cash paid one, empty for the others (no side forced).
QString forcedSide(const QString &type);
// Cash vouchers get their cash-account line when they are posted.
bool hasCashLine(const QString &type);
// Bank vouchers and journal vouchers must balance.
bool mustBalance(const QString &type);

} // namespace VoucherType
