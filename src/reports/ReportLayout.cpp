/*
 * Builds the band list for a section in one pass over its rows. Each row may close and open
 * groups, adds a Detail band and adds to the totals. GroupFooter and Totals bands point into
 * snapshots kept in sums_. cell() gives a detail's printed value, height() gives each band kind a
 * fixed height in points, and paginate() cuts the bands of all sections into pages by those
 * heights.
 */
#include "reports/ReportLayout.h"

#include "reports/ReportData.h"
#include "reports/ReportTemplate.h"

void ReportLayout::addSection(const ReportTemplate &tmpl, const ReportData &data)
{
    // The new section's index, stored in every band it adds.
    const quint8 s = quint8(sections_.size());
    Section section;
    section.tmpl = &tmpl;
    section.data = &data;
    const RecordFields &fields = data.fields();
    for (const ReportColumn &c : tmpl.columns) {
        // Field positions are looked up once, so the row loop indexes rows directly.
        section.columnField.append(fields.indexOf(c.field));
        section.hasRunning = section.hasRunning || c.running;
    }
    for (const ReportGroup &g : tmpl.groups)
        section.groupField.append(fields.indexOf(g.field));
    // Rows that fail totalsWhere still print but add nothing to group sums or totals; running
    // columns take every row.
    const SelectionFormula countsInTotals = SelectionFormula::parse(tmpl.totalsWhere, fields);

    const int columns = int(tmpl.columns.size());
    const int groups = int(tmpl.groups.size());
    const int rows = data.rowCount();
    if (section.hasRunning)
        section.running.resize(qsizetype(rows) * columns);

    // One Sums per open group plus one for the whole section, and every row that counts adds to
    // all of them.
    QVector<Sums> open(groups + 1); // open[0..groups-1] the groups, open[groups] the whole section
    for (Sums &o : open)
        o.values.fill(0, columns);
    QVector<qint64> runningNow(columns, 0);
    // lastRow[g] is the last row inside group g; it is read when the group closes, to take the
    // running value at its end.
    QVector<int> lastRow(groups, 0);

    // Closes from the innermost group out to `from`, and only groups with a footer get a band and
    // a snapshot. With groups Region and Town, a Town change closes Town; a Region change closes
    // Town, then Region.
    auto closeGroups = [&](int from) {
        for (int g = groups - 1; g >= from; --g)
            if (!tmpl.groups[g].footer.isEmpty()) {
                for (int c = 0; c < columns; ++c)
                    if (tmpl.columns[c].running)
                        open[g].values[c] = section.running.isEmpty() ? 0 : section.running[qsizetype(lastRow[g]) * columns + c];
                bands_.append({Band::Kind::GroupFooter, s, quint16(g), int(sums_.size())});
                sums_.append(open[g]);
            }
    };

    for (int r = 0; r < rows; ++r) {
        const QVariant *row = data.row(r);
        // `changed` is the outermost group level whose field differs from the previous row; the
        // value `groups` means none changed. Row 0 opens every group.
        int changed = groups;
        if (r == 0)
            changed = 0;
        else
            for (int g = 0; g < groups; ++g)
                if (row[section.groupField[g]] != data.row(r - 1)[section.groupField[g]]) {
                    changed = g;
                    break;
                }
        if (r > 0)
            closeGroups(changed);
        // Headers are added before the Detail band, so each header comes right above its group's
        // first row.
        for (int g = changed; g < groups; ++g) {
            open[g].firstRow = r;
            open[g].values.fill(0);
            if (!tmpl.groups[g].header.isEmpty())
                bands_.append({Band::Kind::GroupHeader, s, quint16(g), r});
        }
        bands_.append({Band::Kind::Detail, s, 0, r});

        const bool counts = countsInTotals.holds(row);
        for (int c = 0; c < columns; ++c) {
            const ReportColumn &column = tmpl.columns[c];
            if (!column.total && !column.running)
                continue;
            // Any value that does not convert to a number adds 0.
            const qint64 v = row[section.columnField[c]].toLongLong();
            // The running sum spans the whole section and is never reset at a group boundary; it
            // is stored per row for cell().
            if (column.running) {
                runningNow[c] += v;
                section.running[qsizetype(r) * columns + c] = runningNow[c];
            } else if (counts) {
                for (Sums &o : open)
                    o.values[c] += v;
            }
        }
        for (int g = 0; g < groups; ++g)
            lastRow[g] = r;
    }
    // After the last row every group closes; a section with no rows gets no group bands.
    if (rows > 0)
        closeGroups(0);
    // A running column's totals value is the final running sum, not the sum over counted rows.
    if (tmpl.hasTotals) {
        Sums total = open[groups];
        for (int c = 0; c < columns; ++c)
            if (tmpl.columns[c].running)
                total.values[c] = runningNow[c];
        bands_.append({Band::Kind::Totals, s, 0, int(sums_.size())});
        sums_.append(total);
    }
    for (int i = 0; i < tmpl.footer.size(); ++i)
        bands_.append({Band::Kind::FooterLine, s, 0, i});
    // A single Signatures band per section, however many signatures the template has.
    if (!tmpl.signatures.isEmpty())
        bands_.append({Band::Kind::Signatures, s, 0, 0});
    sections_.append(section);
}

