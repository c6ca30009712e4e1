#pragma once

#include "reports/ReportTemplate.h"

#include <QVariant>
#include <QVector>
#include <functional>

class ReportDocument;

// A report as a table of cells, line by line as it prints (title lines, column headings, group lines,
// rows, subtotals, totals), for the file formats that hold cells rather than pages.
namespace ReportTable {
struct Cell
{
    QVariant value;                      // QString, QDate or qint64 (ten-thousandths for money)
    CellFormat format = CellFormat::Text;
    bool bold = false;
};
using Line = QVector<Cell>;
// Calls `line` for each line in order; the widest line has as many cells as the widest section.
void forEachLine(const ReportDocument &document, const std::function<void(const Line &)> &line);
} // namespace ReportTable
