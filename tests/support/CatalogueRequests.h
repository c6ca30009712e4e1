#pragma once

#include "reports/ReportCatalogue.h"

// The requests the tests open most, built from the report catalogue as the windows build them.
namespace CatalogueRequests {

// A report the main menu opens (mnuViewProcessAlert ...).
inline ReportRequest menu(const char *item)
{
    return ReportCatalogue::request(QStringLiteral("menu"), QLatin1String(item), {});
}

inline ReportRequest ledger(const QString &code, const QString &name, const QDate &from, const QDate &to)
{
    return ReportCatalogue::request(QStringLiteral("frmPartySearch"), QStringLiteral("optStandardLedger"),
                                    {from, to, {{QStringLiteral("PartyCode"), code}, {QStringLiteral("PartyName"), name}}});
}

inline ReportRequest outstandingBalance(const QDate &from, const QDate &to)
{
    return ReportCatalogue::load(QStringLiteral("frmRecoveryReport")).reports.first().request({from, to, {}});
}

} // namespace CatalogueRequests
