/*
 * Tests of voucher entry and posting against each database backend. Lines are first written to a
 * per-connection scratch table (tblPartyBalanceEmpty) through VoucherScratch. VoucherBook then
 * checks them and moves them into the book (tblPartyBalance) with postNew, writes them back with
 * saveModified after loadPosted, or removes a voucher with deleteVoucher. For CR and CP vouchers
 * the book adds a cash-in-hand row for 19-10-001 balancing the lines. A voucher is identified by
 * type, number and date together. Refusals come back as a Verdict holding the message and the name
 * of the widget that should take focus; failures while writing throw DbError. Other tests cover
 * running balances, the closing date, several workstations and a race between two posts.
 */
#include "accounts/VoucherBook.h"
#include "accounts/VoucherScratch.h"
#include "support/FailureTrigger.h"
#include "foundation/Database.h"
#include "foundation/DateText.h"
#include "foundation/Transaction.h"
#include "support/TestDatabase.h"
#include "support/VerdictPrinting.h"

#include <QTest>

#include <chrono>
#include <thread>

namespace {

// Posted rows are stamped with this user name and this entry date, which is separate from the
// voucher's own date (checked in postCashReceived).
const QString User = QStringLiteral("CLERK");
const QDate Today{2026, 3, 20};

// The parse result is dereferenced without a check, so this helper only takes literals known to be
// valid amounts.
Money m(const char *text)
{
    return *Money::parse(QString::fromLatin1(text));
}

// Without a date, a voucher is dated 05/03/2026, which is inside the open period that OpenBook
// sets.
VoucherHeader header(const char *type, int number, const QDate &date = QDate(2026, 3, 5))
{
    return {QString::fromLatin1(type), number, date};
}

void seedAccounts(Database &db)
{
    db.exec(QStringLiteral("INSERT INTO tblPartyInfo (PartyCode, PartyName) VALUES ('12-10-001', 'AL NOOR TRAVEL'), "
                           "('12-10-003', 'ZAMZAM TOURS'), ('19-10-001', 'CASH IN HAND'), ('40-10-001', 'TRANSPORT INCOME')"));
}

// Every line is stored under the name "NAME OF " plus its code and the description DESC, through a
// fresh VoucherScratch on the given connection.
void addLine(Database &db, const VoucherHeader &h, const char *code, Side side, const char *amount)
{
    VoucherScratch(db).addLine(h, QString::fromLatin1(code), QStringLiteral("NAME OF ") + QString::fromLatin1(code), QStringLiteral("DESC"),
                               side, m(amount));
}

// A book open for entry from 2026 on, as every database the program creates has a closing date.
struct OpenBook : TestDatabase
{
    // With a closing date of 31/12/2025, any 2026 voucher date is open, and later tests can move
    // the closing date forward.
    explicit OpenBook(const QString &backend) : TestDatabase(backend) { setClosingDate(QStringLiteral("2025-12-31")); }
};

// Equality is defaulted so whole lists of posted rows can be compared with QCOMPARE.
struct Row
{
    QString code;
    Money dr, cr, balance;
    bool operator==(const Row &) const = default;
};

// The posted rows of a voucher, by serial.
QList<Row> rowsOf(Database &db, const VoucherHeader &h)
{
    // Rows are selected by type, number and date together and ordered by SrNo. The cash row is
    // written after the party lines, so in a fresh post it comes last.
    QList<Row> rows;
    QSqlQuery q = db.exec(QStringLiteral("SELECT PartyCode, PartyDR, PartyCR, PartyBalance FROM tblPartyBalance "
                                         "WHERE VoucherType = ? AND VoucherNo = ? AND VDate = ? ORDER BY SrNo"),
                          {h.type, h.number, DateText::toSql(h.date)});
    while (q.next())
        rows.append({q.value(0).toString(), Money::fromDb(q.value(1)), Money::fromDb(q.value(2)), Money::fromDb(q.value(3))});
    return rows;
}

qint64 bookSize(Database &db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance")).toLongLong();
}

qint64 scratchSize(Database &db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalanceEmpty")).toLongLong();
}

// A CR voucher 12 of 05/03/2026: credits of 100 (AL NOOR) and 50 (ZAMZAM) and its cash line.
VoucherHeader postCr12(Database &db)
{
    // Posts credits of 100 and 50; the expected cash row is a debit of 100 + 50 = 150. If this
    // setup is refused, the whole run stops, because the tests below rely on these three rows.
    const VoucherHeader h = header("CR", 12);
    addLine(db, h, "12-10-001", Side::Credit, "100");
    addLine(db, h, "12-10-003", Side::Credit, "50");
    if (!VoucherBook(db).postNew(h, User, Today))
        qFatal("posting the fixture voucher failed");
    return h;
}

// The verdicts of a save, as the voucher window shows them.
const Verdict Saved = Verdict::passed();
const Verdict NothingEntered =
    Verdict::refused(QStringLiteral("No entry is till entered, so data can not be saved"), QStringLiteral("cmbPartyName"));
const Verdict Unbalanced =
    Verdict::refused(QStringLiteral("Debit and Credit amount are not same, please check your entry"), QStringLiteral("cmbPartyName"));
const Verdict Duplicate = Verdict::refused(
    QStringLiteral("Voucher # already exist, duplication is not allowed, please change the voucher #."), QStringLiteral("txtVoucherNo"));
const Verdict Missing = Verdict::refused(QStringLiteral("No voucher # found, please enter correct voucher #"), QStringLiteral("cmbPartyName"));

} // namespace

