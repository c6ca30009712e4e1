#pragma once

#include "reports/FieldType.h"

#include <QStringList>
#include <QVector>

// The columns of a record source that a report reads, with their types, in the order the rows hold them.
struct RecordFields
{
    QString source; // the view (or table) the rows come from
    QStringList names;
    QVector<FieldType> types;

    int size() const { return int(names.size()); }
    // Case-insensitive, as the database treats column names; -1 when the source has no such column.
    int indexOf(const QString &name) const;
    void append(const QString &name, FieldType type);
};
