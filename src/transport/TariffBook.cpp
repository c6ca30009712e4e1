/*
 * Keeps the rows of the transport tariff and prices bookings from them. Writes pass check() first
 * and then go through one shared RowTable that maps TariffRow fields to columns. New record
 * numbers are taken inside the insert transaction. Pricing runs in order: tariffPartyOf picks
 * whose rows apply, vehicleTypes and routes fill the choices from those rows, and saleFor reads
 * the price in force on the arrival day.
 */
#include "transport/TariffBook.h"

#include "foundation/DateChecks.h"
#include "foundation/DateText.h"
#include "foundation/DistinctValues.h"
#include "foundation/KeysetPager.h"
#include "foundation/RowTable.h"
#include "transport/TransportAmount.h"

namespace {

const QString Table = QStringLiteral("tblTransportTariff");

const RowTable<TariffRow> &table()
{
    using K = CellKind;
    // Built once on first use and shared by every method; each entry pairs a column with its cell
    // kind and the TariffRow field it reads and writes.
    static const RowTable<TariffRow> t(Table, QStringLiteral("tariff"), QStringLiteral("RecordNo"), &TariffRow::recordNo,
                                       {{QStringLiteral("DateFrom"), K::Date, &TariffRow::dateFrom},
                                        {QStringLiteral("DateTo"), K::Date, &TariffRow::dateTo},
                                        {QStringLiteral("Sector"), K::Text, &TariffRow::sector},
                                        {QStringLiteral("Type"), K::Text, &TariffRow::type},
                                        {QStringLiteral("Sale"), K::Money, &TariffRow::sale},
                                        {QStringLiteral("PartyName"), K::Text, &TariffRow::partyName},
                                        {QStringLiteral("Status"), K::Text, &TariffRow::status}},
                                       false);
    return t;
}

} // namespace

qint64 TariffBook::nextRecordNo() const
{
    return db_.scalar(QStringLiteral("SELECT MAX(RecordNo) FROM tblTransportTariff")).toLongLong() + 1;
}

QStringList TariffBook::sectors() const
{
    return DistinctValues(db_, Table, QStringLiteral("Sector"));
}

QStringList TariffBook::types() const
{
    return DistinctValues(db_, Table, QStringLiteral("Type"));
}

Verdict TariffBook::check(const TariffRow &row) const
{
    // The first failing check wins and names the box to focus, so a bad DateFrom hides a bad
    // DateTo until it is corrected.
    if (const auto d = CheckDate(row.dateFrom); !d)
        return Verdict::refused(d.message, QStringLiteral("mskDateFrom"));
    if (const auto d = CheckDate(row.dateTo); !d)
        return Verdict::refused(d.message, QStringLiteral("mskDateTo"));
    if (!TransportAmount::money(row.sale))
        return Verdict::refused(QStringLiteral("Sale is not a number, please enter proper sale"), QStringLiteral("txtSale"));
    return Verdict::passed();
}

Verdict TariffBook::save(const TariffRow &input)
{
    Verdict verdict = check(input);
    if (!verdict)
        return verdict;
    db_.transact([&] {
        // Numbers are taken one workstation at a time (SQLite's write transaction holds the file already).
        if (db_.isPostgres())
            db_.execUtility(QStringLiteral("LOCK TABLE tblTransportTariff IN SHARE ROW EXCLUSIVE MODE"));
        TariffRow row = input;
        // Read under the table lock and in the same transaction as the insert; without that, two
        // saves could read the same maximum and store one number twice.
        row.recordNo = nextRecordNo();
        table().insert(db_, row);
    });
    return {true, QStringLiteral("Transport Tariff has saved successfully"), QStringLiteral("cmbSector")};
}

std::optional<TariffRow> TariffBook::load(qint64 recordNo) const
{
    return table().read(db_, recordNo);
}

Verdict TariffBook::modify(TariffRow &loaded, const TariffRow &edited)
{
    // The open date handed in is ignored: a tariff row passes or fails on check() alone, whatever
    // day it falls on.
    return table().modify(db_, loaded, edited, [&](const QDate &) { return check(edited); },
                          {true, QStringLiteral("Transport Tariff has modified successfully"), QStringLiteral("cmbSector")});
}

Verdict TariffBook::remove(TariffRow &loaded)
{
    return table().remove(db_, loaded, {true, QStringLiteral("Transport Tariff has deleted successfully"), QStringLiteral("mskDateFrom")});
}

std::unique_ptr<KeysetPager> TariffBook::grid(const QStringList &fields, const QString &customer) const
{
    // RecordNo ends the sort key and makes it unique, so keyset paging resumes after the last row
    // shown without skipping or repeating rows that share date, type and sector.
    KeysetPager::Query q{Table, fields, {QStringLiteral("DateFrom"), QStringLiteral("Type"), QStringLiteral("Sector"), QStringLiteral("RecordNo")},
                         {}, {}, {}, {}};
    if (!customer.isEmpty()) {
        q.conditions << db_.likeContainsSql(QStringLiteral("PartyName"));
        q.values << Database::containsPattern(customer);
    }
    return std::make_unique<KeysetPager>(db_, q);
}

QString TariffBook::tariffPartyOf(const QString &agent) const
{
    // One row with the agent as PartyName is enough to keep his name; otherwise the empty name
    // sends him to the general tariff.
    const bool own = db_.scalar(QStringLiteral("SELECT 1 FROM tblTransportTariff WHERE PartyName = ? LIMIT 1"), {agent}).isValid();
    return own ? agent : QString();
}

QStringList TariffBook::vehicleTypes(const QString &tariffParty) const
{
    return DistinctValues(db_, Table, QStringLiteral("Type"), QStringLiteral("PartyName = ?"), {tariffParty});
}

QStringList TariffBook::routes(const QString &tariffParty, const QString &vehicleType) const
{
    return DistinctValues(db_, Table, QStringLiteral("Sector"), QStringLiteral("PartyName = ? AND Type = ?"), {tariffParty, vehicleType});
}

std::optional<Money> TariffBook::saleFor(const QString &tariffParty, const QString &sector, const QString &vehicleType,
                                         const QString &arrivalText) const
{
    // The blank mask is tested before parsing, so a booking with no arrival date prices at 0
    // instead of being refused.
    if (arrivalText == QLatin1String(DateText::EmptyMask))
        return Money();
    const QDate arrival = DateText::fromDmy(arrivalText);
    if (!arrival.isValid())
        return std::nullopt;
    const QVariant arrivalValue = DateText::toSql(arrival);
    // Example: the party has a year row 01/01–31/12 at 100 and a season row 01/06–31/08 at 150.
    // Arrival 15/07 matches both, and DateFrom DESC puts the season row first, giving 150. Arrival
    // 15/09 matches only the year row and gives 100.
    return Money::fromDb(db_.scalar(QStringLiteral("SELECT Sale FROM tblTransportTariff WHERE PartyName = ? AND Sector = ? AND Type = ? "
                                                   "AND DateFrom <= ? AND DateTo >= ? ORDER BY DateFrom DESC, RecordNo DESC LIMIT 1"),
                                    {tariffParty, sector, vehicleType, arrivalValue, arrivalValue}));
}
