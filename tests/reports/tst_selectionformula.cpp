/*
 * Checks how SelectionFormula reads filter text against a RecordFields layout and decides, row by
 * row, whether a row holds. It also covers the ReportError messages for text it refuses, quote()
 * reading back exactly, a seeded fuzz run, and agreement between selecting in the database and in
 * the program through ReportData::read. The five Alerts rows are the shared fixture. rowOf turns
 * one into values in the same order as alertFields, and selected() lists the srNo of each row that
 * holds, in array order.
 */
#include "foundation/Database.h"
#include "foundation/DateText.h"
#include "reports/ReportData.h"
#include "reports/ReportError.h"
#include "reports/SelectionFormula.h"
#include "support/TestDatabase.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// The columns of the alert report: text, dates, a count.
RecordFields alertFields()
{
    RecordFields f;
    // The source is the name before the dot in {AlertReport.X}; the "other source" case shows any
    // other name is refused.
    f.source = QStringLiteral("AlertReport");
    // The append order fixes each column's index in a row; rowOf must list its values in this same
    // order.
    f.append(QStringLiteral("SrNo"), FieldType::Count);
    f.append(QStringLiteral("Subject"), FieldType::Text);
    f.append(QStringLiteral("AlertDate"), FieldType::Date);
    f.append(QStringLiteral("Amount"), FieldType::Count);
    f.append(QStringLiteral("Status"), FieldType::Text);
    return f;
}

// One fixture row. Row 3 carries an apostrophe and a %, row 4 is lower case, and row 5 has an
// empty subject and a date before 2026.
struct Alert
{
    int srNo;
    const char *subject;
    QDate date;
    int amount;
    const char *status;
};

const Alert Alerts[] = {
    {1, "VISA RENEWAL", {2026, 1, 1}, 100, "PROCESS"},
    {2, "BUS SERVICE", {2026, 1, 15}, 250, "COMPLETE"},
    {3, "O'NEIL 50% DEPOSIT", {2026, 1, 31}, 0, "PROCESS"},
    {4, "coaster tyres", {2026, 2, 1}, 75, "process"},
    {5, "", {2025, 12, 31}, 10, "COMPLETE"},
};

QVector<QVariant> rowOf(const Alert &a)
{
    // Counts are passed as qint64 and dates as QDate, matching the FieldType of each column in
    // alertFields.
    return {qint64(a.srNo), QString::fromUtf8(a.subject), a.date, qint64(a.amount), QString::fromLatin1(a.status)};
}

QList<int> selected(const SelectionFormula &formula)
{
    QList<int> out;
    for (const Alert &a : Alerts)
        if (formula.holds(rowOf(a).constData()))
            out.append(a.srNo);
    return out;
}

