#pragma once

#include "reports/ReportData.h"
#include "reports/ReportRequest.h"

#include <memory>

class ReportDocument;
class Session;

// The report opening sequence up to the viewer: reads the template and the formula (a formula that does not
// read throws ReportError before anything is written), then in one transaction writes the report parameter
// row and reads the rows of the record source, so two workstations' requests never mix; fills the standard
// header from the company details and the report texts from the request.
std::unique_ptr<ReportDocument> PrepareReport(Session &session, const ReportRequest &request,
                                              ReportData::Selection selection = ReportData::Selection::InDatabase);
