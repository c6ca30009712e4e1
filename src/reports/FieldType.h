#pragma once

#include <QString>

// How a column of a record source is read, compared and printed. Money columns hold ten-thousandths;
// counts are plain whole numbers.
enum class FieldType { Text, Date, Money, Count };

// "text", "date", "money", "count"; false for anything else.
bool fieldTypeFromName(const QString &name, FieldType *type);
