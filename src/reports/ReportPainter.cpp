/*
 * Draws a ReportDocument page by page, in points. The constructor takes the document's layout,
 * works out each section's body height (page height less header and footer) and column edges, then
 * paginates. print() builds a painter for a paged device and paints every page. paintPage draws
 * the section's header, then the page's bands at their fixed heights, then the footer with "Page n
 * of m". Two GlyphText objects, regular and bold at size 8, draw detail cells and sums.
 */
#include "reports/ReportPainter.h"

#include "reports/CellText.h"
#include "reports/GlyphText.h"
#include "reports/ReportDocument.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

namespace {

// Heights in points of the parts of the page header; headerHeight adds them up.
constexpr double CompanyBlock = 64;  // logo and the four company lines
constexpr double TitleHeight = 18;
constexpr double HeadingHeight = 12;
constexpr double ColumnHeadHeight = 16;
constexpr double Pad = 2.5;

QFont font(int size, bool bold = false)
{
    // Sizes are in points: the painter's unit is one point, so a pixel size is a point size here.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(size);
    f.setBold(bold);
    return f;
}

using Kind = ReportLayout::Band::Kind;

} // namespace

ReportPainter::~ReportPainter() = default;

ReportPainter::ReportPainter(const ReportDocument &document, const QSizeF &area)
    : doc_(document), area_(area), cellText_(std::make_unique<GlyphText>(font(8))),
      sumText_(std::make_unique<GlyphText>(font(8, true)))
{
    const ReportLayout &layout = doc_.layout();
    QVector<double> body;
    for (int s = 0; s < layout.sectionCount(); ++s) {
        body.append(area_.height() - headerHeight(doc_, s) - FooterHeight);
        edges_.append(columnEdges(s));
    }
    pages_ = layout.paginate(body);
}

double ReportPainter::headerHeight(const ReportDocument &document, int section)
{
    // Section 0 is the main template and any other section is the sub-report.
    const ReportTemplate &t = section == 0 ? document.reportTemplate() : *document.reportTemplate().subReport;
    // A template with two heading lines gives 64 + 18 + 24 + 4 + 16 = 126 points.
    return CompanyBlock + TitleHeight + HeadingHeight * t.headings.size() + 4 + ColumnHeadHeight;
}

QVector<double> ReportPainter::columnEdges(int section) const
{
    const ReportTemplate &t = *doc_.layout().section(section).tmpl;
    double sum = 0;
    for (const ReportColumn &c : t.columns)
        sum += c.width;
    QVector<double> edges{0};
    for (const ReportColumn &c : t.columns)
        edges.append(edges.last() + c.width / sum * area_.width());
    return edges;
}

void ReportPainter::print(const ReportDocument &document, QPagedPaintDevice &device)
{
    // The paint rect lies inside the margins and is measured in points.
    const QRectF paintRect = device.pageLayout().paintRect(QPageLayout::Point);
    ReportPainter painter(document, paintRect.size());
    QPainter p(&device);
    // Scaled so one unit is one point on any device resolution.
    p.scale(device.logicalDpiX() / 72.0, device.logicalDpiY() / 72.0);
    for (int page = 0; page < painter.pageCount(); ++page) {
        // A new page is requested only between pages, since the device already has its first.
        if (page > 0)
            device.newPage();
        painter.paintPage(p, page);
    }
}

void ReportPainter::paintPage(QPainter &painter, int page) const
{
    // A page number out of range draws nothing.
    if (page < 0 || page >= pages_.size())
        return;
    const ReportLayout::Page &p = pages_[page];
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    paintHeader(painter, p.section);
    double y = headerHeight(doc_, p.section);
    const QVector<ReportLayout::Band> &bands = doc_.layout().bands();
    for (int b = p.first; b < p.end; ++b) {
        paintBand(painter, bands[b], y);
        y += ReportLayout::height(bands[b].kind);
    }
    paintFooter(painter, page);
    painter.restore();
}