QVariant ReportLayout::cell(const Band &detail, int column) const
{
    const Section &s = sections_[detail.section];
    // Running columns are read from the grid built in addSection; every other column reads the
    // row's field.
    if (s.hasRunning && s.tmpl->columns[column].running)
        return s.running[qsizetype(detail.index) * s.tmpl->columns.size() + column];
    return s.data->value(detail.index, s.columnField[column]);
}

// Heights are in points and must match what ReportPainter draws for each kind.
double ReportLayout::height(Band::Kind kind)
{
    switch (kind) {
    case Band::Kind::GroupHeader: return 15;
    case Band::Kind::Detail: return 11.5;
    case Band::Kind::GroupFooter: return 14;
    case Band::Kind::Totals: return 17;
    case Band::Kind::FooterLine: return 15;
    case Band::Kind::Signatures: return 56;
    }
    return 12;
}

QVector<ReportLayout::Page> ReportLayout::paginate(const QVector<double> &bodyHeight) const
{
    QVector<Page> pages;
    int s = -1;
    double used = 0;
    for (int b = 0; b < bands_.size(); ++b) {
        const Band &band = bands_[b];
        const double h = height(band.kind);
        double need = h;
        // A group header needs room for itself and the next band, so it is not left alone at the
        // foot of a page.
        if (band.kind == Band::Kind::GroupHeader && b + 1 < bands_.size())
            need += height(bands_[b + 1].kind);
        const bool newSection = band.section != s;
        const bool groupBreak = band.kind == Band::Kind::GroupHeader && sections_[band.section].tmpl->groups[band.level].newPage
                                && used > 0;
        // A page starts at a new section, at a newPage group header after something else on the
        // page, or when the band does not fit. The used > 0 test stops a band taller than the body
        // from producing an empty page.
        if (newSection || groupBreak || (used > 0 && used + need > bodyHeight[band.section])) {
            if (!pages.isEmpty())
                pages.last().end = b;
            pages.append({band.section, b, b});
            s = band.section;
            used = 0;
        }
        used += h;
    }
    if (!pages.isEmpty())
        pages.last().end = int(bands_.size());
    // A report without a single row still has its page with the header and the column headings.
    for (int i = 0; i < sections_.size(); ++i) {
        bool has = false;
        for (const Page &p : pages)
            has = has || p.section == i;
        // A section with no bands (no rows, totals, footer or signatures) gets an empty page,
        // placed in section order.
        if (!has) {
            int at = 0;
            while (at < pages.size() && pages[at].section < i)
                ++at;
            // The empty page's band range is empty, at the start of the next page or at the end of
            // the bands.
            const int band = at < pages.size() ? pages[at].first : int(bands_.size());
            pages.insert(at, {i, band, band});
        }
    }
    return pages;
}
