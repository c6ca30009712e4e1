/*
 * Flattens a laid-out report document into cell lines in print order and hands each to a callback.
 * forEachLine walks the layout's bands. Before a band from a section that has not yet been opened,
 * it emits that section's opening lines. Group captions resolve placeholders against a data row,
 * falling back to the document's report texts. Signature bands emit nothing.
 */
#include "reports/ReportTable.h"

#include "reports/CellText.h"
#include "reports/ReportDocument.h"

namespace ReportTable {

namespace {

Line textLine(const QString &text, bool bold = false)
{
    return Line{Cell{text, CellFormat::Text, bold}};
}

} // namespace

void forEachLine(const ReportDocument &document, const std::function<void(const Line &)> &sink)
{
    const ReportLayout &layout = document.layout();
    int section = -1;
    using Kind = ReportLayout::Band::Kind;
    // Summed or running columns get their sum in bold. Balance and count keep their format and
    // every other column shows money. The caption goes into the first column that is neither: with
    // Date, Party and Amount(total), the caption sits under Date.
    auto sumsLine = [&](const ReportTemplate &t, const ReportLayout::Sums &sums, const QString &caption) {
        Line line(t.columns.size());
        bool captionPlaced = false;
        for (int c = 0; c < t.columns.size(); ++c) {
            const ReportColumn &column = t.columns[c];
            if (column.total || column.running)
                line[c] = Cell{sums.values[c], column.format == CellFormat::Balance ? CellFormat::Balance
                                                : column.format == CellFormat::Count ? CellFormat::Count : CellFormat::Money, true};
            else if (!captionPlaced) {
                line[c] = Cell{caption, CellFormat::Text, true};
                captionPlaced = true;
            }
        }
        sink(line);
    };
    // Section 0 starts with the client's name (bold), address, phone and email, each only when
    // non-empty. Later sections start with an empty line instead.
    auto openSection = [&](int s) {
        const ReportTemplate &t = *layout.section(s).tmpl;
        if (s > 0)
            sink(Line());
        else
            for (const char *name : {"VSClientName", "VSClientAddress", "VSClientPhone", "VSClientEmail"})
                if (!document.text(QLatin1String(name)).isEmpty())
                    sink(textLine(document.text(QLatin1String(name)), qstrcmp(name, "VSClientName") == 0));
        sink(textLine(document.expandTexts(t.title), true));
        for (const QString &heading : t.headings)
            sink(textLine(document.expandTexts(heading)));
        Line captions;
        for (const ReportColumn &c : t.columns)
            captions.append(Cell{c.caption, CellFormat::Text, true});
        sink(captions);
    };

    // section starts at -1, so the first flush opens section 0. Sections without bands are opened
    // too.
    auto flush = [&](int upTo) {
        while (section < upTo)
            openSection(++section);
    };
    for (const ReportLayout::Band &band : layout.bands()) {
        flush(band.section);
        const ReportLayout::Section &s = layout.section(band.section);
        const ReportTemplate &t = *s.tmpl;
        // A name that is a field of the section's data is formatted from that row. Any other name
        // becomes the document's report text.
        auto rowLookup = [&](int row) {
            return [&, row](const QString &name) {
                const int f = s.data->fields().indexOf(name);
                return f < 0 ? document.text(name)
                             : CellText::format(s.data->value(row, f),
                                                s.data->fields().types[f] == FieldType::Date ? CellFormat::Date : CellFormat::Text,
                                                document.amountPlaces());
            };
        };
        switch (band.kind) {
        case Kind::GroupHeader:
            sink(textLine(CellText::expand(t.groups[band.level].header, rowLookup(band.index)), true));
            break;
        case Kind::Detail: {
            Line line(t.columns.size());
            for (int c = 0; c < t.columns.size(); ++c)
                line[c] = Cell{layout.cell(band, c), t.columns[c].format, false};
            sink(line);
            break;
        }
        case Kind::GroupFooter: {
            const ReportLayout::Sums &sums = layout.sums(band.index);
            // The footer caption reads the group's first row, as the header does.
            sumsLine(t, sums, CellText::expand(t.groups[band.level].footer, rowLookup(sums.firstRow)));
            break;
        }
        case Kind::Totals:
            sumsLine(t, layout.sums(band.index), document.expandTexts(t.totalsCaption));
            break;
        case Kind::FooterLine:
            sink(textLine(document.expandTexts(t.footer[band.index])));
            break;
        case Kind::Signatures:
            break;
        }
    }
    // Opens any sections after the last band, so they still print their title and captions.
    flush(layout.sectionCount() - 1);
}

} // namespace ReportTable
