#pragma once

#include <QString>
#include <QStringList>

class Database;

// Look-ups of the chart of accounts and the voucher book that many windows share.

// What a masked code box shows when no account has the name.
inline constexpr const char *EmptyCodeMask = "__-__-___";
// The account code of the cash account, whose lines cash vouchers post automatically.
inline constexpr const char *CashAccountCode = "19-10-001";

// The highest posted number of the voucher type plus one (1 when the type has no voucher). Only a
// proposal: nothing is reserved.
int NextVoucherNo(Database &db, const QString &voucherType);
// The code of the account with that name, or an empty text when there is none.
QString PartyCodeOfName(Database &db, const QString &name);
// The name of the account with that code, or an empty text when there is none.
QString PartyNameOfCode(Database &db, const QString &code);
// True when an account has exactly this name. Inside a writing transaction on PostgreSQL the account
// row is locked (FOR SHARE) until the transaction ends, so a renaming on another workstation waits and
// then renames what this transaction wrote too, instead of leaving it under the old name.
bool PartyNameExists(Database &db, const QString &name);
// The names of every account that is not a group head (code ending in "-000"), in name order.
QStringList PartyNames(Database &db);
// True for a group head such as 19-10-000.
bool isGroupHead(const QString &code);