// Each form with the rows it holds for.
void formulaTable()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QList<int>>("rows");
    const QList<int> all{1, 2, 3, 4, 5};
    // An empty formula, like a blank one, holds for every row.
    QTest::newRow("empty") << QString() << all;
    QTest::newRow("blank") << QStringLiteral("   ") << all;
    // '**' matches any text, including the empty subject of row 5.
    QTest::newRow("empty Like holds for every row") << QStringLiteral("{AlertReport.Subject} Like '**'") << all;
    // Like ignores case: TYRE finds "coaster tyres".
    QTest::newRow("Like contains, any case") << QStringLiteral("{AlertReport.Subject} Like '*TYRE*'") << QList<int>{4};
    // ? stands for one character and % is literal. In "O'NEIL 50% DEPOSIT", 5 is followed by 0,
    // then %, then a space, so only row 3 holds.
    QTest::newRow("Like with ? and literal %") << QStringLiteral("{AlertReport.Subject} Like '*5?% *'") << QList<int>{3};
    QTest::newRow("Like quote doubled") << QStringLiteral("{AlertReport.Subject} Like '*O''NEIL*'") << QList<int>{3};
    // = compares case and all: row 4's "process" does not hold here, and so it holds for <> below.
    QTest::newRow("= is exact") << QStringLiteral("{AlertReport.Status}='PROCESS'") << QList<int>{1, 3};
    QTest::newRow("<> is exact") << QStringLiteral("{AlertReport.Status}<>'PROCESS'") << QList<int>{2, 4, 5};
    // Dates are d/m/y and both ends count. 31/01 (row 3) holds, while 01/02 (row 4) and 2025 (row
    // 5) do not.
    QTest::newRow("period, both ends included")
        << QStringLiteral("{AlertReport.AlertDate} >= Date('01/01/2026') and {AlertReport.AlertDate} <=Date('31/01/2026')")
        << QList<int>{1, 2, 3};
    // ISO text and Date(y,m,d) are both read. The strict < excludes row 4, dated exactly
    // 2026-02-01.
    QTest::newRow("ISO date and Date(y,m,d)")
        << QStringLiteral("{AlertReport.AlertDate} >= Date('2026-01-15') AND {AlertReport.AlertDate} < Date(2026, 2, 1)")
        << QList<int>{2, 3};
    QTest::newRow("OR in parentheses")
        << QStringLiteral("{AlertReport.AlertDate} >= Date('01/01/2026') and ({AlertReport.Subject}='BUS SERVICE' OR "
                          "{AlertReport.Subject} Like '*VISA*')")
        << QList<int>{1, 2};
    QTest::newRow("ALL OTHER form")
        << QStringLiteral("({AlertReport.Status}<>'PROCESS' and {AlertReport.Status}<>'COMPLETE')") << QList<int>{4};
    // '100' is compared as a number. 75 fails, though as text "75" would sort after "100".
    QTest::newRow("count compared as a number") << QStringLiteral("{AlertReport.Amount} >= '100'") << QList<int>{1, 2};
    // Like on a count matches its decimal digits: only 75 ends in 5, as 250 ends in 0.
    QTest::newRow("count Like its digits") << QStringLiteral("{AlertReport.Amount} Like '*5'") << QList<int>{4};
    // SrNo='99' is read as a number. No row has it, and no subject is NONE.
    QTest::newRow("nothing") << QStringLiteral("{AlertReport.Subject}='NONE' or {AlertReport.SrNo}='99'") << QList<int>{};
}

} // namespace

class tst_SelectionFormula : public QObject
{
    Q_OBJECT
private slots:
    void evaluates_data() { formulaTable(); }
    void evaluates()
    {
        QFETCH(QString, formula);
        QFETCH(QList<int>, rows);
        QCOMPARE(selected(SelectionFormula::parse(formula, alertFields())), rows);
    }

    void nullNeverHolds()
    {
        const SelectionFormula f = SelectionFormula::parse(QStringLiteral("{AlertReport.Subject}<>'X'"), alertFields());
        QVector<QVariant> row = rowOf(Alerts[0]);
        // Subject is set to a null QVariant; even <>'X' must not hold for it.
        row[1] = QVariant();
        QVERIFY(!f.holds(row.constData()));
    }

