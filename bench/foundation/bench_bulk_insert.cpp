// Why demo data is generated set-based: the same voucher lines written one statement per row
// (autocommitted, then in one transaction) and by one INSERT ... SELECT over a number series.
//   bench_bulk_insert [ROWS]            SQLite in a temporary folder
//   bench_bulk_insert ROWS HOST PORT USER   and PostgreSQL on that server as well
#include "foundation/Database.h"
#include "foundation/DatabaseCreator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Both contenders write the same columns, so the rows they produce are identical apart from how
// they are written.
const QString Columns = QStringLiteral("VoucherType, VoucherNo, VDate, PartyCode, PartyName, PartyDR, PartyCR, PartyBalance, "
                                       "PartyDesc, UserName, EntryDate");

void perRow(Database &db, qint64 rows)
{
    // Row n gets voucher number n and n × 10000 as both DR and balance, so row 3 holds 30000.
    const QString sql = QStringLiteral("INSERT INTO tblPartyBalance (%1) VALUES ('JV', ?, '2026-01-01', '12-10-001', 'A', ?, 0, ?, '', '', '2026-01-01')").arg(Columns);
    // Each exec is bound and run on its own. Outside transact each row commits by itself.
    for (qint64 n = 1; n <= rows; ++n)
        db.exec(sql, {n, n * 10000, n * 10000});
}

void setBased(Database &db, qint64 rows)
{
    // This select list gives the same values perRow binds, taking n from the number series.
    const QString select = QStringLiteral("'JV', n, '2026-01-01', '12-10-001', 'A', n * 10000, 0, n * 10000, '', '', '2026-01-01'");
    // SQLite counts 1 to rows with a recursive CTE, PostgreSQL with generate_series. The CAST
    // gives the bound parameter a BIGINT type.
    if (db.isSqlite())
        db.exec(QStringLiteral("WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < ?) "
                               "INSERT INTO tblPartyBalance (%1) SELECT %2 FROM seq").arg(Columns, select), {rows});
    else
        db.exec(QStringLiteral("INSERT INTO tblPartyBalance (%1) SELECT %2 FROM generate_series(1, CAST(? AS BIGINT)) AS s(n)")
                    .arg(Columns, select), {rows});
}

void measure(QTextStream &out, const QString &label, Database &db, qint64 rows, const std::function<void()> &work)
{
    // The table is emptied before each contender so every count starts from zero rows. The delete
    // is not timed.
    db.exec(QStringLiteral("DELETE FROM tblPartyBalance"));
    QElapsedTimer timer;
    timer.start();
    work();
    const double s = timer.nsecsElapsed() / 1e9;
    // The label is left-aligned in 34 characters. Rows per second is truncated, e.g. 100000 rows
    // in 0.25 s gives 400000.
    out << QStringLiteral("  %1 %2 rows in %3 s = %4 rows/s\n").arg(label, -34).arg(rows).arg(s, 0, 'f', 3).arg(qint64(rows / s));
    out.flush();
}

void run(QTextStream &out, const ConnectionParams &params, qint64 rows)
{
    Database db(params, Database::Open::Create);
    DatabaseCreator::installSchema(db);
    out << (db.isSqlite() ? "SQLite\n" : "PostgreSQL\n");
    // The autocommitted figure therefore comes from at most 2000 rows, while the other two write
    // the full count.
    const qint64 slowRows = std::min<qint64>(rows, 2000); // autocommit per row is too slow for the full count
    measure(out, QStringLiteral("one autocommitted INSERT per row"), db, slowRows, [&] { perRow(db, slowRows); });
    measure(out, QStringLiteral("one INSERT per row, one transaction"), db, rows, [&] { db.transact([&] { perRow(db, rows); }); });
    measure(out, QStringLiteral("one INSERT ... SELECT (set-based)"), db, rows, [&] { db.transact([&] { setBased(db, rows); }); });
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    // Rows default to 100000. PostgreSQL is measured only when host, port and user all follow the
    // row count.
    const qint64 rows = args.size() > 1 ? args[1].toLongLong() : 100000;
    QTemporaryDir dir;
    ConnectionParams local;
    local.server = dir.path();
    local.database = QStringLiteral("VelmoraBulk");
    try {
        run(out, local, rows);
        if (args.size() > 4) {
            ConnectionParams pg;
            pg.type = ServerType::Offline;
            pg.server = args[2];
            pg.port = args[3].toInt();
            pg.user = args[4];
            pg.database = QStringLiteral("VelmoraBulk%1").arg(QCoreApplication::applicationPid());
            {
                // The maintenance connection closes at the end of the block, before run opens the
                // new database.
                Database maintenance(pg, Database::Open::Maintenance);
                maintenance.execUtility(QStringLiteral("CREATE DATABASE \"%1\"").arg(pg.database));
            }
            run(out, pg, rows);
            Database maintenance(pg, Database::Open::Maintenance);
            // FORCE ends any sessions still on the database so the drop does not wait for them.
            maintenance.execUtility(QStringLiteral("DROP DATABASE \"%1\" WITH (FORCE)").arg(pg.database));
        }
    } catch (const DbError &e) {
        // A DbError from either backend prints its message and exits with status 1.
        out << "failed: " << e.message() << Qt::endl;
        return 1;
    }
    return 0;
}
