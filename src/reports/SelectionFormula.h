#pragma once

#include "reports/RecordFields.h"

#include <QString>
#include <QVariant>
#include <memory>

class Database;

// A record selection formula: comparisons of a record source's columns with literal values, joined by
// "and" and "or" with parentheses:
//
//   {Source.Column} >= Date('31/01/2026')      {Source.Column} <=Date('2026-01-31')
//   {Source.Column} Like '*text*'              (* any run of characters, ? one character; A-Z in any case)
//   {Source.Column}='value'                    {Source.Column}<>'value'       (also >, <, >=, <= on text)
//
// A quote inside a literal is written twice ('O''NEIL'). A value never holds on a null column.
// Evaluating it over a row is the reference; toSql() gives the same selection as a WHERE clause with bound
// values so the database hands over only the rows that pass.
class SelectionFormula
{
public:
    SelectionFormula(); // the empty formula: every row holds

    // Reads `text` against the columns of the record source. Throws ReportError with a message that says
    // what is wrong and where. An empty or blank text gives the empty formula.
    static SelectionFormula parse(const QString &text, const RecordFields &fields);

    // Rows must pass both (either may be empty); both must have been read against the same fields.
    static SelectionFormula allOf(const SelectionFormula &a, const SelectionFormula &b);

    bool isEmpty() const { return !root_; }
    // True when the row (values in the order of the fields given to parse()) passes.
    bool holds(const QVariant *row) const;

    struct Sql
    {
        QString where; // empty for the empty formula
        QVariantList values;
    };
    Sql toSql(const Database &db) const;

    // A literal for a formula: 'text' with every quote doubled, so any typed text reads back as it stands.
    static QString quote(const QString &text);
    // The Like form's pattern match: * any run, ? one character, the case of the letters A to Z ignored
    // (as the databases' LIKE does it alike on both backends).
    static bool likeMatch(QStringView text, QStringView pattern);

    struct Node;

private:
    std::shared_ptr<const Node> root_;
    RecordFields fields_;
};
