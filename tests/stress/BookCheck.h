#pragma once

#include <QStringList>

class Database;

// What must hold of an account-year database whatever moment a writer died at: the file or the indexes
// are sound, every voucher balances, no voucher is partly written, every line names an account as it is
// now called, and the kept totals equal the lines. Each function returns the problems it found, as
// lines to print; an empty list is a sound book.
namespace BookCheck {

QStringList all(Database &db);

// SQLite's integrity check; on PostgreSQL the B-tree checks of amcheck on every index of the book.
QStringList integrity(Database &db);
// Vouchers whose debits and credits differ.
QStringList unbalancedVouchers(Database &db);
// Vouchers written by the stress workers (narration "KS<stamp> <k>/<n>") with fewer or more lines than
// they were saved with, lines of two saves mixed, or a cash voucher without exactly one cash line. The
// opening lines of end-year processing (JV 0, "OPENING BALANCE") are whole when they balance.
QStringList partialVouchers(Database &db);
// Lines whose account code is missing from the chart or whose name is not the account's name.
QStringList orphanedLines(Database &db);
// The kept totals against the lines they keep. The one place that knows how totals are kept: when
// their table changes, this is the function to change.
QStringList keptTotals(Database &db);

} // namespace BookCheck
