#pragma once

#include "reports/RecordFields.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

class Database;
class SelectionFormula;

// The rows a report prints, read from its record source: one flat array of values, row after row, in the
// order of the fields. Texts are QString, dates QDate, amounts whole ten-thousandths and counts whole
// numbers (qint64), a null column an invalid QVariant.
class ReportData
{
public:
    // Where the selection is applied: in the database (WHERE and ORDER BY with bound values), or in the
    // program over every row of the source (the reference the database selection must agree with).
    enum class Selection { InDatabase, InProgram };

    ReportData() = default;
    explicit ReportData(const RecordFields &fields) : fields_(fields) {}

    // Reads the rows of the source that pass `formula`, ordered by `sort`.
    static ReportData read(Database &db, const RecordFields &fields, const QStringList &sort,
                           const SelectionFormula &formula, Selection selection = Selection::InDatabase);

    const RecordFields &fields() const { return fields_; }
    int rowCount() const { return fields_.size() == 0 ? 0 : int(values_.size() / fields_.size()); }
    const QVariant *row(int index) const { return values_.constData() + qsizetype(index) * fields_.size(); }
    const QVariant &value(int row, int field) const { return this->row(row)[field]; }

    // A row in the order of the fields, as read from the database (converted by field type).
    void appendDbRow(const QVariant *dbValues);
    void keepRows(const SelectionFormula &formula);
    void sortBy(const QStringList &sort);

    // A database value in the form the report holds for the type.
    static QVariant fromDb(FieldType type, const QVariant &value);

private:
    RecordFields fields_;
    QVector<QVariant> values_;
};
