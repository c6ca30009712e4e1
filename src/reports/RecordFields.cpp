/*
 * Looks up a column by name with a linear scan that returns the first case-insensitive match;
 * append keeps names and types the same length.
 */
#include "reports/RecordFields.h"

int RecordFields::indexOf(const QString &name) const
{
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void RecordFields::append(const QString &name, FieldType type)
{
    names.append(name);
    types.append(type);
}
