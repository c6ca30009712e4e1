/*
 * Drives random writing actions against the book, each through the program's own VoucherBook,
 * PartyBook or EndYearProcess calls, so a kill can land inside any of their transactions.
 * runForever picks actions by weight from the static actions() table. Each action reads the
 * current accounts or a random voucher, builds its lines in a VoucherScratch, and returns whether
 * the program reported success. Lines written by the worker carry the narration "KS<stamp> k/n"
 * that BookCheck::partialVouchers parses, with one stamp from nextStamp shared by all lines of a
 * save. seed() must have run on the database first.
 */
#include "StressWorker.h"

#include "accounts/PartyBook.h"
#include "accounts/VoucherBook.h"
#include "accounts/VoucherScratch.h"
#include "closing/EndYearProcess.h"
#include "foundation/DateChecks.h"
#include "foundation/Database.h"
#include "foundation/DateText.h"
#include "foundation/Lookups.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace {

const QString User = QStringLiteral("STRESS");
const QDate Today{2026, 6, 30}; // the entry date of every line

// Reads type, number and date from the first three columns, the order both voucher-picking queries
// select them in.
VoucherHeader headerOf(const QSqlQuery &q)
{
    return {q.value(0).toString(), q.value(1).toInt(), DateText::fromSql(q.value(2))};
}

} // namespace

const QList<StressWorker::Action> &StressWorker::actions()
{
    // The weights sum to 12, so each posting action and the modify action run about one time in
    // four, and the rest one time in twelve.
    static const QList<Action> list{
        {QStringLiteral("post journal voucher"), 3, &StressWorker::postJournal},
        {QStringLiteral("post cash received voucher"), 3, &StressWorker::postCashReceived},
        {QStringLiteral("modify voucher"), 3, &StressWorker::modifyVoucher},
        {QStringLiteral("delete voucher"), 1, &StressWorker::deleteVoucher},
        {QStringLiteral("rename account"), 1, &StressWorker::renameAccount},
        {QStringLiteral("end-year processing"), 1, &StressWorker::endYear},
    };
    return list;
}

StressWorker::StressWorker(Database &db, quint32 seed, const QString &backupFolder)
    : db_(db), random_(seed), backupFolder_(backupFolder)
{
}

