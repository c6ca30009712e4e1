#pragma once

#include "foundation/KeysetPager.h"
#include "foundation/Verdict.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class Database;

// A special transport booking as the booking window shows it: the texts of its boxes. Dates are
// "dd/mm/yyyy", amounts and counts plain decimal text.
struct Booking
{
    qint64 srNo = 0; // the stored booking's key; 0 for none (txtSrNo)
    QString voucherNo, vDate, companyName, partyName, dummyName, paxName, flightNo, flightDest, arrivalDate, arrivalTime;
    QString vehicleNo, vehicleType, sector, subSector;
    QString sale, quantity, hajjTerminal, discount, amount;
    QString destFrom, destTo, driver, receivedBy, paymentType, remarks;
    QString userName, entryDate; // who wrote the booking last and on which day; not edited on screen

    bool operator==(const Booking &) const = default;
};

// Special transport bookings (tblSpecialTransport): the checks at the action buttons, saving, loading,
// modifying and deleting, the lists of values used before, and the two grids. Each write is one
// transaction that checks again what it depends on: the accounts named, the closing date, and for a
// change the booking as it was loaded.
class BookingBook
{
public:
    // The drop-down lists of values used before.
    enum class List { VehicleNo, Driver, DummyName, ReceivedBy, PaymentType };

    explicit BookingBook(Database &db) : db_(db) {}

    QStringList list(List which) const;

    // The checks at the Save and Modify buttons, in this order: the company and the agent are account
    // names (when given), the booking date is a real date open for entry, the arrival date a real date,
    // and the price boxes hold numbers (the quantity a whole one).
    Verdict check(const Booking &booking, const QDate &openDate) const;

    // Stores a new booking with the amount computed from its terms (whatever the amount box shows).
    Verdict save(const Booking &booking, const QString &userName, const QDate &entryDate);
    std::optional<Booking> load(qint64 srNo) const;
    // Rewrites the loaded booking from `edited`; `loaded` becomes the booking as now stored.
    Verdict modify(Booking &loaded, const Booking &edited, const QString &userName, const QDate &entryDate);
    // Deletes the loaded booking, when the operation number on screen is still its own.
    Verdict remove(Booking &loaded, const QString &voucherNoOnScreen);

    // The booking grid: bookings whose company and agent contain the texts typed, of one booking date
    // when a date is typed ("__/__/____": all dates), by booking date and number. `fields` are the grid's
    // columns of the view SpecialTransport.
    std::unique_ptr<KeysetPager> bookingGrid(const QStringList &fields, const QString &company, const QString &agent,
                                             const QString &dateText) const;
    // The arrival grid: every booking arriving on the date typed, whatever its company and agent (all
    // bookings when the date is empty).
    std::unique_ptr<KeysetPager> arrivalGrid(const QStringList &fields, const QString &arrivalText) const;

private:
    Database &db_;
};
