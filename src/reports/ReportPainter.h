#pragma once

#include "reports/ReportLayout.h"

#include <QSizeF>
#include <QVector>
#include <memory>

class GlyphText;
class QPagedPaintDevice;
class QPainter;
class ReportDocument;

// Draws a report's pages. Everything is measured in points (1/72 inch) inside the page's printable area,
// so the same drawing serves the screen, a printer and a PDF file. Every page carries the standard header
// (logo, company lines, title, report texts), the column headings and "Page X of Y".
class ReportPainter
{
public:
    // Cuts the document into pages of the printable area `area` (points).
    ReportPainter(const ReportDocument &document, const QSizeF &area);
    ~ReportPainter();

    int pageCount() const { return int(pages_.size()); }
    QSizeF area() const { return area_; }
    // Draws one page (0-based); the painter's unit must be one point, its origin the printable area's corner.
    void paintPage(QPainter &painter, int page) const;

    // Every page onto a printer or PDF writer, one device page each.
    static void print(const ReportDocument &document, QPagedPaintDevice &device);

    // The height of a section's page header and column headings, and of the page footer.
    static double headerHeight(const ReportDocument &document, int section);
    static constexpr double FooterHeight = 18;

private:
    void paintHeader(QPainter &painter, int section) const;
    void paintFooter(QPainter &painter, int page) const;
    void paintBand(QPainter &painter, const ReportLayout::Band &band, double y) const;
    QVector<double> columnEdges(int section) const;

    const ReportDocument &doc_;
    QSizeF area_;
    QVector<ReportLayout::Page> pages_;
    QVector<QVector<double>> edges_; // per section: the left edge of each column and the right end
    std::unique_ptr<GlyphText> cellText_; // rows
    std::unique_ptr<GlyphText> sumText_;  // subtotals and totals
};