void ReportPainter::paintHeader(QPainter &painter, int section) const
{
    const ReportTemplate &t = *doc_.layout().section(section).tmpl;
    const double w = area_.width();
    const QImage &logo = doc_.logo();
    if (!logo.isNull()) {
        // The logo is fitted into 90 by 56 points, keeping its aspect ratio.
        QSizeF size = QSizeF(logo.size()).scaled(QSizeF(90, CompanyBlock - 8), Qt::KeepAspectRatio);
        painter.drawImage(QRectF(QPointF(0, 0), size), logo);
    }
    painter.setPen(Qt::black);
    painter.setFont(font(14, true));
    painter.drawText(QRectF(0, 0, w, 18), Qt::AlignHCenter | Qt::AlignVCenter, doc_.text(QStringLiteral("VSClientName")));
    painter.setFont(font(8));
    double y = 19;
    // Three 11-point lines under the 18-point name end at 52, inside the 64-point company block.
    for (const char *name : {"VSClientAddress", "VSClientPhone", "VSClientEmail"}) {
        painter.drawText(QRectF(0, y, w, 11), Qt::AlignHCenter | Qt::AlignVCenter, doc_.text(QLatin1String(name)));
        y += 11;
    }
    y = CompanyBlock;
    // Rule 3 points above the title.
    painter.drawLine(QPointF(0, y - 3), QPointF(w, y - 3));
    painter.setFont(font(12, true));
    painter.drawText(QRectF(0, y, w, TitleHeight), Qt::AlignHCenter | Qt::AlignVCenter, doc_.expandTexts(t.title));
    y += TitleHeight;
    painter.setFont(font(9));
    for (const QString &line : t.headings) {
        painter.drawText(QRectF(0, y, w, HeadingHeight), Qt::AlignHCenter | Qt::AlignVCenter, doc_.expandTexts(line));
        y += HeadingHeight;
    }
    y += 4;
    const QVector<double> &edges = edges_[section];
    painter.fillRect(QRectF(0, y, w, ColumnHeadHeight), QColor(225, 228, 236));
    painter.drawLine(QPointF(0, y), QPointF(w, y));
    painter.drawLine(QPointF(0, y + ColumnHeadHeight), QPointF(w, y + ColumnHeadHeight));
    painter.setFont(font(8, true));
    for (int c = 0; c < t.columns.size(); ++c) {
        // Each cell is inset by Pad on both sides of its column.
        const QRectF cell(edges[c] + Pad, y, edges[c + 1] - edges[c] - 2 * Pad, ColumnHeadHeight);
        painter.drawText(cell, int(t.columns[c].align) | Qt::AlignVCenter, t.columns[c].caption);
    }
}

void ReportPainter::paintFooter(QPainter &painter, int page) const
{
    const double w = area_.width();
    // The footer rule sits 4 points below the top of the footer area.
    const double y = area_.height() - FooterHeight + 4;
    painter.setPen(Qt::black);
    painter.drawLine(QPointF(0, y), QPointF(w, y));
    painter.setFont(font(7));
    QStringList left;
    // Empty texts are skipped so they leave no extra gap.
    for (const char *name : {"VSCompanyName", "VSContact", "FullName"})
        if (!doc_.text(QLatin1String(name)).isEmpty())
            left.append(doc_.text(QLatin1String(name)));
    const QRectF line(0, y + 1, w, FooterHeight - 5);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, left.join(QStringLiteral("   ")));
    painter.setFont(font(8));
    // Page numbers run across all sections of the document.
    painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Page %1 of %2").arg(page + 1).arg(pageCount()));
}

