/*
 * Stores special transport bookings in tblSpecialTransport through one RowTable that ties each
 * column to a Booking field and gives each column a kind. Writes first pass the booking through
 * stamped, which recomputes the amount and sets the writer and the entry date. The result then
 * goes to RowTable save, modify or remove, with check passed as a callback that takes the open
 * date. Grids are KeysetPagers over the view SpecialTransport, ordered by VDate and then SrNo.
 * list() returns the distinct values of one of five columns.
 */
#include "transport/BookingBook.h"

#include "foundation/DateChecks.h"
#include "foundation/DateText.h"
#include "foundation/DistinctValues.h"
#include "foundation/KeysetPager.h"
#include "foundation/Lookups.h"
#include "foundation/RowTable.h"
#include "transport/TransportAmount.h"

namespace {

// The stored table name, used by the RowTable, list() and addContains. The grids read the view
// SpecialTransport instead.
const QString Table = QStringLiteral("tblSpecialTransport");

// A function-local static, built once on the first call and then shared by save, load, modify and
// remove.
const RowTable<Booking> &table()
{
    using K = CellKind;
    // SrNo is the key column and maps to Booking::srNo. The trailing pair links vDate with
    // mskDate, the same box that check names when it refuses a booking date.
    static const RowTable<Booking> t(Table, QStringLiteral("booking"), QStringLiteral("SrNo"), &Booking::srNo,
                                     {{QStringLiteral("VoucherNo"), K::Text, &Booking::voucherNo},
                                      {QStringLiteral("VDate"), K::Date, &Booking::vDate},
                                      {QStringLiteral("CompanyName"), K::Text, &Booking::companyName},
                                      {QStringLiteral("PartyName"), K::Text, &Booking::partyName},
                                      {QStringLiteral("DummyName"), K::Text, &Booking::dummyName},
                                      {QStringLiteral("PaxName"), K::Text, &Booking::paxName},
                                      {QStringLiteral("FlightNo"), K::Text, &Booking::flightNo},
                                      {QStringLiteral("FlightDest"), K::Text, &Booking::flightDest},
                                      {QStringLiteral("ArrivalDate"), K::Date, &Booking::arrivalDate},
                                      {QStringLiteral("ArrivalTime"), K::Text, &Booking::arrivalTime},
                                      {QStringLiteral("VehicleNo"), K::Text, &Booking::vehicleNo},
                                      {QStringLiteral("VehicleType"), K::Text, &Booking::vehicleType},
                                      {QStringLiteral("Sector"), K::Text, &Booking::sector},
                                      {QStringLiteral("SubSector"), K::Text, &Booking::subSector},
                                      {QStringLiteral("Sale"), K::Money, &Booking::sale},
                                      {QStringLiteral("Quantity"), K::Count, &Booking::quantity},
                                      {QStringLiteral("HajjTerminal"), K::Money, &Booking::hajjTerminal},
                                      {QStringLiteral("Discount"), K::Money, &Booking::discount},
                                      {QStringLiteral("Amount"), K::Money, &Booking::amount},
                                      {QStringLiteral("DestFrom"), K::Text, &Booking::destFrom},
                                      {QStringLiteral("DestTo"), K::Text, &Booking::destTo},
                                      {QStringLiteral("Driver"), K::Text, &Booking::driver},
                                      {QStringLiteral("ReceivedBy"), K::Text, &Booking::receivedBy},
                                      {QStringLiteral("PaymentType"), K::Text, &Booking::paymentType},
                                      {QStringLiteral("Remarks"), K::Text, &Booking::remarks},
                                      {QStringLiteral("UserName"), K::Text, &Booking::userName},
                                      {QStringLiteral("EntryDate"), K::Date, &Booking::entryDate}},
                                     true, {&Booking::vDate, QStringLiteral("mskDate")});
    return t;
}

// The booking as it is written: the amount computed from its terms, and who writes it on which day.
Booking stamped(Booking b, const QString &userName, const QDate &entryDate)
{
    // When the terms give no amount, the stored text becomes that of Money(). check refuses this
    // same case with "Amount is too large".
    b.amount = TransportAmount::booking(b.sale, b.quantity, b.hajjTerminal, b.discount).value_or(Money()).toString();
    b.userName = userName;
    // The entry date is stored as dd/mm/yyyy text, like the other date fields of Booking.
    b.entryDate = DateText::toDmy(entryDate);
    return b;
}

} // namespace

QStringList BookingBook::list(List which) const
{
    // The order must follow the List enum. For example, List::Driver is 1, so it selects "Driver".
    // A new List value needs its column at the same position here.
    static const QStringList columns{QStringLiteral("VehicleNo"), QStringLiteral("Driver"), QStringLiteral("DummyName"),
                                     QStringLiteral("ReceivedBy"), QStringLiteral("PaymentType")};
    return IndexedDistinctValues(db_, Table, columns.at(int(which)));
}

