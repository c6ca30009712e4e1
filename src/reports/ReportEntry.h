#pragma once

#include "reports/ReportRequest.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// What a user chose for a report: the period and the texts of the selection fields, by the key each
// field gives its text under (CompanyName, Sector ...), with whatever else the opener adds (PartyCode ...).
struct ReportSelection
{
    QDate from;
    QDate to;
    QHash<QString, QString> values;
};

// One condition of a report's selection formula, on a column of its record source.
struct ReportCondition
{
    // A selection text that stands for a set of values: any of them, or none of them.
    struct Choice
    {
        QString text;
        QStringList values;
        bool noneOf = false;
    };

    QString column;
    // Like: the key of the selection value the column contains (an empty value selects every row).
    QString value;
    // When set, the column equals this text instead (a pattern: {Key} is a selection value).
    QString equals;
    // Selection texts that stand for a set of values; any other text is a Like as above.
    QList<Choice> choices;
};

// One report option of the catalogue: which template reads which record source, under which window
// caption and title, with which formula, report texts and parameter row. Data: see ReportCatalogue.
struct ReportEntry
{
    enum class PeriodTexts { None, Dates, Years };

    QString option;        // the option button (or menu item) that chooses the report
    QString caption;       // the option button's caption
    QString templateName;
    QString source;        // the record source, as the formula names it
    QString windowCaption; // patterns: {Key} is a selection value
    QString title;         // rptTitle; empty: the report's title is not set
    QString dateColumn;    // the column of the formula's date part; empty: no date part
    QList<ReportCondition> conditions;
    ReportRequest::Parameters parameterRow = ReportRequest::Parameters::None;
    PeriodTexts periodTexts = PeriodTexts::None; // rptDateFrom/rptDateTo as dd/mm/yyyy, or rptYearFrom/rptYearTo
    QList<QPair<QString, QString>> texts;        // further report texts and their patterns

    // The request for this report with these choices: caption, texts, the selection formula (the date
    // part, then the conditions in their order, joined by " and ", every value quoted as typed) and the
    // parameter row to write.
    ReportRequest request(const ReportSelection &selection) const;
    // `pattern` with every {Key} replaced by the selection value of that key (empty when there is none).
    static QString expand(const QString &pattern, const ReportSelection &selection);
};
