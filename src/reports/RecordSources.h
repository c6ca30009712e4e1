#pragma once

#include "reports/RecordFields.h"

#include <QStringList>

// The record sources the reports read, declared once each in reports/sources.json: a view's (or table's)
// columns, in order, with how each is read. Templates and catalogue entries name a source and take its
// fields from here.
namespace RecordSources {

// The fields of `source`. Throws ReportError when the source is not declared.
RecordFields fieldsOf(const QString &source);
// Every declared source, by name.
QStringList names();

} // namespace RecordSources
