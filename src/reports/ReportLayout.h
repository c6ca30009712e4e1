#pragma once

#include "reports/SelectionFormula.h"

#include <QVector>

class ReportData;
struct ReportTemplate;

// What a report prints, line by line, before it is cut into pages: group headers, rows, subtotals, the
// totals line and the closing lines of each section (the report, then its sub-report). Built once per
// document in one pass over the rows; the same bands feed the pages, the CSV and the XLSX file.
class ReportLayout
{
public:
    struct Band
    {
        enum class Kind : quint8 { GroupHeader, Detail, GroupFooter, Totals, FooterLine, Signatures };
        Kind kind;
        quint8 section;
        quint16 level; // the group of a header or footer
        int index;     // Detail and GroupHeader: the row; GroupFooter and Totals: the sums; FooterLine: the line
    };
    struct Sums
    {
        int firstRow = 0;
        QVector<qint64> values; // per column: the sum, or the last running value of a running column
    };
    struct Section
    {
        const ReportTemplate *tmpl = nullptr;
        const ReportData *data = nullptr;
        QVector<int> columnField; // field index of each column
        QVector<int> groupField;
        QVector<qint64> running;  // rows x columns, for templates with a running column
        bool hasRunning = false;
    };
    struct Page
    {
        int section;
        int first; // bands [first, end)
        int end;
    };

    // One section per (template, rows) pair; throws ReportError when the totals formula does not read.
    void addSection(const ReportTemplate &tmpl, const ReportData &data);

    const QVector<Band> &bands() const { return bands_; }
    const Section &section(int i) const { return sections_[i]; }
    int sectionCount() const { return int(sections_.size()); }
    const Sums &sums(int i) const { return sums_[i]; }
    // The value a detail row prints in a column: the running sum for a running column, else the field.
    QVariant cell(const Band &detail, int column) const;

    static double height(Band::Kind kind);
    // Cuts the bands into pages whose body is bodyHeight[section] points high. Each section starts on a
    // new page; a group header is never left alone at the foot of a page.
    QVector<Page> paginate(const QVector<double> &bodyHeight) const;

private:
    QVector<Section> sections_;
    QVector<Band> bands_;
    QVector<Sums> sums_;
};
