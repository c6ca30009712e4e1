// The booking and trip windows' reads on a large office database, each beside the same result fetched
// whole (what a grid bound to a client-side cursor does).
//
//   bench_transport sqlite|postgres [scale]
//
// Scale 1000 gives 300,000 bookings and 100,000 trips. PostgreSQL is the server named by
// VELMORA_TEST_PGHOST, VELMORA_TEST_PGPORT and VELMORA_TEST_PGUSER; the database is created for the run
// and dropped after it.
#include "foundation/Database.h"
#include "foundation/DatabaseCreator.h"
#include "foundation/DateText.h"
#include "foundation/DemoData.h"
#include "foundation/DistinctValues.h"
#include "transport/BookingBook.h"
#include "transport/BookingGridModel.h"
#include "transport/TariffBook.h"
#include "transport/TripBook.h"
#include "transport/TripGridModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int Runs = 15;

// The median of a few runs after a warm one, in milliseconds.
double median(const std::function<void()> &work)
{
    work();
    QList<double> times;
    for (int i = 0; i < Runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times << timer.nsecsElapsed() / 1e6;
    }
    std::sort(times.begin(), times.end());
    return times.at(Runs / 2);
}

// A statement read to its end, every column of every row, as a grid bound to the whole result holds it.
qint64 fetchWhole(Database &db, const QString &sql, const QVariantList &values = {})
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
    return rows.size();
}

