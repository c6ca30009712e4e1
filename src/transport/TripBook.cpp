/*
 * Keeps sharing transport trips. Writes go through one shared RowTable, and the check is handed to
 * it as a lambda that receives the open date. What is stored is a stamped copy, with the amount
 * recomputed and the user and entry day set, while the checks run on the trip as typed. Deleting
 * also requires the voucher number on screen to match the loaded trip. The grid filters by agent
 * text and, optionally, by one day.
 */
#include "transport/TripBook.h"

#include "foundation/DateChecks.h"
#include "foundation/DateText.h"
#include "foundation/DistinctValues.h"
#include "foundation/KeysetPager.h"
#include "foundation/Lookups.h"
#include "foundation/RowTable.h"
#include "transport/TransportAmount.h"

namespace {

const QString Table = QStringLiteral("tblSharingTransport");
// Shared by check() and remove(), so both refuse a bad voucher number with the same words.
const QString VoucherNotWhole = QStringLiteral("Voucher # is not a whole number, please enter proper voucher #");

const RowTable<SharingTrip> &table()
{
    using K = CellKind;
    // Built once and shared by every method; SrNo is the key read from SharingTrip::srNo, and the
    // last argument pairs the vDate field with the mskDate box.
    static const RowTable<SharingTrip> t(Table, QStringLiteral("trip"), QStringLiteral("SrNo"), &SharingTrip::srNo,
                                         {{QStringLiteral("VoucherNo"), K::Count, &SharingTrip::voucherNo},
                                          {QStringLiteral("VDate"), K::Date, &SharingTrip::vDate},
                                          {QStringLiteral("PartyName"), K::Text, &SharingTrip::partyName},
                                          {QStringLiteral("VehicleNo"), K::Text, &SharingTrip::vehicleNo},
                                          {QStringLiteral("VehicleType"), K::Text, &SharingTrip::vehicleType},
                                          {QStringLiteral("Sector"), K::Text, &SharingTrip::sector},
                                          {QStringLiteral("Sale"), K::Money, &SharingTrip::sale},
                                          {QStringLiteral("Quantity"), K::Count, &SharingTrip::quantity},
                                          {QStringLiteral("Amount"), K::Money, &SharingTrip::amount},
                                          {QStringLiteral("Driver"), K::Text, &SharingTrip::driver},
                                          {QStringLiteral("Responsible"), K::Text, &SharingTrip::responsible},
                                          {QStringLiteral("Remarks"), K::Text, &SharingTrip::remarks},
                                          {QStringLiteral("UserName"), K::Text, &SharingTrip::userName},
                                          {QStringLiteral("EntryDate"), K::Date, &SharingTrip::entryDate}},
                                         true, {&SharingTrip::vDate, QStringLiteral("mskDate")});
    return t;
}

SharingTrip stamped(SharingTrip t, const QString &userName, const QDate &entryDate)
{
    // The amount is always recomputed from sale and quantity. Inputs that give no amount store 0
    // here, and check() refuses those same inputs.
    t.amount = TransportAmount::trip(t.sale, t.quantity).value_or(Money()).toString();
    t.userName = userName;
    t.entryDate = DateText::toDmy(entryDate);
    return t;
}

// A voucher number is written as a number: an empty box is no number here, unlike a price box.
std::optional<int> voucherNumber(const QString &text)
{
    return text.trimmed().isEmpty() ? std::nullopt : TransportAmount::whole(text);
}

} // namespace

qint64 TripBook::nextVoucherNo() const
{
    return db_.scalar(QStringLiteral("SELECT MAX(VoucherNo) FROM tblSharingTransport")).toLongLong() + 1;
}

QStringList TripBook::list(List which) const
{
    // Ordered as the List enum, which int(which) indexes: List::Driver is 3 and reads the Driver
    // column, so reordering one list without the other reads the wrong column.
    static const QStringList columns{QStringLiteral("VehicleNo"), QStringLiteral("Sector"), QStringLiteral("VehicleType"),
                                     QStringLiteral("Driver"), QStringLiteral("Responsible")};
    return IndexedDistinctValues(db_, Table, columns.at(int(which)));
}

