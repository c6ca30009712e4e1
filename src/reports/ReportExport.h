#pragma once

#include <QString>

class ReportDocument;

// A report written to a file, with the rows, group lines and totals it shows on paper: PDF (the pages as
// printed, A4), CSV (the cells as printed, UTF-8) and XLSX (typed cells: amounts and counts as numbers,
// dates as dates). Throws ReportError when the file cannot be written.
namespace ReportExport {
enum class Format { Pdf, Csv, Xlsx };
// By the file's ending (.pdf, .csv, .xlsx); false for any other.
bool formatOfPath(const QString &path, Format *format);
void write(const ReportDocument &document, const QString &path, Format format);
void writePdf(const ReportDocument &document, const QString &path);
void writeCsv(const ReportDocument &document, const QString &path);
void writeXlsx(const ReportDocument &document, const QString &path);
} // namespace ReportExport