void ReportPainter::paintBand(QPainter &painter, const ReportLayout::Band &band, double y) const
{
    const ReportLayout &layout = doc_.layout();
    const ReportLayout::Section &section = layout.section(band.section);
    const ReportTemplate &t = *section.tmpl;
    const QVector<double> &edges = edges_[band.section];
    const double w = area_.width();
    const double h = ReportLayout::height(band.kind);
    const int places = doc_.amountPlaces();

    // Cells are drawn as glyph runs at a baseline: a report of a hundred thousand lines spends most of
    // its time here.
    auto drawCells = [&](GlyphText &glyphs, const std::function<QString(int)> &textOf, double baseline) {
        painter.setFont(glyphs.font());
        for (int c = 0; c < t.columns.size(); ++c) {
            QString text = textOf(c);
            if (text.isEmpty())
                continue;
            const double left = edges[c] + Pad;
            const double width = edges[c + 1] - edges[c] - 2 * Pad;
            double advance = glyphs.width(text);
            // Only words are shortened: a cut amount or date would be a wrong one, so a number too wide
            // for its column reaches into the space on its left.
            if (advance > width && t.columns[c].format == CellFormat::Text) {
                text = glyphs.elided(text, width);
                advance = glyphs.width(text);
            }
            double x = left;
            // With left 100, width 50 and a text 30 wide, right alignment gives x 120 and centring
            // gives x 110. A number wider than its column gets a smaller x and reaches left.
            if (t.columns[c].align & Qt::AlignRight)
                x = left + width - advance;
            else if (t.columns[c].align & Qt::AlignHCenter)
                x = left + (width - advance) / 2;
            glyphs.draw(painter, QPointF(x, baseline), text);
        }
    };
    auto sumText = [&](const ReportLayout::Sums &sums, int c) {
        const ReportColumn &column = t.columns[c];
        if (!column.total && !column.running)
            return QString();
        // Sums follow the column's format: Balance as a balance, Count as a whole number, anything
        // else as money.
        if (column.format == CellFormat::Balance)
            return CellText::balance(sums.values[c], places);
        if (column.format == CellFormat::Count)
            return QString::number(sums.values[c]);
        return CellText::money(sums.values[c], places);
    };
    auto rowLookup = [&](int row) {
        // A name that is a field of the row gives that row's value, as a date or as text; any
        // other name falls back to the document's texts.
        return [&, row](const QString &name) {
            const int f = section.data->fields().indexOf(name);
            if (f < 0)
                return doc_.text(name);
            return CellText::format(section.data->value(row, f),
                                    section.data->fields().types[f] == FieldType::Date ? CellFormat::Date : CellFormat::Text, places);
        };
    };

    switch (band.kind) {
    case Kind::Detail:
        drawCells(*cellText_,
                  [&](int c) { return CellText::format(layout.cell(band, c), t.columns[c].format, places); },
                  y + 8.5);
        break;
    case Kind::GroupHeader:
        painter.setFont(font(9, true));
        // Each group level indents its header by 8 points.
        painter.drawText(QPointF(Pad + band.level * 8, y + 11),
                         CellText::expand(t.groups[band.level].header, rowLookup(band.index)));
        break;
    case Kind::GroupFooter: {
        const ReportLayout::Sums &sums = layout.sums(band.index);
        for (int c = 0; c < t.columns.size(); ++c)
            if (t.columns[c].total || t.columns[c].running)
                painter.drawLine(QPointF(edges[c] + Pad, y + 1), QPointF(edges[c + 1] - Pad, y + 1));
        drawCells(*sumText_, [&](int c) { return sumText(sums, c); }, y + 10.5);
        painter.drawText(QPointF(Pad + band.level * 8, y + 10.5),
                         CellText::expand(t.groups[band.level].footer, rowLookup(sums.firstRow)));
        break;
    }
    case Kind::Totals: {
        const ReportLayout::Sums &sums = layout.sums(band.index);
        // One rule above the totals and a double rule below them.
        painter.drawLine(QPointF(0, y + 2), QPointF(w, y + 2));
        painter.drawLine(QPointF(0, y + h - 1), QPointF(w, y + h - 1));
        painter.drawLine(QPointF(0, y + h + 0.5), QPointF(w, y + h + 0.5));
        drawCells(*sumText_, [&](int c) { return sumText(sums, c); }, y + 12);
        painter.drawText(QPointF(Pad, y + 12), doc_.expandTexts(t.totalsCaption));
        break;
    }
    case Kind::FooterLine:
        painter.setFont(font(9));
        painter.drawText(QPointF(Pad, y + 11), doc_.expandTexts(t.footer[band.index]));
        break;
    case Kind::Signatures: {
        painter.setFont(font(8));
        const int n = int(t.signatures.size());
        // Signatures share the width equally; each line is its slot less 16 points, with its
        // caption below. Three signatures on 540 points give 180-point slots with 164-point lines.
        const double slot = w / n;
        for (int i = 0; i < n; ++i) {
            const double x = i * slot + 8;
            painter.drawLine(QPointF(x, y + 38), QPointF(x + slot - 16, y + 38));
            painter.drawText(QRectF(x, y + 40, slot - 16, 12), Qt::AlignHCenter | Qt::AlignTop, doc_.expandTexts(t.signatures[i]));
        }
        break;
    }
    }
}