Verdict TripBook::check(const SharingTrip &t, const QDate &openDate) const
{
    // An empty agent skips the lookup, so a trip may be saved without one.
    if (!t.partyName.isEmpty() && !PartyNameExists(db_, t.partyName))
        return Verdict::refused(QStringLiteral("Agent Name not found, Please select valid Agent Name."), QStringLiteral("cmbPartyName"));
    if (const auto d = CheckEntryDate(t.vDate, openDate); !d)
        return Verdict::refused(d.message, QStringLiteral("mskDate"));
    if (!voucherNumber(t.voucherNo))
        return Verdict::refused(VoucherNotWhole, QStringLiteral("txtVoucherNo"));
    if (!TransportAmount::money(t.sale))
        return Verdict::refused(QStringLiteral("Sale price is not a number, please enter proper sale price"), QStringLiteral("txtSale"));
    if (!TransportAmount::whole(t.quantity))
        return Verdict::refused(QStringLiteral("Quantity is not a whole number, please enter proper quantity"), QStringLiteral("txtQuantity"));
    // Sale and quantity have already passed, so a nullopt here can only come from the product
    // overflowing.
    if (!TransportAmount::trip(t.sale, t.quantity))
        return Verdict::refused(QStringLiteral("Amount is too large, please check sale price and quantity"), QStringLiteral("txtQuantity"));
    return Verdict::passed();
}

Verdict TripBook::save(const SharingTrip &trip, const QString &userName, const QDate &entryDate)
{
    // The lambda checks the trip as typed, with the open date supplied by RowTable::save, while
    // the stamped copy carrying user, entry day and amount is what gets written.
    return table().save(db_, stamped(trip, userName, entryDate), [&](const QDate &openDate) { return check(trip, openDate); },
                        {true, QStringLiteral("Sharing Transport has saved successfully"), QStringLiteral("txtVoucherNo")});
}

std::optional<SharingTrip> TripBook::load(qint64 srNo) const
{
    return table().read(db_, srNo);
}

Verdict TripBook::modify(SharingTrip &loaded, const SharingTrip &edited, const QString &userName, const QDate &entryDate)
{
    // Same pairing as save(): the edited trip is checked and its stamped copy is written.
    return table().modify(db_, loaded, stamped(edited, userName, entryDate), [&](const QDate &openDate) { return check(edited, openDate); },
                          {true, QStringLiteral("Sharing Transport has modified successfully"), QStringLiteral("txtVoucherNo")});
}

Verdict TripBook::remove(SharingTrip &loaded, const QString &voucherNoOnScreen)
{
    // With no trip loaded (srNo 0), the voucher comparison is skipped and the call goes straight
    // to table().remove.
    if (loaded.srNo > 0) {
        // Deleting keys on the voucher number on screen as well as on the loaded trip.
        const std::optional<int> number = voucherNumber(voucherNoOnScreen);
        if (!number)
            return Verdict::refused(VoucherNotWhole, QStringLiteral("txtVoucherNo"));
        // Compared as canonical number text, so "7.00" or " 7" on screen matches a loaded "7"; "8"
        // does not match, and nothing is deleted.
        if (QString::number(*number) != loaded.voucherNo)
            return Verdict::refused(QStringLiteral("The voucher # on screen is not that of the loaded trip, nothing was deleted"),
                                    QStringLiteral("txtVoucherNo"));
    }
    return table().remove(db_, loaded, {true, QStringLiteral("Sharing Transport has deleted successfully"), QStringLiteral("txtVoucherNo")});
}

std::unique_ptr<KeysetPager> TripBook::grid(const QStringList &fields, const QString &agent, const QString &dateText) const
{
    // SrNo closes the sort key, so keyset paging resumes without skipping trips of the same date.
    KeysetPager::Query q{Table, fields, {QStringLiteral("VDate"), QStringLiteral("SrNo")}, {}, {}, {}, {}};
    const bool oneDay = dateText != QLatin1String(DateText::EmptyMask);
    if (oneDay) {
        q.conditions << QStringLiteral("VDate = ?");
        // The typed dd/mm/yyyy text is converted to the SQL date value before it is bound.
        q.values << DateText::toSql(DateText::fromDmy(dateText));
    }
    // The agent filter is added in every case; its last argument is true only when no date narrows
    // the query.
    KeysetPager::addContains(db_, q, Table, {{QStringLiteral("PartyName"), agent}}, !oneDay);
    return std::make_unique<KeysetPager>(db_, q);
}
