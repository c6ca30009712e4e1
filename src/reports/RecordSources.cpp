/*
 * Loads the record-source declarations from the embedded sources.json once, turning each array
 * member into a RecordFields with its columns in file order, and serves them by name. Any damage
 * in the file throws ReportError on first use.
 */
#include "reports/RecordSources.h"

#include "reports/ReportError.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

[[noreturn]] void bad(const QString &what)
{
    throw ReportError(QStringLiteral("The list of record sources is damaged: %1.").arg(what));
}

QHash<QString, RecordFields> readSources()
{
    QFile file(QStringLiteral(":/reports/sources.json"));
    if (!file.open(QIODevice::ReadOnly))
        bad(file.errorString());
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (!doc.isObject())
        bad(error.errorString());
    QHash<QString, RecordFields> sources;
    const QJsonObject all = doc.object();
    for (auto it = all.begin(); it != all.end(); ++it) {
        if (!it->isArray())
            continue; // a comment
        RecordFields fields;
        fields.source = it.key();
        // "Name type" pairs: a JSON object would not keep the columns in order.
        for (const QJsonValue &entry : it->toArray()) {
            // Each entry must split into exactly two words, a column name and a type name. Extra
            // spaces are ignored, and a third word throws.
            const QStringList parts = entry.toString().split(u' ', Qt::SkipEmptyParts);
            FieldType type = FieldType::Text;
            if (parts.size() != 2 || !fieldTypeFromName(parts[1], &type))
                bad(QStringLiteral("%1 has the field \"%2\", which is not \"Name type\"").arg(it.key(), entry.toString()));
            fields.append(parts[0], type);
        }
        sources.insert(it.key(), fields);
    }
    return sources;
}

const QHash<QString, RecordFields> &sources()
{
    // The table is built on the first call. If readSources throws, the static stays uninitialised
    // and the next call reads the file again.
    static const QHash<QString, RecordFields> all = readSources();
    return all;
}

} // namespace

namespace RecordSources {

RecordFields fieldsOf(const QString &source)
{
    const auto it = sources().constFind(source);
    if (it == sources().cend())
        throw ReportError(QStringLiteral("The record source %1 is not declared.").arg(source));
    // The caller gets its own copy of the fields.
    return *it;
}

QStringList names()
{
    // A QHash gives its keys in no fixed order, so they are sorted here.
    QStringList list = sources().keys();
    list.sort();
    return list;
}

} // namespace RecordSources