class TestVoucherBook : public QObject
{
    Q_OBJECT
private slots:
    void saveCheck_data();
    void saveCheck();
    void scratchLines_data() { TestDatabase::addBackendRows(); }
    void scratchLines();
    void postCashReceived_data() { TestDatabase::addBackendRows(); }
    void postCashReceived();
    void postJournalOnlyWhenBalanced_data() { TestDatabase::addBackendRows(); }
    void postJournalOnlyWhenBalanced();
    void postTakesHeaderOnScreen_data() { TestDatabase::addBackendRows(); }
    void postTakesHeaderOnScreen();
    void duplicateRefused_data() { TestDatabase::addBackendRows(); }
    void duplicateRefused();
    void failureHalfWayPostsNothing_data() { TestDatabase::addBackendRows(); }
    void failureHalfWayPostsNothing();
    void modifyRewritesLineAndCash_data() { TestDatabase::addBackendRows(); }
    void modifyRewritesLineAndCash();
    void modifyRemovesAndAddsLines_data() { TestDatabase::addBackendRows(); }
    void modifyRemovesAndAddsLines();
    void modifyMovesWholeVoucher_data() { TestDatabase::addBackendRows(); }
    void modifyMovesWholeVoucher();
    void deleteRemovesEveryRow_data() { TestDatabase::addBackendRows(); }
    void deleteRemovesEveryRow();
    void balancesAndFind_data() { TestDatabase::addBackendRows(); }
    void balancesAndFind();
    void totalsFollowEveryWrite_data() { TestDatabase::addBackendRows(); }
    void totalsFollowEveryWrite();
    void workstationsKeepTheirOwnLines_data() { TestDatabase::addBackendRows(); }
    void workstationsKeepTheirOwnLines();
    void raceForSameVoucherOneWins_data() { TestDatabase::addBackendRows(); }
    void raceForSameVoucherOneWins();
    void closedOnAnotherWorkstation_data();
    void closedOnAnotherWorkstation();
};

// These rows show that CR needs a credit above 0 (debit ignored) and CP needs a debit above 0. JV,
// BR and BP need both sides nonzero and equal. A difference of 0.0001 still counts, so Money keeps
// at least four decimals.
void TestVoucherBook::saveCheck_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("any");
    QTest::addColumn<QString>("debit");
    QTest::addColumn<QString>("credit");
    QTest::addColumn<Verdict>("outcome");
    QTest::newRow("CR without lines") << "CR" << false << "0" << "0" << NothingEntered;
    QTest::newRow("CR credit 0") << "CR" << true << "0" << "0" << NothingEntered;
    QTest::newRow("CR credit 150") << "CR" << true << "0" << "150" << Saved;
    QTest::newRow("CP debit 0") << "CP" << true << "0" << "20" << NothingEntered;
    QTest::newRow("CP debit 20") << "CP" << true << "20" << "0" << Saved;
    QTest::newRow("JV one side 0") << "JV" << true << "100" << "0" << NothingEntered;
    QTest::newRow("JV 100 against 90") << "JV" << true << "100" << "90" << Unbalanced;
    QTest::newRow("BR 100 against 100") << "BR" << true << "100" << "100" << Saved;
    QTest::newRow("BP 0.0001 apart") << "BP" << true << "100" << "100.0001" << Unbalanced;
}