void StressWorker::seed(Database &db)
{
    // The cash account; BookCheck and accounts() treat its code apart from all others.
    db.exec(QStringLiteral("INSERT INTO tblPartyInfo (PartyCode, PartyName) VALUES ('19-10-001', 'CASH IN HAND')"));
    // Twelve agents with a zero-padded three-digit number: i = 2 gives 12-10-002.
    for (int i = 1; i <= 12; ++i)
        db.exec(QStringLiteral("INSERT INTO tblPartyInfo (PartyCode, PartyName) VALUES (?, ?)"),
                {QStringLiteral("12-10-%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("AGENT %1").arg(i)});
    // The closing date is replaced so that exactly one row remains for openDay and endYear to
    // read.
    db.exec(QStringLiteral("DELETE FROM tblClosingDate"));
    db.exec(QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES ('2025-12-31')"));
}

void StressWorker::runForever()
{
    int total = 0;
    for (const Action &a : actions())
        total += a.weight;
    for (;;) {
        // Weighted pick: with pick = 7, subtracting 3 leaves 4 and then 1 (both skipped), then -2
        // selects the third action, modify voucher.
        int pick = random_.bounded(total);
        for (const Action &a : actions()) {
            if ((pick -= a.weight) >= 0)
                continue;
            // Only actions that report success are printed; the runner counts these lines.
            if (a.run(*this)) {
                std::printf("%s\n", qPrintable(a.name));
                // Flushing each line keeps it out of the stdio buffer, where a SIGKILL would lose
                // it.
                std::fflush(stdout);
            }
            break;
        }
    }
}

QList<StressWorker::Account> StressWorker::accounts() const
{
    QList<Account> list;
    QSqlQuery q = db_.exec(QStringLiteral("SELECT PartyCode, PartyName FROM tblPartyInfo WHERE PartyCode <> '19-10-001' ORDER BY PartyCode"));
    while (q.next())
        list.append({q.value(0).toString(), q.value(1).toString()});
    return list;
}

StressWorker::Account StressWorker::anyAccount(const QList<Account> &from)
{
    // Random index in [0, size); the list must not be empty.
    return from[random_.bounded(int(from.size()))];
}

QString StressWorker::nextStamp()
{
    // Unique across the workers of one run: a fresh random part per process, a counter within it.
    if (stamps_ == 0)
        stamps_ = quint64(random_.bounded(1, 1 << 30)) * 1000000;
    // Example: a random part of 7 gives the stamps 7000001, 7000002 and so on. Workers with
    // different parts stay apart for a million stamps.
    return QString::number(++stamps_);
}

QDate StressWorker::openDay()
{
    // The upper bound of bounded is exclusive, so the day falls 1 to 150 days after the closing
    // date.
    return ReadClosingDate(db_).addDays(random_.bounded(1, 151));
}

VoucherHeader StressWorker::newVoucher(VoucherScratch &scratch, const QString &type)
{
    // Clearing first drops any lines left in the scratch table.
    scratch.clear();
    return {type, NextVoucherNo(db_, type), openDay()};
}

// Debit and credit pairs of equal amounts, 2 to 6 lines in all.
bool StressWorker::postJournal()
{
    const QList<Account> all = accounts();
    VoucherScratch scratch(db_);
    const VoucherHeader header = newVoucher(scratch, QStringLiteral("JV"));
    const int pairs = random_.bounded(1, 4);
    const QString stamp = nextStamp();
    int line = 0;
    for (int p = 0; p < pairs; ++p) {
        // Both sides of a pair take the same amount, so the voucher balances whichever accounts
        // are drawn, even the same one twice.
        const Money m = Money::fromUnits(qint64(amount()) * 100);
        for (Side side : {Side::Debit, Side::Credit}) {
            const Account a = anyAccount(all);
            scratch.addLine(header, a.code, a.name, QStringLiteral("KS%1 %2/%3").arg(stamp).arg(++line).arg(pairs * 2), side, m);
        }
    }
    return VoucherBook(db_).postNew(header, User, Today).ok;
}

// One to four credit lines and the automatic cash line.
bool StressWorker::postCashReceived()
{
    const QList<Account> all = accounts();
    VoucherScratch scratch(db_);
    const VoucherHeader header = newVoucher(scratch, QStringLiteral("CR"));
    // No cash line is added here; whether each CR voucher ends with exactly one comes from what
    // postNew writes, and BookCheck checks it.
    const int lines = random_.bounded(1, 5);
    const QString stamp = nextStamp();
    for (int k = 1; k <= lines; ++k) {
        const Account a = anyAccount(all);
        scratch.addLine(header, a.code, a.name, QStringLiteral("KS%1 %2/%3").arg(stamp).arg(k).arg(lines), Side::Credit,
                        Money::fromUnits(qint64(amount()) * 100));
    }
    return VoucherBook(db_).postNew(header, User, Today).ok;
}

// Opens a voucher, changes its amounts, may add lines (a pair for a journal voucher) or remove one (from
// a cash voucher), moves it to another date now and then, and writes every line under a new save stamp.
bool StressWorker::modifyVoucher()
{
    // ORDER BY random() LIMIT 1 picks one line at random, so vouchers with more lines are picked
    // more often.
    QSqlQuery pick = db_.exec(QStringLiteral("SELECT VoucherType, VoucherNo, VDate FROM tblPartyBalance ORDER BY random() LIMIT 1"));
    if (!pick.next())
        return false;
    const VoucherHeader found = headerOf(pick);
    // The pick query is finished before the voucher is opened and written.
    pick.finish();
    VoucherScratch scratch(db_);
    scratch.clear();
    VoucherBook book(db_);
    QString version;
    // A return of 0 means nothing was opened for change, and the action reports no work.
    if (book.openForChange(scratch, found, &version) == 0)
        return false;
    VoucherHeader header = found;
    // One time in four the voucher moves to a new open day.
    if (random_.bounded(4) == 0)
        header.date = openDay();
    const QList<Account> all = accounts();
    const bool journal = found.type == QLatin1String("JV");
    // Half the time lines are added: for a journal voucher a debit and credit pair of one amount,
    // for a cash voucher one credit. They carry no narration yet; the loop below stamps every
    // line.
    if (random_.bounded(2) == 0) {
        const Money m = Money::fromUnits(qint64(amount()) * 100);
        const Account a = anyAccount(all), b = anyAccount(all);
        scratch.addLine(header, a.code, a.name, QString(), journal ? Side::Debit : Side::Credit, m);
        if (journal)
            scratch.addLine(header, b.code, b.name, QString(), Side::Credit, m);
    }
    // One time in three a cash voucher loses a random line, but only if it has more than one.
    if (!journal && random_.bounded(3) == 0) {
        const QList<VoucherLine> before = scratch.lines();
        if (before.size() > 1)
            scratch.removeLine(before[random_.bounded(int(before.size()))].serial, true);
    }
    const QList<VoucherLine> lines = scratch.lines();
    const QString stamp = nextStamp();
    // A journal voucher's debits and credits grow by the same amount, so it still balances.
    const Money extra = Money::fromUnits(qint64(amount()) * 100);
    bool debitGrown = false, creditGrown = false;
    int k = 0;
    for (const VoucherLine &l : lines) {
        // A line with no debit is taken as a credit line.
        const Side side = l.debit.isZero() ? Side::Credit : Side::Debit;
        Money m = side == Side::Debit ? l.debit : l.credit;
        bool &grown = side == Side::Debit ? debitGrown : creditGrown;
        // A journal voucher grows only its first debit line and its first credit line by extra; a
        // cash voucher grows every line. Example: D100, C60, C40 with an extra of 5 become D105,
        // C65, C40, still balanced.
        if (!journal || !grown) {
            m += extra;
            grown = true;
        }
        // Every line gets the new stamp and the line count after any removal, so a save cut short
        // leaves a count that BookCheck can catch.
        scratch.changeLine(l.serial, header, l.code, l.name, QStringLiteral("KS%1 %2/%3").arg(stamp).arg(++k).arg(lines.size()), side, m);
    }
    // found identifies the stored voucher and header carries its possibly new date; version is the
    // one read by openForChange.
    return book.saveModified(found, header, User, Today, version).ok;
}

bool StressWorker::deleteVoucher()
{
    QSqlQuery pick = db_.exec(QStringLiteral("SELECT VoucherType, VoucherNo, VDate FROM tblPartyBalance ORDER BY random() LIMIT 1"));
    if (!pick.next())
        return false;
    const VoucherHeader found = headerOf(pick);
    pick.finish();
    VoucherBook(db_).deleteVoucher(found);
    return true;
}

// A new name, and now and then a new code: the account's posted lines follow in the same transaction.
bool StressWorker::renameAccount()
{
    // accounts() leaves out the cash account, so it is never renamed.
    const Account a = anyAccount(accounts());
    PartyRecord renamed;
    // One time in three a new code of the form 12-NN-NNN, with NN from 11 to 98 and NNN from 001
    // to 998; otherwise the code stays.
    renamed.code = random_.bounded(3) == 0 ? QStringLiteral("12-%1-%2").arg(random_.bounded(11, 99)).arg(random_.bounded(1, 999), 3, 10, QLatin1Char('0'))
                                           : a.code;
    // A fresh stamp makes the name differ from every earlier one.
    renamed.name = QStringLiteral("AGENT R%1").arg(nextStamp());
    return bool(PartyBook(db_).modify(a.code, a.name, renamed, User));
}

// Closes the book a few days further on: the lines up to then become one opening line per account.
bool StressWorker::endYear()
{
    // One to seven days past the current closing date.
    const QDate date = ReadClosingDate(db_).addDays(random_.bounded(1, 8));
    // Each backup file is named by a fresh stamp, so no run overwrites another's file.
    const QString backup = QDir(backupFolder_).filePath(QStringLiteral("safety-%1.bak").arg(nextStamp()));
    return bool(EndYearProcess(db_).run(date, User, Today, backup));
}
