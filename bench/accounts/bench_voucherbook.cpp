// Posting a voucher and reading the balances the voucher window shows, on a demo book.
//
//   bench_voucherbook sqlite|postgres [scale]
//
// Scale 1000 gives a million voucher lines. The database is made for the run (BenchDatabase).
#include "accounts/VoucherBook.h"
#include "accounts/VoucherScratch.h"
#include "foundation/Database.h"
#include "foundation/DateText.h"
#include "support/BenchDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

// Both posting contenders write Vouchers vouchers of LinesPerVoucher party lines each. Line by
// line, that is 100 × (20 + 1 cash line) = 2100 INSERTs.
constexpr int LinesPerVoucher = 20;
constexpr int Vouchers = 100;
// Each read is timed over this many calls after one untimed call, and the average is reported.
constexpr int Reads = 50;

const QString Agent = QStringLiteral("12-10-002");

// The lines credit 100 to 119 whole units, one amount per line, so each voucher's party lines add
// up to 20 × 100 + 190 = 2190 units.
void addLines(VoucherScratch &scratch, const VoucherHeader &h)
{
    for (int i = 0; i < LinesPerVoucher; ++i)
        scratch.addLine(h, Agent, QStringLiteral("BENCH AGENT"), QStringLiteral("RECEIVED"), Side::Credit, Money::fromWhole(100 + i));
}

// One transaction per voucher: the scratch lines go into the book in one statement, then the cash line.
double postInOneTransaction(Database &db, int firstNumber)
{
    VoucherScratch scratch(db);
    VoucherBook book(db);
    qint64 nanos = 0;
    for (int v = 0; v < Vouchers; ++v) {
        const VoucherHeader h{QStringLiteral("CR"), firstNumber + v, QDate(2026, 12, 30)};
        addLines(scratch, h);
        // Only postNew is timed. Staging the scratch lines in addLines happens before the timer
        // starts.
        QElapsedTimer timer;
        timer.start();
        if (!book.postNew(h, QStringLiteral("BENCH"), QDate(2026, 12, 30)))
            qFatal("voucher not posted");
        nanos += timer.nsecsElapsed();
    }
    // Throughput is vouchers per second of posting time. For example, 100 vouchers taking 0.5 s in
    // all gives 200.
    return Vouchers / (nanos / 1e9);
}

// The same lines, one autocommitted INSERT per line and one for the cash line.
double postLineByLine(Database &db, int firstNumber)
{
    QElapsedTimer timer;
    timer.start();
    for (int v = 0; v < Vouchers; ++v) {
        // The key's three values go ahead of each row's own eight, filling the eleven placeholders
        // in column order.
        const QVariantList key{QStringLiteral("CR"), firstNumber + v, DateText::toSql(QDate(2026, 12, 30))};
        Money total;
        // The stored balance is dr - cr, so a credit line of 100 units is written with a balance
        // of -100.
        auto insert = [&](const QString &code, Money dr, Money cr) {
            db.exec(QStringLiteral("INSERT INTO tblPartyBalance (VoucherType, VoucherNo, VDate, PartyCode, PartyName, PartyDR, PartyCR, "
                                   "PartyBalance, PartyDesc, UserName, EntryDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    key + QVariantList{code, QStringLiteral("BENCH AGENT"), dr.toDb(), cr.toDb(), (dr - cr).toDb(), QStringLiteral("RECEIVED"),
                                       QStringLiteral("BENCH"), DateText::toSql(QDate(2026, 12, 30))});
        };
        for (int i = 0; i < LinesPerVoucher; ++i) {
            insert(Agent, Money(), Money::fromWhole(100 + i));
            total += Money::fromWhole(100 + i);
        }
        // The cash line debits the running total of the credits, 2190 units, so each voucher
        // balances to zero.
        insert(QStringLiteral("19-10-001"), total, Money());
    }
    // Unlike postInOneTransaction, this timer covers the whole loop, including building each row's
    // values.
    return Vouchers / (timer.nsecsElapsed() / 1e9);
}

template<typename F>
double millisecondsPerRead(F read)
{
    read(); // warm
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < Reads; ++i)
        read();
    // Nanoseconds become milliseconds per call. For example, 50 reads taking 100 ms in all gives 2
    // ms.
    return timer.nsecsElapsed() / 1e6 / Reads;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString backend = args.value(1, QStringLiteral("sqlite"));
    // Scale defaults to 100 when missing. Text that is not a number becomes 0 through toInt.
    const int scale = args.value(2, QStringLiteral("100")).toInt();

    const BenchDatabase demo(backend, QStringLiteral("Accounts"), scale);
    std::printf("%s, demo data scale %d: %lld voucher lines, made in %.1f s\n", qPrintable(backend), scale,
                static_cast<long long>(demo.counts().voucherLines), demo.seconds());

    int status = 0;
    try {
        Database db(demo.params());
        // The two contenders start at different voucher numbers and each uses 100 of them, so
        // their vouchers never share a number.
        const double fast = postInOneTransaction(db, 900000);
        const double slow = postLineByLine(db, 950000);
        std::printf("posting a voucher of %d lines: %8.1f vouchers/s in one transaction, %8.1f vouchers/s one autocommitted statement per line (x%.1f)\n",
                    LinesPerVoucher, fast, slow, fast / slow);

        VoucherBook book(db);
        // These counts are only printed beside the timings, to show how many lines each read goes
        // over.
        const qint64 agentLines = db.scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE PartyCode = '12-10-001'")).toLongLong();
        const qint64 cashLines = db.scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE PartyCode = '19-10-001'")).toLongLong();
        const double balance = millisecondsPerRead([&] { book.accountBalance(QStringLiteral("12-10-001")); });
        const double viewBalance = millisecondsPerRead(
            [&] { db.scalar(QStringLiteral("SELECT SUM(PartyBalance) FROM PartyBalance WHERE PartyCode = ?"), {QStringLiteral("12-10-001")}); });
        const double cash = millisecondsPerRead([&] { book.cashInHand(); });
        const double cashBefore = millisecondsPerRead([&] { book.cashInHand(QDate(2026, 7, 1)); });
        std::printf("account balance (%lld lines):      %8.2f ms   (through the balance view: %.2f ms)\n", static_cast<long long>(agentLines),
                    balance, viewBalance);
        std::printf("current cash (%lld lines):         %8.2f ms   (before a date: %.2f ms)\n", static_cast<long long>(cashLines), cash,
                    cashBefore);
    } catch (const DbError &e) {
        // Any DbError raised during posting or reading ends the run here with exit status 1.
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        status = 1;
    }
    return status;
}