void TestVoucherBook::saveCheck()
{
    QFETCH(QString, type);
    QFETCH(bool, any);
    QFETCH(QString, debit);
    QFETCH(QString, credit);
    QFETCH(Verdict, outcome);
    // check only looks at the totals {any, debit, credit} and the type, without touching a
    // database.
    QCOMPARE(VoucherBook::check(type, {any, *Money::parse(debit), *Money::parse(credit)}), outcome);
}

// A scratch line's stored balance is debit minus credit, so a 250 credit is kept as -250 in the
// database form of Money.
void TestVoucherBook::scratchLines()
{
    QFETCH(QString, backend);
    OpenBook t(backend);
    VoucherScratch scratch(t.db());
    const VoucherHeader h = header("CR", 15);
    const qint64 first = scratch.addLine(h, QStringLiteral("12-10-003"), QStringLiteral("ZAMZAM TOURS"), QStringLiteral("ADVANCE"),
                                         Side::Credit, m("250"));
    auto line = scratch.line(first);
    QVERIFY(line);
    QCOMPARE(line->debit, Money());
    QCOMPARE(line->credit, m("250"));
    QCOMPARE(line->flag, QStringLiteral("INSERT"));
    QCOMPARE(t.db().scalar(QStringLiteral("SELECT PartyBalance FROM tblPartyBalanceEmpty")).toLongLong(), m("-250").toDb());

    // A second line under a new date moves every line; a changed INSERT line stays INSERT.
    const VoucherHeader moved = header("CR", 16, QDate(2026, 3, 6));
    const qint64 second = scratch.addLine(moved, QStringLiteral("12-10-001"), QStringLiteral("AL NOOR TRAVEL"), QString(), Side::Credit, m("1"));
    QVERIFY(second > first);
    scratch.changeLine(second, moved, QStringLiteral("12-10-001"), QStringLiteral("AL NOOR TRAVEL"), QString(), Side::Debit,
                       m("1234567.89"));
    for (const VoucherLine &l : scratch.lines())
        QCOMPARE(l.header, moved);
    QCOMPARE(scratch.line(second)->debit, m("1234567.89"));
    QCOMPARE(scratch.line(second)->flag, QStringLiteral("INSERT"));
    // Totals add up sides across all lines: debit 1234567.89 from the changed line, credit 250
    // from the first.
    const VoucherTotals totals = scratch.totals();
    QCOMPARE(totals.debit, m("1234567.89"));
    QCOMPARE(totals.credit, m("250"));

    // Removing in entry mode drops the line; the last one gone leaves no totals.
    scratch.removeLine(second, false);
    scratch.removeLine(first, false);
    QVERIFY(!scratch.totals().any);
    QCOMPARE(scratchSize(t.db()), 0);
    // Serials are never reused, even after the table was emptied.
    QVERIFY(scratch.addLine(h, QStringLiteral("12-10-001"), QString(), QString(), Side::Credit, m("5")) > second);
}

void TestVoucherBook::postCashReceived()
{
    QFETCH(QString, backend);
    OpenBook t(backend);
    seedAccounts(t.db());
    const VoucherHeader h = postCr12(t.db());
    // Party rows keep their credits with a balance of debit minus credit. The cash row debits the
    // total credit 100 + 50 = 150.
    const QList<Row> expected{{QStringLiteral("12-10-001"), Money(), m("100"), m("-100")},
                              {QStringLiteral("12-10-003"), Money(), m("50"), m("-50")},
                              {QStringLiteral("19-10-001"), m("150"), Money(), m("150")}};
    QCOMPARE(rowsOf(t.db(), h), expected);
    QCOMPARE(scratchSize(t.db()), 0);
    QCOMPARE(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE UserName = ? AND EntryDate = ?"),
                           {User, DateText::toSql(Today)}).toInt(), 3);
    QCOMPARE(VoucherBook(t.db()).cashInHand(), m("150"));

    // A cash paid voucher credits the cash box with its debits.
    const VoucherHeader cp = header("CP", 1);
    addLine(t.db(), cp, "40-10-001", Side::Debit, "20.5");
    QCOMPARE(VoucherBook(t.db()).postNew(cp, User, Today), Saved);
    QCOMPARE(rowsOf(t.db(), cp).last(), (Row{QStringLiteral("19-10-001"), Money(), m("20.5"), m("-20.5")}));
    QCOMPARE(VoucherBook(t.db()).cashInHand(), m("129.5"));
}