// The figure as built beside the same result read whole; `whole` answers the number of rows it read.
void compare(const QString &what, const std::function<void()> &asBuilt, const std::function<qint64()> &whole)
{
    const double built = median(asBuilt);
    qint64 rows = 0;
    const double all = median([&] { rows = whole(); });
    std::printf("%-48s %9.2f ms   whole result (%7lld rows) %9.2f ms   x%.0f\n", qPrintable(what), built, static_cast<long long>(rows), all,
                all / built);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString backend = args.value(1, QStringLiteral("sqlite"));
    const int scale = args.value(2, QStringLiteral("1000")).toInt();

    QTemporaryDir dir;
    NewDatabase request;
    if (backend == QLatin1String("sqlite")) {
        request.params.type = ServerType::Local;
        request.params.server = dir.path();
    } else {
        request.params.type = ServerType::Offline;
        request.params.server = qEnvironmentVariable("VELMORA_TEST_PGHOST");
        request.params.port = qEnvironmentVariableIntValue("VELMORA_TEST_PGPORT");
        request.params.user = qEnvironmentVariable("VELMORA_TEST_PGUSER");
    }
    request.params.database = QStringLiteral("VelmoraBenchTransport%1").arg(QCoreApplication::applicationPid());
    request.adminName = QStringLiteral("ADMIN");
    request.adminPassword = QStringLiteral("bench");
    DemoData::Counts counts;
    request.thenFill = [&](Database &db) { counts = DemoData(db).fill(scale); };
    QElapsedTimer creation;
    creation.start();
    DatabaseCreator::create(request);
    std::printf("%s, demo data scale %d: %lld bookings, %lld trips, made in %.1f s\n", qPrintable(backend), scale,
                static_cast<long long>(counts.bookings), static_cast<long long>(counts.sharingTrips), creation.elapsed() / 1000.0);

    int status = 0;
    try {
        Database db(request.params);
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
        // An agent in the middle of the chart, whose name no other agent's name contains.
        const QString agent = db.scalar(QStringLiteral("SELECT PartyName FROM tblPartyInfo WHERE PartyCode = '12-10-500'")).toString();

        std::printf("\n%-48s %12s   %42s\n", "", "as built", "the same statement, its result read whole");
        const auto bookingGridOf = [&](const QString &company, const QString &agentText) {
            return [&, company, agentText] { bookingGrid.setPager(bookings.bookingGrid(bookingGrid.fields(), company, agentText, all)); };
        };
        const auto wholeBookings = [&](const QString &company, const QString &agentText) {
            return [&, company, agentText] {
                return fetchWhole(db, bookingSql, {Database::containsPattern(company), Database::containsPattern(agentText)});
            };
        };
        compare(QStringLiteral("booking window opens: grid page 1"), bookingGridOf({}, {}), wholeBookings({}, {}));
        compare(QStringLiteral("grid after the agent box: ") + agent, bookingGridOf({}, agent), wholeBookings({}, agent));
        compare(QStringLiteral("grid after the agent box: no such agent"), bookingGridOf({}, QStringLiteral("NO SUCH AGENT")),
                wholeBookings({}, QStringLiteral("NO SUCH AGENT")));
        compare(QStringLiteral("grid after the company box: a quarter"), bookingGridOf(QStringLiteral("HIJAZ"), {}),
                wholeBookings(QStringLiteral("HIJAZ"), {}));
        const QString arrival = QStringLiteral("15/06/2026");
        compare(QStringLiteral("arrival grid: one day"), [&] { bookingGrid.setPager(bookings.arrivalGrid(bookingGrid.fields(), arrival)); },
                [&] {
                    return fetchWhole(db, QStringLiteral("SELECT %1 FROM SpecialTransport WHERE ArrivalDate = ? ORDER BY VDate, SrNo").arg(columns),
                                      {DateText::toSql(DateText::fromDmy(arrival))});
                });
        compare(QStringLiteral("arrival grid: no date, every booking"),
                [&] { bookingGrid.setPager(bookings.arrivalGrid(bookingGrid.fields(), all)); },
                [&] { return fetchWhole(db, QStringLiteral("SELECT %1 FROM SpecialTransport ORDER BY VDate, SrNo").arg(columns)); });

        // Scrolling: the first 51 pages of the unfiltered grid, per page.
        const double scroll = median([&] {
                                  bookingGrid.setPager(bookings.bookingGrid(bookingGrid.fields(), {}, {}, all));
                                  for (int page = 0; page < 50; ++page)
                                      bookingGrid.fetchMore({});
                              })
            / 51;
        std::printf("%-48s %9.2f ms per page (10,200 rows read)\n", "scrolling the booking grid", scroll);

        const QString type = db.scalar(QStringLiteral("SELECT MIN(Type) FROM tblTransportTariff")).toString();
        const QString sector = db.scalar(QStringLiteral("SELECT MIN(Sector) FROM tblTransportTariff")).toString();
        compare(QStringLiteral("sale look-up on leaving the route"), [&] { tariff.saleFor(tariff.tariffPartyOf(agent), sector, type, arrival); },
                [&] { return fetchWhole(db, QStringLiteral("SELECT * FROM tblTransportTariff")); });

        compare(QStringLiteral("booking lists: 5 drop-downs of values used"),
                [&] {
                    for (int l = 0; l < 5; ++l)
                        bookings.list(BookingBook::List(l));
                },
                [&] {
                    qint64 rows = 0;
                    for (const char *column : {"VehicleNo", "Driver", "DummyName", "ReceivedBy", "PaymentType"})
                        rows += fetchWhole(db, QStringLiteral("SELECT DISTINCT %1 FROM tblSpecialTransport ORDER BY %1").arg(QLatin1String(column)));
                    return rows;
                });

        const QString tripSql = QStringLiteral("SELECT %1 FROM tblSharingTransport WHERE %2 ORDER BY VDate, SrNo")
                                    .arg(tripGrid.fields().join(QStringLiteral(", ")), db.likeContainsSql(QStringLiteral("PartyName")));
        compare(QStringLiteral("trip window opens: number and grid page 1"),
                [&] {
                    trips.nextVoucherNo();
                    tripGrid.setPager(trips.grid(tripGrid.fields(), {}, all));
                },
                [&] { return fetchWhole(db, tripSql, {Database::containsPattern({})}); });
        compare(QStringLiteral("trip grid after the agent box"), [&] { tripGrid.setPager(trips.grid(tripGrid.fields(), agent, all)); },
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
    if (backend != QLatin1String("sqlite")) {
        Database maintenance(request.params, Database::Open::Maintenance);
        maintenance.runScript(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE);\n").arg(request.params.database));
    }
    return status;
}
