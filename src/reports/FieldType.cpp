/*
 * Maps a lower-case type name from the record-source list to its FieldType by exact,
 * case-sensitive comparison; on no match *type is left as it was.
 */
#include "reports/FieldType.h"

bool fieldTypeFromName(const QString &name, FieldType *type)
{
    static const struct { const char *name; FieldType type; } names[] = {
        {"text", FieldType::Text}, {"date", FieldType::Date}, {"money", FieldType::Money}, {"count", FieldType::Count}};
    for (const auto &n : names)
        if (name == QLatin1String(n.name)) {
            *type = n.type;
            return true;
        }
    return false;
}