void TestVoucherBook::postJournalOnlyWhenBalanced()
{
    QFETCH(QString, backend);
    OpenBook t(backend);
    // A 100 debit against a 90 credit is refused as Unbalanced; nothing reaches the book and both
    // scratch lines stay for correction.
    const VoucherHeader h = header("JV", 3);
    VoucherScratch scratch(t.db());
    addLine(t.db(), h, "12-10-001", Side::Debit, "100");
    const qint64 credit = scratch.addLine(h, QStringLiteral("40-10-001"), QStringLiteral("INCOME"), QString(), Side::Credit, m("90"));
    QCOMPARE(VoucherBook(t.db()).postNew(h, User, Today), Unbalanced);
    QCOMPARE(bookSize(t.db()), 0);
    QCOMPARE(scratchSize(t.db()), 2); // kept for correction
    scratch.changeLine(credit, h, QStringLiteral("40-10-001"), QStringLiteral("INCOME"), QString(), Side::Credit, m("100"));
    QCOMPARE(VoucherBook(t.db()).postNew(h, User, Today), Saved);
    QCOMPARE(rowsOf(t.db(), h).size(), 2); // no cash line

    // A CR with no scratch lines left is refused as NothingEntered and adds no rows.
    QCOMPARE(VoucherBook(t.db()).postNew(header("CR", 1), User, Today), NothingEntered);
    QCOMPARE(bookSize(t.db()), 2);
}

void TestVoucherBook::postTakesHeaderOnScreen()
{
    // Lines added under one header, then the date and number changed without touching a line: every
    // posted row, the cash row included, carries the header on screen.
    QFETCH(QString, backend);
    // The lines were entered as CR 1 of 05/03 but posted as CR 4 of 01/04. A book of exactly 3
    // rows proves nothing was written under the old header.
    OpenBook t(backend);
    addLine(t.db(), header("CR", 1), "12-10-001", Side::Credit, "10");
    addLine(t.db(), header("CR", 1), "12-10-003", Side::Credit, "5");
    const VoucherHeader onScreen = header("CR", 4, QDate(2026, 4, 1));
    QCOMPARE(VoucherBook(t.db()).postNew(onScreen, User, Today), Saved);
    QCOMPARE(rowsOf(t.db(), onScreen).size(), 3);
    QCOMPARE(bookSize(t.db()), 3);
}

// The leftover line for 12-10-001 is refused because CR 12 of 05/03 exists, and it stays in
// scratch.
void TestVoucherBook::duplicateRefused()
{
    QFETCH(QString, backend);
    OpenBook t(backend);
    seedAccounts(t.db());
    const VoucherHeader h = postCr12(t.db());
    addLine(t.db(), h, "12-10-001", Side::Credit, "7");
    QCOMPARE(VoucherBook(t.db()).postNew(h, User, Today), Duplicate);
    QCOMPARE(scratchSize(t.db()), 1);
    QCOMPARE(bookSize(t.db()), 3);
    // The same number on another date, or of another type, is another voucher.
    QCOMPARE(VoucherBook(t.db()).postNew(header("CR", 12, QDate(2026, 3, 6)), User, Today), Saved);
    // Here 5 = the 3 rows of CR 12 plus the kept line and its cash row under 06/03.
    QCOMPARE(bookSize(t.db()), 5);
}

void TestVoucherBook::failureHalfWayPostsNothing()
{
    // The cash line is the last row written: refusing it after the party lines went in must leave no
    // line of the voucher in the book, and the lines on screen for another try.
    QFETCH(QString, backend);
    OpenBook t(backend);
    // installFailure makes the database refuse an insert into tblPartyBalance for code 19-10-001
    // with a "connection lost" error, so the post fails only at its last row.
    installFailure(t.db(), QStringLiteral("tblPartyBalance"), QStringLiteral("INSERT"), QStringLiteral("NEW.PartyCode = '19-10-001'"),
                   QStringLiteral("connection lost"));
    const VoucherHeader h = header("CR", 1);
    addLine(t.db(), h, "12-10-001", Side::Credit, "100");
    addLine(t.db(), h, "12-10-003", Side::Credit, "50");
    QVERIFY_THROWS_EXCEPTION(DbError, VoucherBook(t.db()).postNew(h, User, Today));
    QCOMPARE(bookSize(t.db()), 0);
    QCOMPARE(scratchSize(t.db()), 2);
    // No transaction may stay open after the throw; a rollback must also have undone the two party
    // rows.
    QVERIFY(!t.db().inTransaction());
}

