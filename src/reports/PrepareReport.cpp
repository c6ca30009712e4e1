/*
 * Builds a ready ReportDocument for a request. It loads the template and combines the template's
 * fixed filter with the request formula. Inside one database transaction it writes the parameter
 * row, then reads the main rows and any sub-report rows. It then hands the rows to the document
 * and sets the header, logo and request texts. Both formulas are parsed before the transaction
 * opens.
 */
#include "reports/PrepareReport.h"

#include "foundation/Database.h"
#include "foundation/DateText.h"
#include "foundation/Session.h"
#include "reports/ReportDocument.h"
#include "reports/SelectionFormula.h"

namespace {

void writeParameterRow(Database &db, const ReportRequest &request)
{
    // The UPDATE has no WHERE, so every row of tblVSClientInfo takes the values; None leaves the
    // table as it is.
    switch (request.parameters) {
    case ReportRequest::Parameters::None:
        return;
    case ReportRequest::Parameters::Period:
        db.exec(QStringLiteral("UPDATE tblVSClientInfo SET SDate = ?, EDate = ?"),
                {DateText::toSql(request.dateFrom), DateText::toSql(request.dateTo)});
        return;
    case ReportRequest::Parameters::PeriodAndAccount:
        db.exec(QStringLiteral("UPDATE tblVSClientInfo SET SDate = ?, EDate = ?, PartyCode = ?, PartyName = ?"),
                {DateText::toSql(request.dateFrom), DateText::toSql(request.dateTo), request.partyCode, request.partyName});
        return;
    }
}

SelectionFormula selectionOf(const ReportTemplate &t, const QString &formula)
{
    // The template's own filter and the request's formula must both hold. The sub-report passes an
    // empty formula, so only its own filter applies.
    return SelectionFormula::allOf(SelectionFormula::parse(t.filter, t.fields), SelectionFormula::parse(formula, t.fields));
}

} // namespace

std::unique_ptr<ReportDocument> PrepareReport(Session &session, const ReportRequest &request, ReportData::Selection selection)
{
    ReportTemplate tmpl = ReportTemplate::load(request.templateName);
    const SelectionFormula formula = selectionOf(tmpl, request.formula);
    const SelectionFormula subFormula = tmpl.subReport ? selectionOf(*tmpl.subReport, QString()) : SelectionFormula();

    ReportData data, subData;
    Database &db = session.db();
    // The parameter row is written before the reads, inside the same transaction.
    db.transact([&] {
        writeParameterRow(db, request);
        data = ReportData::read(db, tmpl.fields, tmpl.sort, formula, selection);
        if (tmpl.subReport)
            subData = ReportData::read(db, tmpl.subReport->fields, tmpl.subReport->sort, subFormula, selection);
    });

    auto document = std::make_unique<ReportDocument>(std::move(tmpl), std::move(data), session.amountPlaces());
    // The sub-report rows are handed over only when the template, now owned by the document, has a
    // sub-report.
    if (document->reportTemplate().subReport)
        document->setSubReportData(std::move(subData));
    document->setHeader(session.company);
    document->setLogo(session.settings.logoPath());
    for (auto it = request.texts.cbegin(); it != request.texts.cend(); ++it)
        document->setText(it.key(), it.value());
    return document;
}
