#pragma once

#include "reports/ReportData.h"
#include "reports/ReportLayout.h"
#include "reports/ReportTemplate.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <memory>

struct CompanyDetails;

// One report ready to show, print or export: its template, its rows (and the sub-report's), the report
// texts and the standard header texts. Made by PrepareReport; every window and file reads it the same way.
class ReportDocument
{
public:
    ReportDocument(ReportTemplate tmpl, ReportData data, int amountPlaces);
    ReportDocument(const ReportDocument &) = delete;
    ReportDocument &operator=(const ReportDocument &) = delete;

    const ReportTemplate &reportTemplate() const { return template_; }
    const ReportData &data() const { return data_; }
    // The rows of the sub-report, when the template has one.
    void setSubReportData(ReportData data);
    const ReportData &subReportData() const { return subData_; }
    int amountPlaces() const { return amountPlaces_; }

    // The standard header of every page: the four company lines, VSCompanyName, VSContact and FullName,
    // which is always empty.
    void setHeader(const CompanyDetails &company);
    // A report text (rptTitle, rptDateFrom ...) or a header text (VSClientName ...); unknown names read empty.
    void setText(const QString &name, const QString &value) { texts_.insert(name, value); }
    QString text(const QString &name) const { return texts_.value(name); }
    // `pattern` with {rptX} texts filled in.
    QString expandTexts(const QString &pattern) const;

    // Logo.jpg; a missing or unreadable file leaves the report without a logo.
    void setLogo(const QString &path);
    const QImage &logo() const { return logo_; }

    // The bands, built on first use. Later changes of rows are not seen.
    const ReportLayout &layout() const;
    // The totals line's value of a column of the main report (zero when it has none).
    qint64 total(const QString &field) const;

private:
    ReportTemplate template_;
    ReportData data_;
    ReportData subData_;
    int amountPlaces_;
    QHash<QString, QString> texts_;
    QImage logo_;
    mutable std::unique_ptr<ReportLayout> layout_;
};
