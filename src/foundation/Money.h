#pragma once

#include <QString>
#include <QVariant>
#include <compare>
#include <optional>

// An exact amount of money, held as a whole number of ten-thousandths. Every amount the program stores,
// adds or shows passes through this type, so a balance that nets to zero is exactly zero.
class Money
{
public:
    static constexpr qint64 Scale = 10000;
    static constexpr int MaxPlaces = 4;
    // The largest amount parse() accepts: 14 whole digits, so every sum of a book fits in 64 bits.
    static constexpr int MaxWholeDigits = 14;
    static constexpr qint64 MaxUnits = 999999999999999999LL; // 99999999999999.9999

    constexpr Money() = default;
    static constexpr Money fromUnits(qint64 tenThousandths) { Money m; m.units_ = tenThousandths; return m; }
    static constexpr Money fromWhole(qint64 whole) { return fromUnits(whole * Scale); }

    // Plain decimal text: optional sign, ASCII digits, optional "." and digits ("12.5", "-3", ".5", "7.").
    // Digits beyond the fourth decimal place are rounded half to even. Anything else, or more than 14
    // whole digits, gives nullopt; whatever it accepts, toString() gives text that parses to the same.
    static std::optional<Money> parse(const QString &text);
    // Reads a database value: integers, integer text (PostgreSQL numeric sums) and null (zero).
    static Money fromDb(const QVariant &value);

    constexpr qint64 units() const { return units_; }
    qint64 toDb() const { return units_; }

    // Rounded to `places` decimal places (0 to 4), halves to the even neighbour.
    Money rounded(int places) const;
    // Shortest plain decimal text: no separators, no trailing zeros ("12.5", "-0.25", "100").
    QString toString() const;
    // A signed balance as the book shows it: "300 DR" for zero or more, "100 CR" for less than zero.
    QString balanceText() const;
    QString balanceText(int places) const { return rounded(places).balanceText(); }

    constexpr bool isZero() const { return units_ == 0; }
    constexpr bool isNegative() const { return units_ < 0; }
    constexpr Money abs() const { return fromUnits(units_ < 0 ? -units_ : units_); }

    constexpr Money operator-() const { return fromUnits(-units_); }
    constexpr Money operator+(Money o) const { return fromUnits(units_ + o.units_); }
    constexpr Money operator-(Money o) const { return fromUnits(units_ - o.units_); }
    constexpr Money operator*(qint64 count) const { return fromUnits(units_ * count); }
    Money &operator+=(Money o) { units_ += o.units_; return *this; }
    Money &operator-=(Money o) { units_ -= o.units_; return *this; }
    constexpr auto operator<=>(const Money &) const = default;

private:
    qint64 units_ = 0;
};

Q_DECLARE_METATYPE(Money)