    void malformed_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("says");
        QTest::newRow("unclosed quote") << QStringLiteral("{AlertReport.Subject} Like '*A*") << QStringLiteral("no closing quote");
        QTest::newRow("unclosed parenthesis") << QStringLiteral("({AlertReport.Status}='A'") << QStringLiteral("closing parenthesis");
        QTest::newRow("unknown column") << QStringLiteral("{AlertReport.Colour}='RED'") << QStringLiteral("no column Colour");
        QTest::newRow("other source") << QStringLiteral("{Ledger.Status}='A'") << QStringLiteral("not Ledger");
        QTest::newRow("no operator") << QStringLiteral("{AlertReport.Status} 'A'") << QStringLiteral("comparison");
        QTest::newRow("wrong day") << QStringLiteral("{AlertReport.AlertDate} >= Date('31/02/2026')") << QStringLiteral("no real day");
        QTest::newRow("date on text") << QStringLiteral("{AlertReport.Subject} >= Date('01/01/2026')") << QStringLiteral("cannot be compared");
        QTest::newRow("text on date") << QStringLiteral("{AlertReport.AlertDate} = 'soon'") << QStringLiteral("not a date");
        QTest::newRow("dangling and") << QStringLiteral("{AlertReport.Status}='A' and") << QStringLiteral("formula ends");
        QTest::newRow("apostrophe in a typed name")
            << QStringLiteral("{AlertReport.Subject} Like '*O'NEIL*'") << QStringLiteral("not expected");
        QTest::newRow("Like on a date") << QStringLiteral("{AlertReport.AlertDate} Like '*2026*'") << QStringLiteral("is a date");
        QTest::newRow("negative year") << QStringLiteral("{AlertReport.AlertDate} >= Date(-999, 1, 1)") << QStringLiteral("no real day");
        QTest::newRow("year zero") << QStringLiteral("{AlertReport.AlertDate} >= Date(0, 1, 1)") << QStringLiteral("no real day");
        // The NUL follows {AlertReport.Subject}='A, which is 24 characters, so the message reports
        // it at character 25, counting from one.
        QTest::newRow("NUL in a literal") << QStringLiteral("{AlertReport.Subject}='A") + QChar(0) + QStringLiteral("' or {AlertReport.SrNo}='1'")
                                          << QStringLiteral("NUL character is not allowed (at character 25)");
        // 200 nested parentheses must be refused with a message, not read.
        QTest::newRow("deep nesting") << QString(200, u'(') + QStringLiteral("{AlertReport.Status}='A'") + QString(200, u')')
                                      << QStringLiteral("too many parentheses");
    }
    void malformed()
    {
        QFETCH(QString, formula);
        QFETCH(QString, says);
        try {
            SelectionFormula::parse(formula, alertFields());
            QFAIL("the formula was accepted");
        } catch (const ReportError &e) {
            // Every refusal carries the shared prefix and then the phrase naming the specific
            // fault.
            QVERIFY2(e.message().startsWith(QLatin1String("The selection formula cannot be read: ")), qPrintable(e.message()));
            QVERIFY2(e.message().contains(says), qPrintable(e.message()));
        }
    }

    void quoteReadsBack()
    {
        // The typed text holds a lone quote, doubled quotes, double quotes, wildcard characters
        // and a backslash. quote() must make a literal that parses back to exactly this text under
        // =.
        const QString typed = QStringLiteral("O'NEIL '' \"x\" *?%_\\");
        const SelectionFormula f = SelectionFormula::parse(
            QStringLiteral("{AlertReport.Subject}=") + SelectionFormula::quote(typed), alertFields());
        QVector<QVariant> row = rowOf(Alerts[0]);
        row[1] = typed;
        QVERIFY(f.holds(row.constData()));
    }

    // Random and mutated formulas: each one reads or is refused with a ReportError; nothing else happens.
    void fuzz()
    {
        const QStringList pieces{QStringLiteral("{AlertReport.Subject}"), QStringLiteral("{AlertReport.AlertDate}"),
                                 QStringLiteral("{AlertReport.Amount}"), QStringLiteral(" and "), QStringLiteral(" OR "),
                                 QStringLiteral("("), QStringLiteral(")"), QStringLiteral("="), QStringLiteral("<>"),
                                 QStringLiteral(">="), QStringLiteral("<="), QStringLiteral(" Like "), QStringLiteral("'*a*'"),
                                 QStringLiteral("Date('01/01/2026')"), QStringLiteral("Date(2026,1,"), QStringLiteral("'"),
                                 QStringLiteral("{"), QStringLiteral("}"), QStringLiteral("''"), QStringLiteral("12.5"),
                                 QStringLiteral("-"), QStringLiteral("\\"), QString(QChar(0xe9)), QStringLiteral("{.}")};
        // A fixed seed makes every run try the same 30000 formulas.
        QRandomGenerator random(20260101);
        const QVector<QVariant> row = rowOf(Alerts[2]);
        int parsed = 0;
        for (int i = 0; i < 30000; ++i) {
            QString text;
            // Even rounds join 1 to 11 random pieces, since bounded's upper end is excluded. Odd
            // rounds apply 1 to 4 edits to a valid formula.
            if (i % 2 == 0) {
                const int n = random.bounded(1, 12);
                for (int k = 0; k < n; ++k)
                    text += pieces[random.bounded(int(pieces.size()))];
            } else {
                text = QStringLiteral("{AlertReport.AlertDate} >= Date('01/01/2026') and {AlertReport.AlertDate} <=Date('31/01/2026') "
                                      "and ({AlertReport.Subject}='BUS' OR {AlertReport.Subject} Like '*A*')");
                const int edits = random.bounded(1, 5);
                for (int k = 0; k < edits; ++k) {
                    // at may equal text.size(), so insertions can land at the very end.
                    const int at = random.bounded(int(text.size()) + 1);
                    switch (random.bounded(3)) {
                    // Edits either delete 1 to 5 characters, insert one character from 32 up to
                    // 0x2FFF, or insert a whole piece.
                    case 0: text.remove(at, random.bounded(1, 6)); break;
                    case 1: text.insert(at, QChar(char16_t(random.bounded(32, 0x3000)))); break;
                    default: text.insert(at, pieces[random.bounded(int(pieces.size()))]); break;
                    }
                }
            }
            try {
                const SelectionFormula f = SelectionFormula::parse(text, alertFields());
                // holds is run on row 3 so that every parsed formula is also evaluated.
                f.holds(row.constData());
                ++parsed;
            } catch (const ReportError &e) {
                QVERIFY(!e.message().isEmpty());
            }
        }
        QVERIFY(parsed > 100); // the loop reaches past the tokenizer into the evaluator
    }

    // The selection made in the database agrees with the evaluator on the same rows, on both backends.
    void databaseAgrees_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QList<int>>("rows");
        for (const QString &backend : TestDatabase::backends()) {
            // Rows come back sorted by AlertDate then SrNo, so row 5, dated 2025-12-31, comes
            // first.
            QTest::newRow(qPrintable(backend + QStringLiteral(": all"))) << backend << QString() << QList<int>{5, 1, 2, 3, 4};
            QTest::newRow(qPrintable(backend + QStringLiteral(": empty Like"))) << backend
                << QStringLiteral("{AlertReport.Subject} Like '**'") << QList<int>{5, 1, 2, 3, 4};
            QTest::newRow(qPrintable(backend + QStringLiteral(": Like % literal"))) << backend
                << QStringLiteral("{AlertReport.Subject} Like '*5?% *'") << QList<int>{3};
            QTest::newRow(qPrintable(backend + QStringLiteral(": Like any case"))) << backend
                << QStringLiteral("{AlertReport.Subject} Like '*TYRE*'") << QList<int>{4};
            QTest::newRow(qPrintable(backend + QStringLiteral(": period ends"))) << backend
                << QStringLiteral("{AlertReport.AlertDate} >= Date('01/01/2026') and {AlertReport.AlertDate} <=Date('31/01/2026')")
                << QList<int>{1, 2, 3};
            // The doubled quote reads as one apostrophe, so = matches row 3's subject exactly. Row
            // 4 comes from the status test.
            QTest::newRow(qPrintable(backend + QStringLiteral(": OR and <>"))) << backend
                << QStringLiteral("({AlertReport.Status}<>'PROCESS' and {AlertReport.Status}<>'COMPLETE') OR {AlertReport.Subject}='O''NEIL 50% DEPOSIT'")
                << QList<int>{3, 4};
            QTest::newRow(qPrintable(backend + QStringLiteral(": count"))) << backend
                << QStringLiteral("{AlertReport.Amount} Like '*5*' and {AlertReport.Amount} > '70'") << QList<int>{2, 4};
        }
    }
    void databaseAgrees()
    {
        QFETCH(QString, backend);
        QFETCH(QString, formula);
        QFETCH(QList<int>, rows);
        // Each data row gets its own database. SrNo is not inserted, so the expected numbers rely
        // on the rows being numbered 1 to 5 in insert order.
        TestDatabase t(backend);
        for (const Alert &a : Alerts)
            t.db().exec(QStringLiteral("INSERT INTO tblAlert (Subject, AlertDate, Amount, Status) VALUES (?, ?, ?, ?)"),
                        {QString::fromUtf8(a.subject), DateText::toSql(a.date), a.amount, QString::fromLatin1(a.status)});
        const RecordFields fields = alertFields();
        const SelectionFormula f = SelectionFormula::parse(formula, fields);
        const QStringList sort{QStringLiteral("AlertDate"), QStringLiteral("SrNo")};
        // Selecting in SQL and selecting in the program must return the same rows in the same
        // order.
        for (ReportData::Selection selection : {ReportData::Selection::InDatabase, ReportData::Selection::InProgram}) {
            const ReportData data = ReportData::read(t.db(), fields, sort, f, selection);
            QList<int> got;
            for (int r = 0; r < data.rowCount(); ++r)
                got.append(int(data.value(r, 0).toLongLong()));
            QCOMPARE(got, rows);
        }
    }
};

QTEST_GUILESS_MAIN(tst_SelectionFormula)
#include "tst_selectionformula.moc"
