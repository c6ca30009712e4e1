#pragma once

#include "foundation/KeysetPager.h"
#include "foundation/Money.h"
#include "foundation/Verdict.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class Database;

// A tariff row as the tariff window shows it: the texts of its boxes ("dd/mm/yyyy" dates, the sale as
// plain decimal text). An empty customer (partyName) makes it a row of the general tariff.
struct TariffRow
{
    qint64 recordNo = 0; // the stored row's key; 0 for none
    QString dateFrom, dateTo, sector, type, sale, partyName, status;

    bool operator==(const TariffRow &) const = default;
};

// The transport tariff (tblTransportTariff): keeping its rows, and pricing bookings from it.
class TariffBook
{
public:
    explicit TariffBook(Database &db) : db_(db) {}

    // The number a row saved now would get: the highest record number plus one, 1 on an empty table.
    qint64 nextRecordNo() const;
    QStringList sectors() const;
    QStringList types() const;

    // The checks at the Save and Modify buttons: both dates real dates (the first one first), the sale a
    // number. Tariff dates are not held against the closing date, nor against each other.
    Verdict check(const TariffRow &row) const;
    // Stores the row under the next record number, taken in the same transaction as the insert, so two
    // workstations saving at once get two numbers.
    Verdict save(const TariffRow &row);
    std::optional<TariffRow> load(qint64 recordNo) const;
    // Rewrites the loaded row from `edited`; `loaded` becomes the row as now stored.
    Verdict modify(TariffRow &loaded, const TariffRow &edited);
    Verdict remove(TariffRow &loaded);

    // The grid: rows whose customer contains the text typed (every row when it is empty), by first day,
    // type, sector and record number.
    std::unique_ptr<KeysetPager> grid(const QStringList &fields, const QString &customer) const;

    // Whose rows price an agent's bookings: his own name when he has rows of his own, else the general
    // tariff (an empty name). An agent with rows of his own is never priced from the general tariff.
    QString tariffPartyOf(const QString &agent) const;
    // The vehicle types of that tariff, and the routes of one of its types.
    QStringList vehicleTypes(const QString &tariffParty) const;
    QStringList routes(const QString &tariffParty, const QString &vehicleType) const;
    // The sale price of the route and vehicle type on the arrival date typed, from the rows of
    // `tariffParty` whose period holds that day (both ends included). When periods overlap, the row whose
    // period began last wins, and of rows beginning the same day the one saved last (the highest record
    // number): a season's rate entered over a year's rate applies for the season, and a rate entered
    // again for the same period replaces the earlier one. No row, or no arrival date ("__/__/____"),
    // gives 0; an arrival text that is no date gives nullopt (the price box stays as it is).
    std::optional<Money> saleFor(const QString &tariffParty, const QString &sector, const QString &vehicleType,
                                 const QString &arrivalText) const;

private:
    Database &db_;
};
