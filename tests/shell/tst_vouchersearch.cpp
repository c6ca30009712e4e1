// The search command over posted voucher lines: by description, by amount text, paging, and the window.

#include "foundation/DateText.h"
#include "support/RecordingMessages.h"
#include "foundation/Session.h"
#include "shell/SearchResultModel.h"
#include "shell/VoucherSearch.h"
#include "shell/frmSearch.h"
#include "support/TestDatabase.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

// Each test fills a fresh TestDatabase with the same six lines, so every expected list is fixed.
class tst_VoucherSearch : public QObject
{
    Q_OBJECT

    static void post(Database &db, const QString &desc, const QString &amount, const QString &date = QStringLiteral("2026-03-04"))
    {
        // The parsed value is used without a check, so every amount passed in must parse. A
        // negative amount goes into PartyCR as its positive value, with PartyDR left at the
        // default Money. For example, -500.25 gives CR 500.25 and balance -500.25.
        const Money m = *Money::parse(amount);
        const Money dr = m.isNegative() ? Money() : m;
        const Money cr = m.isNegative() ? -m : Money();
        db.exec(QStringLiteral("INSERT INTO tblPartyBalance (VoucherType, VoucherNo, VDate, PartyCode, PartyName, PartyDR, PartyCR, "
                               "PartyBalance, PartyDesc) VALUES ('CR', 1, ?, '01-01-001', 'AGENT', ?, ?, ?, ?)"),
                {date, dr.toDb(), cr.toDb(), m.toDb(), desc});
    }

    static void fill(Database &db)
    {
        // TAXI AHMED appears twice with different amounts to give ties in the description order.
        // The lowercase ahmed tests case, and 100% tests a literal percent sign.
        post(db, QStringLiteral("TAXI AHMED"), QStringLiteral("500"));
        post(db, QStringLiteral("AHMED HOTEL"), QStringLiteral("1500"), QStringLiteral("2026-11-30"));
        post(db, QStringLiteral("FUEL"), QStringLiteral("50"));
        post(db, QStringLiteral("refund ahmed"), QStringLiteral("-500.25"));
        post(db, QStringLiteral("TAXI AHMED"), QStringLiteral("12.5"));
        post(db, QStringLiteral("100% PAID"), QStringLiteral("7"));
    }

    static QStringList found(VoucherSearch &search, int pageSize)
    {
        QStringList lines;
        // Asks for pages until one comes back empty and joins description and amount text per
        // line. With a page size of 1, this walks the result one line at a time.
        for (QList<SearchLine> page = search.nextPage(pageSize); !page.isEmpty(); page = search.nextPage(pageSize))
            for (const SearchLine &l : page)
                lines << l.description + u'|' + l.amount.toString();
        return lines;
    }

private slots:
    void findsByDescriptionAndByAmountText_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<bool>("byAmount");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        for (const QString &b : TestDatabase::backends()) {
            // Each row starts with its backend, and the remaining columns follow in addColumn
            // order.
            const auto row = [&b](const char *what) -> QTestData & { return QTest::newRow(qPrintable(b + u' ' + QLatin1String(what))) << b; };
            row("by name, in description order") << false << "AHMED"
                << QStringList{"AHMED HOTEL|1500", "TAXI AHMED|500", "TAXI AHMED|12.5", "refund ahmed|-500.25"};
            // The amount text 500 matches 500, 1500 and -500.25 but not 50, and the matches are
            // listed from the lowest amount up.
            row("by amount, in amount order, 50 not found") << true << "500"
                << QStringList{"refund ahmed|-500.25", "TAXI AHMED|500", "AHMED HOTEL|1500"};
            row("by amount, a decimal part") << true << ".5" << QStringList{"TAXI AHMED|12.5"};
            row("percent sign is literal") << false << "100%" << QStringList{"100% PAID|7"};
            row("empty text lists all") << false << ""
                << QStringList{"100% PAID|7", "AHMED HOTEL|1500", "FUEL|50", "TAXI AHMED|500", "TAXI AHMED|12.5", "refund ahmed|-500.25"};
        }
    }
    void findsByDescriptionAndByAmountText()
    {
        QFETCH(QString, backend);
        QFETCH(bool, byAmount);
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        TestDatabase t(backend);
        fill(t.db());
        const auto by = byAmount ? VoucherSearch::By::Amount : VoucherSearch::By::Name;
        // A page size of 1000 is larger than the six lines, so the result comes in a single page.
        VoucherSearch whole(t.db(), by, text);
        QCOMPARE(found(whole, 1000), lines);
        // Page by page, ties in the sort column included, the same lines in the same order.
        VoucherSearch paged(t.db(), by, text);
        QCOMPARE(found(paged, 1), lines);
    }

    void windowListsTheLines()
    {
        TestDatabase t(QStringLiteral("sqlite"));
        fill(t.db());
        Session session;
        // The window gets its own connection to the filled database, separate from the one used to
        // fill it.
        session.setDatabase(t.openAnother());
        RecordingMessages rec;
        frmSearch window(session);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *txtSearch = window.findChild<QLineEdit *>(QStringLiteral("txtSearch"));
        txtSearch->setFocus();
        // Typed in lowercase and shown in uppercase, the text still finds AHMED HOTEL.
        QTest::keyClicks(txtSearch, QStringLiteral("hotel"));
        QCOMPARE(txtSearch->text(), QStringLiteral("HOTEL"));
        // The search runs when the button gets the focus.
        window.findChild<QPushButton *>(QStringLiteral("cmdSearch"))->setFocus();
        const QAbstractItemModel *grid = window.findChild<QTableView *>(QStringLiteral("dgSearch"))->model();
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->headerData(2, Qt::Horizontal).toString(), QStringLiteral("DATE"));
        // The stored date 2026-11-30 is shown as day/month/year.
        QCOMPARE(grid->index(0, SearchResultModel::Date).data().toString(), QStringLiteral("30/11/2026"));
        QCOMPARE(grid->index(0, SearchResultModel::Amount).data().toString(), QStringLiteral("1500"));
        QCOMPARE(grid->index(0, SearchResultModel::PartyCode).data().toString(), QStringLiteral("01-01-001"));

        txtSearch->setFocus();
        txtSearch->clear();
        // With empty text and search by amount, all six lines are listed, and the lowest amount,
        // -500.25, comes first.
        window.findChild<QRadioButton *>(QStringLiteral("optSearchByAmount"))->setChecked(true);
        window.findChild<QPushButton *>(QStringLiteral("cmdSearch"))->setFocus();
        QCOMPARE(grid->rowCount(), 6);
        QCOMPARE(grid->index(0, SearchResultModel::Amount).data().toString(), QStringLiteral("-500.25"));
        QVERIFY(rec.entries.isEmpty());
    }
};

QTEST_MAIN(tst_VoucherSearch)
#include "tst_vouchersearch.moc"
