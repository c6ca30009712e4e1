#pragma once

#include "foundation/KeysetPager.h"
#include "foundation/Verdict.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class Database;

// A sharing transport trip as the trip window shows it: the texts of its boxes.
struct SharingTrip
{
    qint64 srNo = 0; // the stored trip's key; 0 for none (txtSrNo)
    QString voucherNo, vDate, partyName, vehicleNo, vehicleType, sector, sale, quantity, amount, driver, responsible, remarks;
    QString userName, entryDate; // who wrote the trip last and on which day; not edited on screen

    bool operator==(const SharingTrip &) const = default;
};

// Sharing transport trips (tblSharingTransport): the voucher number proposal, the checks at the action
// buttons, saving, loading, modifying and deleting, the lists of values used before and the trip grid.
class TripBook
{
public:
    enum class List { VehicleNo, Sector, VehicleType, Driver, Responsible };

    explicit TripBook(Database &db) : db_(db) {}

    // The highest voucher number plus one (1 on an empty table). Only proposed: numbers may repeat.
    qint64 nextVoucherNo() const;
    QStringList list(List which) const;

    // The checks at the Save and Modify buttons, in this order: the agent is an account name (when
    // given), the date a real date open for entry, the voucher number a whole number, the sale a number
    // and the quantity a whole number.
    Verdict check(const SharingTrip &trip, const QDate &openDate) const;

    // Stores a new trip with the amount computed from price and passengers (whatever the amount box shows).
    Verdict save(const SharingTrip &trip, const QString &userName, const QDate &entryDate);
    std::optional<SharingTrip> load(qint64 srNo) const;
    // Rewrites the loaded trip from `edited`; `loaded` becomes the trip as now stored.
    Verdict modify(SharingTrip &loaded, const SharingTrip &edited, const QString &userName, const QDate &entryDate);
    // Deletes the loaded trip, when the voucher number on screen is still its own.
    Verdict remove(SharingTrip &loaded, const QString &voucherNoOnScreen);

    // The grid: trips whose agent contains the text typed, of one date when a date is typed
    // ("__/__/____": all dates), by date and number.
    std::unique_ptr<KeysetPager> grid(const QStringList &fields, const QString &agent, const QString &dateText) const;

private:
    Database &db_;
};
