/*
 * Holds the run's single database connection and loads the rounding settings, update stamp and
 * closing date from the database into the session. db() throws DbError until setDatabase() has
 * run, so loadConfig() needs a database first.
 */
#include "foundation/Session.h"

#include "foundation/Database.h"
#include "foundation/DateChecks.h"

#include <stdexcept>

Session::Session() : company(settings.company()), systemDate(QDate::currentDate()) {}

Session::~Session() = default;

Database &Session::db() const
{
    if (!db_)
        throw DbError(QStringLiteral("No database is open"));
    return *db_;
}

void Session::setDatabase(std::unique_ptr<Database> db)
{
    db_ = std::move(db);
}

bool Session::loadConfig()
{
    QSqlQuery query = db().exec(QStringLiteral(
        "SELECT ValueInPoints, DecimalPointsYes, DecimalPointsNo, UpdateStatus FROM tblConfig"));
    // Only the first row of tblConfig is read. With no row, the rounding defaults stay and the
    // stamp becomes "0", which fails the comparison below.
    if (query.next()) {
        rounding.valueInPoints = query.value(0).toString();
        rounding.decimalPointsYes = query.value(1).toInt();
        rounding.decimalPointsNo = query.value(2).toInt();
        updateStatus = query.value(3).toString();
    } else {
        updateStatus = QStringLiteral("0");
    }
    openDate = OpenDateOf(ReadClosingDate(db()));
    // This is a text comparison, which orders equal-length digit stamps correctly; "0" sorts below
    // "20201208".
    return updateStatus >= QLatin1String(RequiredUpdateStamp);
}

int Session::amountPlaces() const
{
    // When the setting is unknown, decimalPointsNo is used; before loading that is 2.
    return rounding.places().value_or(rounding.decimalPointsNo);
}
