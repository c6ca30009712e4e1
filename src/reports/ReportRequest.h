#pragma once

#include <QDate>
#include <QHash>
#include <QString>

// What an opener asks for: which template, under which window caption, with which report texts and
// selection formula, and what it writes into the report parameter row (tblVSClientInfo) first.
struct ReportRequest
{
    enum class Parameters { None, Period, PeriodAndAccount };

    QString templateName;
    QString caption;
    QHash<QString, QString> texts; // rptTitle, rptDateFrom ...
    QString formula;
    Parameters parameters = Parameters::None;
    QDate dateFrom, dateTo;
    QString partyCode, partyName;
};
