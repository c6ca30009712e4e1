/*
 * Holds a report's template, its rows, an optional sub-report's rows, a logo and named texts, and
 * builds its ReportLayout lazily on first request. setSubReportData drops the cached layout so the
 * next layout() rebuilds it. total reads column sums from that layout.
 */
#include "reports/ReportDocument.h"

#include "foundation/AppSettings.h"
#include "reports/CellText.h"

#include <QImageReader>

ReportDocument::ReportDocument(ReportTemplate tmpl, ReportData data, int amountPlaces)
    : template_(std::move(tmpl)), data_(std::move(data)), amountPlaces_(amountPlaces)
{
    texts_.insert(QStringLiteral("FullName"), QString());
}

void ReportDocument::setSubReportData(ReportData data)
{
    subData_ = std::move(data);
    layout_.reset();
}

void ReportDocument::setHeader(const CompanyDetails &company)
{
    setText(QStringLiteral("VSClientName"), company.name);
    setText(QStringLiteral("VSClientAddress"), company.address);
    setText(QStringLiteral("VSClientPhone"), company.phone);
    setText(QStringLiteral("VSClientEmail"), company.email);
    // The supplier credit line is built here from the supplier's name.
    setText(QStringLiteral("VSCompanyName"), QStringLiteral("Software Developed by - %1").arg(company.supplierName));
    setText(QStringLiteral("VSContact"), company.supplierContact);
    setText(QStringLiteral("FullName"), QString());
}

QString ReportDocument::expandTexts(const QString &pattern) const
{
    return CellText::expand(pattern, [this](const QString &name) { return text(name); });
}

void ReportDocument::setLogo(const QString &path)
{
    logo_ = QImage();
    if (path.isEmpty())
        return;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // With auto-transform on, the reader applies the image's own orientation tag, such as an EXIF
    // rotation.
    logo_ = reader.read(); // a null image when the file is missing or unreadable
}

const ReportLayout &ReportDocument::layout() const
{
    // The layout is built once and kept. The main section is added first, so it is section 0, and
    // a sub-report's section comes next.
    if (!layout_) {
        auto layout = std::make_unique<ReportLayout>();
        layout->addSection(template_, data_);
        if (template_.subReport)
            layout->addSection(*template_.subReport, subData_);
        layout_ = std::move(layout);
    }
    return *layout_;
}

qint64 ReportDocument::total(const QString &field) const
{
    const ReportLayout &l = layout();
    // Only the main section's Totals bands are searched. The first band found and the first column
    // whose field matches case-insensitively give the sum, and the result is 0 when no column
    // matches.
    for (const ReportLayout::Band &band : l.bands())
        if (band.kind == ReportLayout::Band::Kind::Totals && band.section == 0)
            for (int c = 0; c < template_.columns.size(); ++c)
                if (template_.columns[c].field.compare(field, Qt::CaseInsensitive) == 0)
                    return l.sums(band.index).values[c];
    return 0;
}
