/*
 * Writes a prepared report to PDF, CSV or XLSX. formatOfPath picks the format from the file suffix
 * and write() dispatches to the matching writer. The PDF is drawn by ReportPainter on an A4
 * QPdfWriter. CSV and XLSX walk ReportTable::forEachLine and render each cell by its CellFormat.
 * Every writer builds its output apart from the target and puts it in place only at the end,
 * raising ReportError through cannotWrite when any step fails.
 */
#include "reports/ReportExport.h"

#include "foundation/DateText.h"
#include "foundation/Money.h"
#include "reports/CellText.h"
#include "reports/ReportDocument.h"
#include "reports/ReportError.h"
#include "reports/ReportPainter.h"
#include "reports/ReportTable.h"

#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QSaveFile>

#include <xlsxwriter.h>

namespace ReportExport {

namespace {

[[noreturn]] void cannotWrite(const QString &path, const QString &why)
{
    // The message names the path and the reason given by the file or the library.
    throw ReportError(QStringLiteral("The report could not be written to %1: %2").arg(path, why));
}

QString csvField(const QString &text)
{
    // A field is quoted only when it holds a comma, a quote or a line break, with inner quotes
    // doubled: a"b,c becomes "a""b,c".
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    return u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

bool formatOfPath(const QString &path, Format *format)
{
    // The suffix is lowercased, so Report.PDF also counts as a PDF. A path with no known suffix
    // returns false and leaves *format untouched.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        *format = Format::Pdf;
    else if (suffix == QLatin1String("csv"))
        *format = Format::Csv;
    else if (suffix == QLatin1String("xlsx"))
        *format = Format::Xlsx;
    else
        return false;
    return true;
}

void write(const ReportDocument &document, const QString &path, Format format)
{
    switch (format) {
    case Format::Pdf: writePdf(document, path); break;
    case Format::Csv: writeCsv(document, path); break;
    case Format::Xlsx: writeXlsx(document, path); break;
    }
}

void writePdf(const ReportDocument &document, const QString &path)
{
    // Written beside the target and renamed at the end, so a failure never leaves half a file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        cannotWrite(path, file.errorString());
    {
        QPdfWriter writer(&file);
        // ReportPainter::print scales by logicalDpi/72, so at 600 dpi one drawing unit is one
        // point at a factor of about 8.33.
        writer.setResolution(600);
        writer.setTitle(document.expandTexts(document.reportTemplate().title));
        writer.setCreator(document.text(QStringLiteral("VSCompanyName")));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                         document.reportTemplate().landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        ReportPainter::print(document, writer);
    }
    if (!file.commit())
        cannotWrite(path, file.errorString());
}

void writeCsv(const ReportDocument &document, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        cannotWrite(path, file.errorString());
    const int places = document.amountPlaces();
    QByteArray buffer;
    ReportTable::forEachLine(document, [&](const ReportTable::Line &line) {
        QString text;
        for (int c = 0; c < line.size(); ++c) {
            if (c > 0)
                text += u',';
            const ReportTable::Cell &cell = line[c];
            // Amounts without thousands separators, so a spreadsheet reads them as numbers.
            if (cell.value.isNull())
                continue;
            // Balance cells are written as the absolute value followed by " CR" for a negative
            // value or " DR" for zero and above.
            if (cell.format == CellFormat::Money)
                text += Money::fromUnits(cell.value.toLongLong()).rounded(places).toString();
            else if (cell.format == CellFormat::Balance)
                text += Money::fromUnits(cell.value.toLongLong()).abs().rounded(places).toString()
                        + (cell.value.toLongLong() < 0 ? QStringLiteral(" CR") : QStringLiteral(" DR"));
            else
                text += csvField(CellText::format(cell.value, cell.format, places));
        }
        // Lines end in CRLF.
        buffer += text.toUtf8();
        buffer += "\r\n";
        // The buffer is written out each time it passes 1 MiB (1 << 20 bytes), so memory stays
        // bounded; whatever remains is written after the loop.
        if (buffer.size() > (1 << 20)) {
            file.write(buffer);
            buffer.clear();
        }
    });
    file.write(buffer);
    if (!file.commit())
        cannotWrite(path, file.errorString());
}

void writeXlsx(const ReportDocument &document, const QString &path)
{
    // The workbook is written to path + ".part" and renamed over the target only once it has
    // closed without error.
    const QString temporary = path + QStringLiteral(".part");
    // encodeName gives the local 8-bit file name that the C library takes.
    const QByteArray temporaryName = QFile::encodeName(temporary);
    // Constant memory: rows go straight to disk, so a ledger of a hundred thousand lines stays small.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(temporaryName.constData(), &options);
    if (!book)
        cannotWrite(path, QStringLiteral("the file cannot be created"));
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Report");

    const int places = document.amountPlaces();
    // With 2 places the format is "#,##0.00"; with 0 places it is "#,##0".
    const QByteArray amountFormat = places > 0 ? "#,##0." + QByteArray(places, '0') : QByteArray("#,##0");
    auto makeFormat = [&](const QByteArray &numberFormat, bool bold) {
        lxw_format *f = workbook_add_format(book);
        if (!numberFormat.isEmpty())
            format_set_num_format(f, numberFormat.constData());
        if (bold)
            format_set_bold(f);
        return f;
    };
    // Three sections for positive, negative and zero values. The negative section has no minus
    // sign, so -1234.5 with 2 places shows as "1,234.50 CR" and zero as "0.00 DR".
    const QByteArray balanceFormat = amountFormat + "\" DR\";" + amountFormat + "\" CR\";" + amountFormat + "\" DR\"";
    // Indexed first by bold (0 or 1), then by the CellFormat value of each of the five formats.
    lxw_format *formats[2][5];
    for (int bold = 0; bold < 2; ++bold) {
        formats[bold][int(CellFormat::Text)] = makeFormat({}, bold);
        formats[bold][int(CellFormat::Date)] = makeFormat("dd/mm/yyyy", bold);
        formats[bold][int(CellFormat::Money)] = makeFormat(amountFormat, bold);
        formats[bold][int(CellFormat::Balance)] = makeFormat(balanceFormat, bold);
        formats[bold][int(CellFormat::Count)] = makeFormat("0", bold);
    }
    const ReportTemplate &t = document.reportTemplate();
    for (int c = 0; c < t.columns.size(); ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), t.columns[c].width * 0.9 + 2, nullptr);

    lxw_row_t row = 0;
    ReportTable::forEachLine(document, [&](const ReportTable::Line &line) {
        for (int c = 0; c < line.size(); ++c) {
            const ReportTable::Cell &cell = line[c];
            if (cell.value.isNull())
                continue;
            lxw_format *format = formats[cell.bold ? 1 : 0][int(cell.format)];
            switch (cell.format) {
            case CellFormat::Text:
                worksheet_write_string(sheet, row, lxw_col_t(c), cell.value.toString().toUtf8().constData(), format);
                break;
            case CellFormat::Date: {
                const QDate d = cell.value.toDate();
                // Only the date is set; the time stays at midnight.
                lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
                worksheet_write_datetime(sheet, row, lxw_col_t(c), &dt, format);
                break;
            }
            case CellFormat::Money:
            case CellFormat::Balance:
                worksheet_write_number(sheet, row, lxw_col_t(c),
                                       double(Money::fromUnits(cell.value.toLongLong()).rounded(places).units()) / Money::Scale, format);
                break;
            case CellFormat::Count:
                worksheet_write_number(sheet, row, lxw_col_t(c), double(cell.value.toLongLong()), format);
                break;
            }
        }
        // The row advances once per line even when every cell is null, keeping sheet rows
        // one-to-one with report lines.
        ++row;
    });
    const lxw_error error = workbook_close(book);
    // On failure the partial .part file is removed before the error is raised.
    if (error != LXW_NO_ERROR) {
        QFile::remove(temporary);
        cannotWrite(path, QString::fromUtf8(lxw_strerror(error)));
    }
    // QFile::rename does not replace an existing file, so the old target is removed first.
    QFile::remove(path);
    if (!QFile::rename(temporary, path)) {
        QFile::remove(temporary);
        cannotWrite(path, QStringLiteral("the file cannot be replaced"));
    }
}

} // namespace ReportExport
