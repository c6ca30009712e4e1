#pragma once

#include "reports/RecordFields.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

// How a column prints its value. A balance is a signed amount shown as "1,200.00 DR" or "300.00 CR".
enum class CellFormat { Text, Date, Money, Balance, Count };

struct ReportColumn
{
    QString field;
    QString caption;
    double width = 10;         // share of the line's width
    CellFormat format = CellFormat::Text;
    Qt::Alignment align = Qt::AlignLeft;
    bool total = false;        // summed in subtotals and the totals line
    bool running = false;      // prints the running sum of the field instead of the row's own value
};

struct ReportGroup
{
    QString field;      // a new group starts where this field's value changes
    QString header;     // text over the group; {Field} is the group's first row's value
    QString footer;     // caption of the subtotal line; empty: no subtotal line
    bool newPage = false;
};

// One report template: what it reads and how it prints it. Templates are data: each is a JSON file under
// reports/templates/, loaded by name. Texts in headings may name the report texts ({rptDateFrom} ...).
struct ReportTemplate
{
    QString name;
    RecordFields fields;          // the record source and its columns (declared in sources.json)
    bool landscape = false;
    QString title;                // may hold {rptTitle}
    QStringList headings;         // lines under the title
    QStringList sort;             // fields the rows are ordered by
    QString filter;               // the template's own selection, applied with the opener's formula
    QVector<ReportColumn> columns;
    QVector<ReportGroup> groups;  // outermost first
    bool hasTotals = false;
    QString totalsCaption;
    QString totalsWhere;          // a formula: only rows that pass count in the totals line
    QStringList footer;           // lines after the totals (e.g. amount in words)
    QStringList signatures;       // captions of the signature lines at the end
    std::shared_ptr<const ReportTemplate> subReport; // printed after the report, under its own title

    // The template of that name (crLedgerOfAccount ...). Throws ReportError when there is none.
    static ReportTemplate load(const QString &name);
    static QStringList names();
    // Reads a template definition; throws ReportError naming what is wrong.
    static ReportTemplate fromJson(const QByteArray &json, const QString &name);
    // The report texts the template prints ({rptX} in its title, headings and footer).
    QStringList reportTexts() const;
};
