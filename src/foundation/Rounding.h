#pragma once

#include "foundation/Money.h"

#include <QString>
#include <optional>

// The rounding settings of tblConfig: amounts keep DecimalPointsYes places when ValueInPoints is "YES",
// DecimalPointsNo places when it is "NO". Before they are loaded ValueInPoints is empty: nothing rounds.
struct Rounding
{
    QString valueInPoints;
    int decimalPointsYes = 0;
    int decimalPointsNo = 2;

    // The places to round to, or nullopt when the setting is neither "YES" nor "NO".
    std::optional<int> places() const;
    // The number normalisation of an amount box when it is left: "" or "." -> "0"; rounding half to
    // even to the configured places; the shortest plain text. Text that is not a number stays as it is.
    QString normalize(const QString &text) const;
    // An amount rounded as configured (unrounded when the setting is unknown).
    Money apply(Money amount) const;
};