Verdict BookingBook::check(const Booking &b, const QDate &openDate) const
{
    // An empty company or agent is allowed. A non-empty one must be an existing party name.
    if (!b.companyName.isEmpty() && !PartyNameExists(db_, b.companyName))
        return Verdict::refused(QStringLiteral("Company Name not found, Please select valid Company Name."), QStringLiteral("cmbCompanyName"));
    if (!b.partyName.isEmpty() && !PartyNameExists(db_, b.partyName))
        return Verdict::refused(QStringLiteral("Party Name not found, Please select valid Party Name."), QStringLiteral("cmbPartyName"));
    // The checks run in a fixed order, and only the first failure is returned, together with the
    // box it concerns. The booking date must also pass CheckEntryDate against openDate.
    if (const auto d = CheckEntryDate(b.vDate, openDate); !d)
        return Verdict::refused(d.message, QStringLiteral("mskDate"));
    if (const auto d = CheckDate(b.arrivalDate); !d)
        return Verdict::refused(d.message, QStringLiteral("mskArrivalDate"));
    // Each price box is tested on its own so the message can name it. Only after that is their
    // combination tested for an amount that is too large, and that refusal points at txtQuantity.
    if (!TransportAmount::money(b.sale))
        return Verdict::refused(QStringLiteral("Sale price is not a number, please enter proper sale price"), QStringLiteral("txtSale"));
    if (!TransportAmount::whole(b.quantity))
        return Verdict::refused(QStringLiteral("Quantity is not a whole number, please enter proper quantity"), QStringLiteral("txtQuantity"));
    if (!TransportAmount::money(b.hajjTerminal))
        return Verdict::refused(QStringLiteral("Terminal charge is not a number, please enter proper terminal charge"),
                                QStringLiteral("txtHajjTerminal"));
    if (!TransportAmount::money(b.discount))
        return Verdict::refused(QStringLiteral("Discount is not a number, please enter proper discount"), QStringLiteral("txtDiscount"));
    if (!TransportAmount::booking(b.sale, b.quantity, b.hajjTerminal, b.discount))
        return Verdict::refused(QStringLiteral("Amount is too large, please check sale price and quantity"), QStringLiteral("txtQuantity"));
    return Verdict::passed();
}

Verdict BookingBook::save(const Booking &booking, const QString &userName, const QDate &entryDate)
{
    // The callback checks the unstamped booking while the stamped copy is written. This gives the
    // same result because check does not read amount, userName or entryDate, the only fields
    // stamped changes.
    return table().save(db_, stamped(booking, userName, entryDate), [&](const QDate &openDate) { return check(booking, openDate); },
                        {true, QStringLiteral("Special Transport has saved successfully"), QStringLiteral("txtVoucherNo")});
}

std::optional<Booking> BookingBook::load(qint64 srNo) const
{
    return table().read(db_, srNo);
}

Verdict BookingBook::modify(Booking &loaded, const Booking &edited, const QString &userName, const QDate &entryDate)
{
    // The edited booking is checked and the stamped copy of it is written. RowTable::modify
    // receives loaded by reference, so it can compare it with the stored row.
    return table().modify(db_, loaded, stamped(edited, userName, entryDate), [&](const QDate &openDate) { return check(edited, openDate); },
                          {true, QStringLiteral("Special Transport has modified successfully"), QStringLiteral("txtVoucherNo")});
}

Verdict BookingBook::remove(Booking &loaded, const QString &voucherNoOnScreen)
{
    // The operation number on screen must still be the loaded booking's: deleting keys on both.
    if (loaded.srNo > 0 && voucherNoOnScreen != loaded.voucherNo)
        return Verdict::refused(QStringLiteral("The operation # on screen is not that of the loaded booking, nothing was deleted"),
                                QStringLiteral("txtVoucherNo"));
    // When srNo is 0, meaning no booking is loaded, the voucher-number test above is skipped and
    // RowTable::remove decides.
    return table().remove(db_, loaded, {true, QStringLiteral("Special Transport has deleted successfully"), QStringLiteral("txtVoucherNo")});
}

std::unique_ptr<KeysetPager> BookingBook::bookingGrid(const QStringList &fields, const QString &company, const QString &agent,
                                                      const QString &dateText) const
{
    // The query reads the view ordered by VDate and then SrNo. It starts with no conditions or
    // values; the ones below are appended in matching order.
    KeysetPager::Query q{QStringLiteral("SpecialTransport"), fields, {QStringLiteral("VDate"), QStringLiteral("SrNo")}, {}, {}, {}, {}};
    // Only an untouched mask ("__/__/____") means all dates. A typed dd/mm/yyyy becomes the
    // condition VDate = ? with the date in SQL form.
    const bool oneDay = dateText != QLatin1String(DateText::EmptyMask);
    if (oneDay) {
        q.conditions << QStringLiteral("VDate = ?");
        q.values << DateText::toSql(DateText::fromDmy(dateText));
    }
    // Both CompanyName and PartyName are given to addContains with the typed texts. The last
    // argument is true only when no booking date narrows the query.
    KeysetPager::addContains(db_, q, Table, {{QStringLiteral("CompanyName"), company}, {QStringLiteral("PartyName"), agent}}, !oneDay);
    return std::make_unique<KeysetPager>(db_, q);
}

std::unique_ptr<KeysetPager> BookingBook::arrivalGrid(const QStringList &fields, const QString &arrivalText) const
{
    KeysetPager::Query q{QStringLiteral("SpecialTransport"), fields, {QStringLiteral("VDate"), QStringLiteral("SrNo")}, {}, {}, {}, {}};
    // The company and the agent are never filtered here. Only a typed arrival date narrows the
    // rows.
    if (arrivalText != QLatin1String(DateText::EmptyMask)) {
        q.conditions << QStringLiteral("ArrivalDate = ?");
        q.values << DateText::toSql(DateText::fromDmy(arrivalText));
    }
    return std::make_unique<KeysetPager>(db_, q);
}