void TestVoucherBook::modifyRewritesLineAndCash()
{
    QFETCH(QString, backend);
    OpenBook t(backend);
    seedAccounts(t.db());
    const VoucherHeader h = postCr12(t.db());
    // The serials of the three posted rows are captured to prove the rewrite updates rows in place
    // instead of replacing them.
    const QList<qint64> serials = [&] {
        QList<qint64> s;
        QSqlQuery q = t.db().exec(QStringLiteral("SELECT SrNo FROM tblPartyBalance ORDER BY SrNo"));
        while (q.next())
            s << q.value(0).toLongLong();
        return s;
    }();
    VoucherScratch scratch(t.db());
    // loadPosted copies only the party lines into scratch and returns their count, 2. The cash row
    // is rebuilt by the save.
    QCOMPARE(scratch.loadPosted(h), 2); // the cash line is not loaded
    QCOMPARE(scratch.totals(true).credit, m("150"));
    const qint64 first = scratch.lines().first().serial;
    scratch.changeLine(first, h, QStringLiteral("12-10-001"), QStringLiteral("AL NOOR TRAVEL"), QStringLiteral("DESC"), Side::Credit, m("120"));
    QCOMPARE(VoucherBook(t.db()).saveModified(h, h, User, Today), Saved);
    const QList<Row> expected{{QStringLiteral("12-10-001"), Money(), m("120"), m("-120")},
                              {QStringLiteral("12-10-003"), Money(), m("50"), m("-50")},
                              {QStringLiteral("19-10-001"), m("170"), Money(), m("170")}};
    QCOMPARE(rowsOf(t.db(), h), expected);
    // Rewritten in place: the same serials.
    QCOMPARE(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE SrNo IN (?, ?, ?)"),
                           {serials[0], serials[1], serials[2]}).toInt(), 3);
    QCOMPARE(scratchSize(t.db()), 0);
}

