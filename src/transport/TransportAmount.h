#pragma once

#include "foundation/Money.h"

#include <QString>
#include <optional>

// The numbers of bookings and trips, read from their boxes' texts and computed exactly. An empty box (or
// a lone ".") counts as 0, as it shows once left.
class TransportAmount
{
public:
    // An amount: a plain decimal number, or nullopt.
    static std::optional<Money> money(const QString &text);
    // A quantity or a voucher number: a whole number from 0 to the largest the database column holds
    // ("3" and "3.00" are 3; "2.5", "-1" and "ABC" are not), or nullopt.
    static std::optional<int> whole(const QString &text);

    // Sale × quantity + terminal charge − discount; the charge and the discount count once per booking.
    // nullopt when a text is not a number, the quantity not a whole number, or the result too large.
    static std::optional<Money> booking(const QString &sale, const QString &quantity, const QString &terminal, const QString &discount);
    // Price per passenger × passengers.
    static std::optional<Money> trip(const QString &sale, const QString &quantity);
};
