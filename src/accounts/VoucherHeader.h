#pragma once

#include "foundation/Money.h"

#include <QDate>
#include <QString>

// What identifies a posted voucher, and what every line of it carries: type, number and date.
struct VoucherHeader
{
    QString type;
    int number = 0;
    QDate date;

    bool operator==(const VoucherHeader &) const = default;
};

// The side of a voucher line.
enum class Side { Debit, Credit };

// The sums of the voucher's lines.
struct VoucherTotals
{
    bool any = false; // false when the voucher has no line at all
    Money debit;
    Money credit;
};

// One line of the voucher being entered or modified.
struct VoucherLine
{
    qint64 serial = 0;
    VoucherHeader header;
    QString code;
    QString name;
    QString desc;
    Money debit;
    Money credit;
    QString flag; // INSERT, UPDATE or DELETE
};
