// The booking and trip windows' reads on a large office database, each beside the same result fetched
// whole (what a grid bound to a client-side cursor does).
//
//   bench_transport sqlite|postgres [scale]
//
// Scale 1000 gives 300,000 bookings and 100,000 trips. The database is made for the run (BenchDatabase).
#include "foundation/Database.h"
#include "foundation/DateText.h"
#include "support/BenchDatabase.h"
#include "transport/BookingBook.h"
#include "transport/BookingGridModel.h"
#include "transport/TariffBook.h"
#include "transport/TripBook.h"
#include "transport/TripGridModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlRecord>

#include <tuple>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// The median of up to 15 runs after a warm one, in milliseconds; slow work stops after 3 runs or 3 s.
double median(const std::function<void()> &work)
{
    work();
    QList<double> times;
    double total = 0;
    while (times.size() < 15 && (times.size() < 3 || total < 3000)) {
        QElapsedTimer timer;
        timer.start();
        work();
        times << timer.nsecsElapsed() / 1e6;
        total += times.last();
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

// A statement read to its end, every column of every row, as a grid bound to the whole result holds it.
// Answers the first column of each row, to check the contender against.
QStringList fetchWhole(Database &db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q = db.exec(sql, values);
    const int columns = q.record().count();
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        for (int c = 0; c < columns; ++c)
            row << q.value(c);
        rows << row;
    }
    QStringList first;
    for (const QVariantList &row : std::as_const(rows))
        first << row.first().toString();
    return first;
}

enum class Shows { FirstPage, All };

// The figure as built beside the same result read whole. Each side answers what it shows (the keys of
// its rows, or its values); before a time counts, the built side must show the whole result's first
// page (or all of it).
void compare(const QString &what, Shows shows, const std::function<QStringList()> &asBuilt, const std::function<QStringList()> &whole)
{
    QStringList built, all;
    const double builtMs = median([&] { built = asBuilt(); });
    const double wholeMs = median([&] { all = whole(); });
    const QStringList expected = shows == Shows::FirstPage ? all.mid(0, GridModel::PageSize) : all;
    if (built != expected)
        qFatal("%s: the result as built differs from the whole result", qPrintable(what));
    std::printf("%-48s %9.2f ms   whole result (%7lld %s) %9.2f ms   x%.0f\n", qPrintable(what), builtMs,
                static_cast<long long>(all.size()), shows == Shows::FirstPage ? "rows" : "values", wholeMs, wholeMs / builtMs);
}

// The keys a grid shows, after `load` has set its result.
QStringList shown(GridModel &grid, const std::function<void()> &load)
{
    load();
    QStringList keys;
    for (int row = 0; row < grid.rowCount(); ++row)
        keys << grid.text(row, 0);
    return keys;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString backend = args.value(1, QStringLiteral("sqlite"));
    const int scale = args.value(2, QStringLiteral("1000")).toInt();

    const BenchDatabase demo(backend, QStringLiteral("Transport"), scale);
    std::printf("%s, demo data scale %d: %lld bookings, %lld trips, made in %.1f s\n", qPrintable(backend), scale,
                static_cast<long long>(demo.counts().bookings), static_cast<long long>(demo.counts().sharingTrips), demo.seconds());

    int status = 0;
    try {
        Database db(demo.params());
        BookingBook bookings(db);
        TripBook trips(db);
        TariffBook tariff(db);
        BookingGridModel bookingGrid;
        TripGridModel tripGrid;
        const QString all = QString::fromLatin1(DateText::EmptyMask);
        const QString columns = bookingGrid.fields().join(QStringLiteral(", "));
        const QString like =
            db.likeContainsSql(QStringLiteral("CompanyName")) + QStringLiteral(" AND ") + db.likeContainsSql(QStringLiteral("PartyName"));
        const QString bookingSql = QStringLiteral("SELECT %1 FROM SpecialTransport WHERE %2 ORDER BY VDate, SrNo").arg(columns, like);
        // The last agent of the chart, whose name no other agent's name contains.
        const QString agent =
            db.scalar(QStringLiteral("SELECT PartyName FROM tblPartyInfo WHERE PartyCode LIKE '12-10-%' ORDER BY PartyCode DESC LIMIT 1")).toString();

        std::printf("\n%-48s %12s   %42s\n", "", "as built", "the same statement, its result read whole");
        const auto bookingGridOf = [&](const QString &company, const QString &agentText) {
            return [&, company, agentText] {
                return shown(bookingGrid, [&] { bookingGrid.setPager(bookings.bookingGrid(bookingGrid.fields(), company, agentText, all)); });
            };
        };
        const auto wholeBookings = [&](const QString &company, const QString &agentText) {
            return [&, company, agentText] {
                return fetchWhole(db, bookingSql, {Database::containsPattern(company), Database::containsPattern(agentText)});
            };
        };
        compare(QStringLiteral("booking window opens: grid page 1"), Shows::FirstPage, bookingGridOf({}, {}), wholeBookings({}, {}));
        compare(QStringLiteral("grid after the agent box: ") + agent, Shows::FirstPage, bookingGridOf({}, agent), wholeBookings({}, agent));
        compare(QStringLiteral("grid after the agent box: no such agent"), Shows::FirstPage, bookingGridOf({}, QStringLiteral("NO SUCH AGENT")),
                wholeBookings({}, QStringLiteral("NO SUCH AGENT")));
        compare(QStringLiteral("grid after the company box: a quarter"), Shows::FirstPage, bookingGridOf(QStringLiteral("HIJAZ"), {}),
                wholeBookings(QStringLiteral("HIJAZ"), {}));
        const QString arrival = QStringLiteral("15/06/2026");
        compare(QStringLiteral("arrival grid: one day"), Shows::FirstPage,
                [&] { return shown(bookingGrid, [&] { bookingGrid.setPager(bookings.arrivalGrid(bookingGrid.fields(), arrival)); }); },
                [&] {
                    return fetchWhole(db, QStringLiteral("SELECT %1 FROM SpecialTransport WHERE ArrivalDate = ? ORDER BY VDate, SrNo").arg(columns),
                                      {DateText::toSql(DateText::fromDmy(arrival))});
                });
        compare(QStringLiteral("arrival grid: no date, every booking"), Shows::FirstPage,
                [&] { return shown(bookingGrid, [&] { bookingGrid.setPager(bookings.arrivalGrid(bookingGrid.fields(), all)); }); },
                [&] { return fetchWhole(db, QStringLiteral("SELECT %1 FROM SpecialTransport ORDER BY VDate, SrNo").arg(columns)); });

        // Scrolling: the first 51 pages of the unfiltered grid, per page.
        const double scroll = median([&] {
                                  bookingGrid.setPager(bookings.bookingGrid(bookingGrid.fields(), {}, {}, all));
                                  for (int page = 0; page < 50; ++page)
                                      bookingGrid.fetchMore({});
                              })
            / 51;
        std::printf("%-48s %9.2f ms per page (10,200 rows read)\n", "scrolling the booking grid", scroll);

        // The look-up beside the whole tariff read and the row picked by the same rule in the program.
        const QString type = db.scalar(QStringLiteral("SELECT MIN(Type) FROM tblTransportTariff")).toString();
        const QString sector = db.scalar(QStringLiteral("SELECT MIN(Sector) FROM tblTransportTariff")).toString();
        compare(QStringLiteral("sale look-up on leaving the route"), Shows::All,
                [&] { return QStringList{tariff.saleFor(tariff.tariffPartyOf(agent), sector, type, arrival)->toString()}; },
                [&] {
                    QSqlQuery q = db.exec(QStringLiteral("SELECT PartyName, Sector, Type, DateFrom, DateTo, RecordNo, Sale FROM tblTransportTariff"));
                    const QDate day = DateText::fromDmy(arrival);
                    std::tuple<QDate, qint64, Money> best;
                    while (q.next()) {
                        const QDate from = DateText::fromSql(q.value(3)), to = DateText::fromSql(q.value(4));
                        const std::tuple<QDate, qint64, Money> row{from, q.value(5).toLongLong(), Money::fromDb(q.value(6))};
                        if (q.value(0).toString().isEmpty() && q.value(1).toString() == sector && q.value(2).toString() == type && from <= day
                            && day <= to && row > best)
                            best = row;
                    }
                    return QStringList{std::get<2>(best).toString()};
                });

        const auto listColumns = {"VehicleNo", "Driver", "DummyName", "ReceivedBy", "PaymentType"};
        compare(QStringLiteral("booking lists: 5 drop-downs of values used"), Shows::All,
                [&] {
                    QStringList values;
                    for (int l = 0; l < 5; ++l)
                        values << bookings.list(BookingBook::List(l));
                    return values;
                },
                [&] {
                    QStringList values;
                    for (const char *column : listColumns) {
                        QStringList list = fetchWhole(db, QStringLiteral("SELECT DISTINCT %1 FROM tblSpecialTransport").arg(QLatin1String(column)));
                        std::sort(list.begin(), list.end());
                        values << list;
                    }
                    return values;
                });

        const QString tripSql = QStringLiteral("SELECT %1 FROM tblSharingTransport WHERE %2 ORDER BY VDate, SrNo")
                                    .arg(tripGrid.fields().join(QStringLiteral(", ")), db.likeContainsSql(QStringLiteral("PartyName")));
        compare(QStringLiteral("trip window opens: number and grid page 1"), Shows::FirstPage,
                [&] {
                    trips.nextVoucherNo();
                    return shown(tripGrid, [&] { tripGrid.setPager(trips.grid(tripGrid.fields(), {}, all)); });
                },
                [&] { return fetchWhole(db, tripSql, {Database::containsPattern({})}); });
        compare(QStringLiteral("trip grid after the agent box"), Shows::FirstPage,
                [&] { return shown(tripGrid, [&] { tripGrid.setPager(trips.grid(tripGrid.fields(), agent, all)); }); },
                [&] { return fetchWhole(db, tripSql, {Database::containsPattern(agent)}); });

        // Saving a booking and what the window reloads after it: the grid of the agent and four lists.
        const std::optional<Booking> sample = bookings.load(db.scalar(QStringLiteral("SELECT MAX(SrNo) FROM tblSpecialTransport")).toLongLong());
        Booking b = *sample;
        b.vDate = QStringLiteral("30/12/2026");
        b.partyName = agent;
        const double save = median([&] {
            bookings.save(b, QStringLiteral("BENCH"), QDate(2026, 12, 30));
            bookingGrid.setPager(bookings.bookingGrid(bookingGrid.fields(), b.companyName, agent, b.vDate));
            for (int l = 1; l < 5; ++l)
                bookings.list(BookingBook::List(l));
        });
        std::printf("%-48s %9.2f ms\n", "save a booking, reload its grid and lists", save);
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        status = 1;
    }
    return status;
}