void TestVoucherBook::modifyRemovesAndAddsLines()
{
    QFETCH(QString, backend);
    OpenBook t(backend);
    seedAccounts(t.db());
    const VoucherHeader other = postCr12(t.db());
    const VoucherHeader h = header("CR", 13);
    addLine(t.db(), h, "12-10-001", Side::Credit, "30");
    addLine(t.db(), h, "12-10-003", Side::Credit, "40");
    QCOMPARE(VoucherBook(t.db()).postNew(h, User, Today), Saved);
    // Serials are assigned over the whole book, so the new scratch line must be numbered above
    // this maximum.
    const qint64 highestPosted = t.db().scalar(QStringLiteral("SELECT MAX(SrNo) FROM tblPartyBalance")).toLongLong();

    VoucherScratch scratch(t.db());
    scratch.loadPosted(h);
    const qint64 removed = scratch.lines().first().serial;
    // Flagging the loaded line DELETE makes saveModified remove its posted row.
    scratch.removeLine(removed, true);
    QCOMPARE(scratch.line(removed)->flag, QStringLiteral("DELETE"));
    const qint64 added = scratch.addLine(h, QStringLiteral("40-10-001"), QStringLiteral("TRANSPORT INCOME"), QString(), Side::Credit, m("5"));
    QVERIFY(added > highestPosted); // above the cash row's serial too
    QCOMPARE(VoucherBook(t.db()).saveModified(h, h, User, Today), Saved);
    // Cash 45 = 40 + 5. The cash row keeps its old serial, lower than the added line, so ordering
    // by SrNo puts it second.
    const QList<Row> expected{{QStringLiteral("12-10-003"), Money(), m("40"), m("-40")},
                              {QStringLiteral("19-10-001"), m("45"), Money(), m("45")},
                              {QStringLiteral("40-10-001"), Money(), m("5"), m("-5")}};
    QCOMPARE(rowsOf(t.db(), h), expected);
    QCOMPARE(rowsOf(t.db(), other).size(), 3); // the other voucher untouched
    QCOMPARE(t.db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPartyBalance WHERE SrNo = ?"), {removed}).toInt(), 0);
}

void TestVoucherBook::modifyMovesWholeVoucher()
{
    QFETCH(QString, backend);
    OpenBook t(backend);
    seedAccounts(t.db());
    const VoucherHeader h = postCr12(t.db());
    // CR 12 of 09/03 is taken by another voucher, so moving CR 12 of 05/03 there must be refused.
    const VoucherHeader taken = header("CR", 12, QDate(2026, 3, 9));
    addLine(t.db(), taken, "12-10-001", Side::Credit, "1");
    QCOMPARE(VoucherBook(t.db()).postNew(taken, User, Today), Saved);

    VoucherScratch scratch(t.db());
    scratch.loadPosted(h);
    // Nothing moves on refusal: 3 rows stay at the old date, the other voucher keeps its 2, and
    // the 2 loaded lines stay in scratch.
    QCOMPARE(VoucherBook(t.db()).saveModified(h, taken, User, Today), Duplicate);
    QCOMPARE(rowsOf(t.db(), h).size(), 3);
    QCOMPARE(rowsOf(t.db(), taken).size(), 2);
    QCOMPARE(scratchSize(t.db()), 2); // still there for another try

    const VoucherHeader free = header("CR", 12, QDate(2026, 3, 10));
    // Moving to a free date carries all 3 rows, the cash row included, off 05/03.
    QCOMPARE(VoucherBook(t.db()).saveModified(h, free, User, Today), Saved);
    QCOMPARE(rowsOf(t.db(), h).size(), 0);
    QCOMPARE(rowsOf(t.db(), free).size(), 3);

    // A voucher deleted on another workstation since it was opened is not written back.
    scratch.loadPosted(free);
    // A second connection deletes the voucher after this one loaded it, so the save finds nothing
    // to rewrite.
    VoucherBook(*t.openAnother()).deleteVoucher(free);
    QCOMPARE(VoucherBook(t.db()).saveModified(free, free, User, Today), Missing);
    QCOMPARE(rowsOf(t.db(), free).size(), 0);
}

void TestVoucherBook::deleteRemovesEveryRow()
{
    QFETCH(QString, backend);
    OpenBook t(backend);
    seedAccounts(t.db());
    const VoucherHeader h = postCr12(t.db());
    // A second voucher (CR 13: one line plus cash, 2 rows) shows the delete is limited to CR 12.
    addLine(t.db(), header("CR", 13), "12-10-001", Side::Credit, "1");
    QCOMPARE(VoucherBook(t.db()).postNew(header("CR", 13), User, Today), Saved);
    VoucherScratch(t.db()).loadPosted(h);
    // Deleting also empties the scratch lines that loadPosted had filled.
    VoucherBook(t.db()).deleteVoucher(h);
    QCOMPARE(rowsOf(t.db(), h).size(), 0);
    QCOMPARE(bookSize(t.db()), 2);
    QCOMPARE(scratchSize(t.db()), 0);
}

void TestVoucherBook::balancesAndFind()
{
    QFETCH(QString, backend);
    OpenBook t(backend);
    seedAccounts(t.db());
    VoucherBook book(t.db());
    // accountBalance is empty for an account with no posted rows, and cash in hand starts at zero.
    QVERIFY(!book.accountBalance(QStringLiteral("12-10-001")));
    QCOMPARE(book.cashInHand(), Money());
    postCr12(t.db());
    const VoucherHeader jv = header("JV", 1, QDate(2026, 3, 1));
    addLine(t.db(), jv, "12-10-001", Side::Debit, "0.5");
    addLine(t.db(), jv, "12-10-001", Side::Credit, "1101");
    addLine(t.db(), jv, "40-10-001", Side::Debit, "1100.5");
    QCOMPARE(book.postNew(jv, User, Today), Saved);
    // 12-10-001: credits 100 (CR 12) + 1101 (JV) less debit 0.5 leaves 1200.5 on the credit side,
    // shown with a CR suffix.
    QCOMPARE(book.accountBalance(QStringLiteral("12-10-001"))->balanceText(), QStringLiteral("1200.5 CR"));
    // The date limits cash to rows dated before it: CR 12 of 05/03 counts from 06/03 on.
    QCOMPARE(book.cashInHand(QDate(2026, 3, 5)), Money()); // before the voucher's own date
    QCOMPARE(book.cashInHand(QDate(2026, 3, 6)), m("150"));

    const QList<VoucherHeader> found = book.find(QDate(2026, 3, 1), QDate(2026, 3, 31));
    // find returns the vouchers in date order, JV of 01/03 before CR 12 of 05/03. The 3 rows of CR
    // 12 give one header.
    QCOMPARE(found, (QList<VoucherHeader>{jv, header("CR", 12)}));
    QVERIFY(book.find(QDate(2026, 3, 2), QDate(2026, 3, 4)).isEmpty());
    QCOMPARE(book.postedTypes(), (QStringList{QStringLiteral("CR"), QStringLiteral("JV")}));
}

void TestVoucherBook::totalsFollowEveryWrite()
{
    // Balances are read from the running totals the book keeps; after posting, rewriting, moving lines
    // to another account, renaming an account's code and deleting, they must equal the sums of the lines.
    QFETCH(QString, backend);
    OpenBook t(backend);
    seedAccounts(t.db());
    const VoucherHeader h = postCr12(t.db());
    // The line moved to 40-10-001 at 75.25 makes cash 75.25 + 50 = 125.25.
    VoucherScratch scratch(t.db());
    scratch.loadPosted(h);
    const qint64 first = scratch.lines().first().serial;
    scratch.changeLine(first, h, QStringLiteral("40-10-001"), QStringLiteral("TRANSPORT INCOME"), QString(), Side::Credit, m("75.25"));
    QCOMPARE(VoucherBook(t.db()).saveModified(h, h, User, Today), Saved);
    // The code is renamed with plain SQL, outside VoucherBook, and the balances read through
    // VoucherBook must still follow it.
    t.db().exec(QStringLiteral("UPDATE tblPartyBalance SET PartyCode = '12-10-009' WHERE PartyCode = '12-10-003'"));
    addLine(t.db(), header("CP", 1), "12-10-009", Side::Debit, "30");
    // The CP debit of 30 on the renamed account credits cash 30, so cash becomes 125.25 - 30.
    QCOMPARE(VoucherBook(t.db()).postNew(header("CP", 1), User, Today), Saved);

    // agree compares each account's balance with the sum of its rows, and fails if no account has
    // rows at all.
    auto agree = [&] {
        QSqlQuery q = t.db().exec(QStringLiteral("SELECT PartyCode, SUM(PartyBalance) FROM tblPartyBalance GROUP BY PartyCode"));
        int accounts = 0;
        while (q.next()) {
            ++accounts;
            if (VoucherBook(t.db()).accountBalance(q.value(0).toString()) != Money::fromDb(q.value(1)))
                return false;
        }
        return accounts > 0;
    };
    QVERIFY(agree());
    QCOMPARE(VoucherBook(t.db()).cashInHand(), m("125.25") - m("30"));
    QVERIFY(!VoucherBook(t.db()).accountBalance(QStringLiteral("12-10-003")));
    // Deleting CR 12 leaves only CP 1, so cash is its -30 credit.
    VoucherBook(t.db()).deleteVoucher(h);
    QVERIFY(agree());
    QVERIFY(!VoucherBook(t.db()).accountBalance(QStringLiteral("40-10-001"))); // its only line is gone
    QCOMPARE(VoucherBook(t.db()).cashInHand(), m("-30"));
}

void TestVoucherBook::workstationsKeepTheirOwnLines()
{
    QFETCH(QString, backend);
    OpenBook t(backend);
    // Each connection acts as its own workstation with its own scratch lines in the shared scratch
    // table.
    auto other = t.openAnother();
    addLine(t.db(), header("CR", 1), "12-10-001", Side::Credit, "100");
    addLine(*other, header("CR", 2), "12-10-003", Side::Credit, "40");
    addLine(*other, header("CR", 2), "12-10-003", Side::Credit, "2");
    // Opening the voucher window on the other workstation empties only its own lines.
    VoucherScratch(*other).clear();
    QCOMPARE(scratchSize(t.db()), 1);
    addLine(*other, header("CR", 2), "12-10-003", Side::Credit, "40");
    QCOMPARE(VoucherBook(t.db()).postNew(header("CR", 1), User, Today), Saved);
    QCOMPARE(scratchSize(*other), 1);
    QCOMPARE(VoucherBook(*other).postNew(header("CR", 2), User, Today), Saved);
    // Each cash row matches only its own workstation's lines: 100 here and 40 there, not 42 or
    // 142.
    QCOMPARE(rowsOf(t.db(), header("CR", 1)).last().dr, m("100"));
    QCOMPARE(rowsOf(t.db(), header("CR", 2)).last().dr, m("40"));
}

void TestVoucherBook::raceForSameVoucherOneWins()
{
    // Workstation A has checked and written CR 5 but not committed; workstation B posts CR 5 of the same
    // date at that moment. B must wait for A and then be refused, never post a second CR 5.
    QFETCH(QString, backend);
    OpenBook t(backend);
    const VoucherHeader h = header("CR", 5);
    auto a = t.openAnother();
    addLine(*a, h, "12-10-001", Side::Credit, "100");
    // Transaction keeps A's post uncommitted until commit(), so A's rows hold the voucher while B
    // tries.
    Transaction held(*a);
    QCOMPARE(VoucherBook(*a).postNew(h, User, Today), Saved);

    Verdict outcomeB;
    std::thread b([&] {
        // B needs its own Database opened from the same parameters on its own thread, not one of
        // the test's connections.
        Database mine(t.params());
        addLine(mine, h, "12-10-003", Side::Credit, "70");
        outcomeB = VoucherBook(mine).postNew(h, User, Today);
    });
    // The pause gives B time to reach its check and wait behind A before A commits.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    held.commit();
    b.join();
    QCOMPARE(outcomeB, Duplicate);
    // Only A's voucher exists: its line and a cash row of 100, none of B's 70.
    QCOMPARE(rowsOf(t.db(), h).size(), 2);
    QCOMPARE(rowsOf(t.db(), h).last().dr, m("100"));
}

void TestVoucherBook::closedOnAnotherWorkstation_data()
{
    // The backend column is added by hand here because each backend is crossed with every action.
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("action");
    for (const QString &backend : TestDatabase::backends())
        for (const char *action : {"post", "modify in place", "modify onto an open date", "delete"})
            QTest::newRow(qPrintable(backend + u' ' + QString::fromLatin1(action))) << backend << QString::fromLatin1(action);
}

void TestVoucherBook::closedOnAnotherWorkstation()
{
    // This workstation started when the book was open from 2026 (its screen checks pass); another one
    // then closed the book up to 31/03/2026. Every write touching a date up to then is refused and
    // changes nothing, whichever of the voucher's dates is closed.
    QFETCH(QString, backend);
    QFETCH(QString, action);
    OpenBook t(backend);
    seedAccounts(t.db());
    const VoucherHeader h = postCr12(t.db()); // 05/03/2026
    auto other = t.openAnother();
    // The closing date is moved on another connection, so this connection's own setup still sees
    // the old one.
    other->exec(QStringLiteral("UPDATE tblClosingDate SET ClosingDate = ?"), {DateText::toSql(QDate(2026, 3, 31))});
    const qint64 before = bookSize(t.db());

    VoucherBook book(t.db());
    Verdict outcome;
    if (action == "post") {
        const VoucherHeader late = header("CR", 13, QDate(2026, 3, 31));
        addLine(t.db(), late, "12-10-001", Side::Credit, "10");
        outcome = book.postNew(late, User, Today);
        QCOMPARE(scratchSize(t.db()), 1); // kept for another date
    } else if (action == "delete") {
        outcome = book.deleteVoucher(h);
    } else {
        VoucherScratch scratch(t.db());
        scratch.loadPosted(h);
        scratch.changeLine(scratch.lines().first().serial, h, QStringLiteral("12-10-001"), QStringLiteral("AL NOOR TRAVEL"),
                           QString(), Side::Credit, m("1"));
        // "modify onto an open date" targets 02/04, which is open, but is refused because the
        // voucher's current date 05/03 is closed.
        const VoucherHeader target = action == "modify in place" ? h : header("CR", 12, QDate(2026, 4, 2));
        outcome = book.saveModified(h, target, User, Today);
    }
    // A save sends the focus back to the voucher's date; a delete, from the find panel, nowhere.
    QCOMPARE(outcome, Verdict::refused(QStringLiteral("Sorry, you enter wrong date because data has closed at this date"),
                                       action == "delete" ? QString() : QStringLiteral("mskDate")));
    QCOMPARE(bookSize(t.db()), before);
    QCOMPARE(rowsOf(t.db(), h).first().cr, m("100"));

    // The day after the new closing date is open.
    const VoucherHeader open = header("CR", 14, QDate(2026, 4, 1));
    // The post case leaves its refused line in scratch, so scratch is cleared before the open-date
    // post.
    VoucherScratch(t.db()).clear();
    addLine(t.db(), open, "12-10-001", Side::Credit, "10");
    QCOMPARE(book.postNew(open, User, Today), Saved);
}

QTEST_GUILESS_MAIN(TestVoucherBook)
#include "tst_voucherbook.moc"
