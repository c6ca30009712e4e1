#pragma once

#include "reports/ReportTemplate.h"

#include <QString>
#include <QVariant>
#include <functional>

// How report values read on paper and in exported files.
namespace CellText {
// "12,345.50" with `places` decimals (rounded half to even), "-1,200.00" below zero.
QString money(qint64 units, int places);
// "12,345.50 DR" for zero or more, "300.00 CR" below zero.
QString balance(qint64 units, int places);
// A row value in the column's format: dates dd/mm/yyyy, counts plain, a null value empty.
QString format(const QVariant &value, CellFormat format, int places);
// `pattern` with every {Name} replaced by lookup(Name) (unknown names give empty text).
QString expand(const QString &pattern, const std::function<QString(const QString &)> &lookup);
} // namespace CellText
