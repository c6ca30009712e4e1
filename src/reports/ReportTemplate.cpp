/*
 * Reads report templates from JSON in the application's Qt resources and checks them while
 * reading. load finds a file by name, fromJson parses it, and readTemplate fills a ReportTemplate.
 * It takes the field list from the named record source and throws through bad at the first
 * inconsistency. A subReport is read recursively by the same rules. names lists the templates, and
 * reportTexts collects the {rptX} placeholders a template prints.
 */
#include "reports/ReportTemplate.h"

#include "reports/RecordSources.h"
#include "reports/ReportError.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

// The ":/" prefix means templates are read from Qt resources, not from the file system.
const QString TemplateFolder = QStringLiteral(":/reports/templates");

[[noreturn]] void bad(const QString &name, const QString &what)
{
    throw ReportError(QStringLiteral("The report template %1 is damaged: %2.").arg(name, what));
}

// A non-array value yields an empty list, and any non-string entries become empty strings.
QStringList stringList(const QJsonValue &value)
{
    QStringList list;
    for (const QJsonValue &v : value.toArray())
        list.append(v.toString());
    return list;
}

// Only the five exact lower-case names match; any other text, such as "Money", throws.
CellFormat formatOf(const QString &text, const QString &name)
{
    static const struct { const char *text; CellFormat format; } formats[] = {
        {"text", CellFormat::Text}, {"date", CellFormat::Date}, {"money", CellFormat::Money},
        {"balance", CellFormat::Balance}, {"count", CellFormat::Count}};
    for (const auto &f : formats)
        if (text == QLatin1String(f.text))
            return f.format;
    bad(name, QStringLiteral("unknown format \"%1\"").arg(text));
}

// The message says where the field was used, for example "a column names the field X, which
// <source> does not list".
void requireField(const ReportTemplate &t, const QString &field, const char *where)
{
    if (t.fields.indexOf(field) < 0)
        bad(t.name, QStringLiteral("%1 names the field \"%2\", which %3 does not list").arg(QLatin1String(where), field, t.fields.source));
}

// The JSON "name" replaces the file name in the template, but error messages keep the passed name.
ReportTemplate readTemplate(const QJsonObject &o, const QString &name)
{
    ReportTemplate t;
    t.name = o.value(QLatin1String("name")).toString(name);
    const QString source = o.value(QLatin1String("source")).toString();
    if (source.isEmpty())
        bad(name, QStringLiteral("no record source"));
    if (o.contains(QLatin1String("fields")))
        bad(name, QStringLiteral("it lists fields, which are declared once for its record source"));
    t.fields = RecordSources::fieldsOf(source);
    t.landscape = o.value(QLatin1String("orientation")).toString() == QLatin1String("landscape");
    t.title = o.value(QLatin1String("title")).toString();
    t.headings = stringList(o.value(QLatin1String("headings")));
    t.sort = stringList(o.value(QLatin1String("sort")));
    for (const QString &field : t.sort)
        requireField(t, field, "sort");
    t.filter = o.value(QLatin1String("filter")).toString();

    for (const QJsonValue &v : o.value(QLatin1String("columns")).toArray()) {
        const QJsonObject c = v.toObject();
        ReportColumn column;
        column.field = c.value(QLatin1String("field")).toString();
        requireField(t, column.field, "a column");
        column.caption = c.value(QLatin1String("caption")).toString();
        column.width = c.value(QLatin1String("width")).toDouble(10);
        column.format = formatOf(c.value(QLatin1String("format")).toString(QStringLiteral("text")), name);
        const QString align = c.value(QLatin1String("align")).toString();
        // An explicit center or left wins. Otherwise an explicit right, or any non-text format,
        // aligns right. A money column without align prints right-aligned.
        column.align = align == QLatin1String("center") ? Qt::AlignHCenter
                       : align == QLatin1String("left") ? Qt::AlignLeft
                       : align == QLatin1String("right") || column.format != CellFormat::Text ? Qt::AlignRight
                                                                                               : Qt::AlignLeft;
        column.total = c.value(QLatin1String("total")).toBool();
        column.running = c.value(QLatin1String("running")).toBool();
        // requireField has already thrown for unknown fields, so this index is valid. Only Money
        // and Count fields may be summed.
        const FieldType type = t.fields.types[t.fields.indexOf(column.field)];
        if ((column.total || column.running) && type != FieldType::Money && type != FieldType::Count)
            bad(name, QStringLiteral("the column %1 adds up a field that is not a number").arg(column.caption));
        t.columns.append(column);
    }
    if (t.columns.isEmpty())
        bad(name, QStringLiteral("no columns"));

    for (const QJsonValue &v : o.value(QLatin1String("groups")).toArray()) {
        const QJsonObject g = v.toObject();
        ReportGroup group;
        group.field = g.value(QLatin1String("field")).toString();
        requireField(t, group.field, "a group");
        group.header = g.value(QLatin1String("header")).toString();
        group.footer = g.value(QLatin1String("footer")).toString();
        group.newPage = g.value(QLatin1String("newPage")).toBool();
        t.groups.append(group);
    }
    // A totals object, even an empty one, turns on the totals line, with "TOTAL" as the default
    // caption.
    if (o.contains(QLatin1String("totals"))) {
        const QJsonObject totals = o.value(QLatin1String("totals")).toObject();
        t.hasTotals = true;
        t.totalsCaption = totals.value(QLatin1String("caption")).toString(QStringLiteral("TOTAL"));
        t.totalsWhere = totals.value(QLatin1String("where")).toString();
    }
    t.footer = stringList(o.value(QLatin1String("footer")));
    t.signatures = stringList(o.value(QLatin1String("signatures")));
    // Errors in a sub-report name the parent with " (sub-report)" appended, once more for each
    // deeper level.
    if (o.contains(QLatin1String("subReport")))
        t.subReport = std::make_shared<const ReportTemplate>(
            readTemplate(o.value(QLatin1String("subReport")).toObject(), name + QStringLiteral(" (sub-report)")));
    return t;
}

} // namespace

ReportTemplate ReportTemplate::fromJson(const QByteArray &json, const QString &name)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // Anything but a JSON object at the top level is refused.
    if (!doc.isObject())
        bad(name, error.errorString());
    return readTemplate(doc.object(), name);
}

ReportTemplate ReportTemplate::load(const QString &name)
{
    QFile file(TemplateFolder + u'/' + name + QStringLiteral(".json"));
    // Empty names and names containing a slash are refused, so only files directly in the template
    // folder load. A missing file gives the same error.
    if (name.isEmpty() || name.contains(u'/') || !file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("There is no report template %1.").arg(name));
    return fromJson(file.readAll(), name);
}

QStringList ReportTemplate::names()
{
    QStringList list;
    // Sorted by name; chopped(5) removes ".json".
    for (const QString &file : QDir(TemplateFolder).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
        list.append(file.chopped(5));
    return list;
}

QStringList ReportTemplate::reportTexts() const
{
    // Keeps each distinct name in first-seen order across title, headings, footer and signatures:
    // "{rptTitle} from {rptDateFrom}" gives rptTitle, then rptDateFrom.
    static const QRegularExpression placeholder(QStringLiteral("\\{(rpt\\w+)\\}"));
    QStringList texts;
    for (const QString &line : QStringList{title} + headings + footer + signatures)
        for (const QRegularExpressionMatch &m : placeholder.globalMatch(line))
            if (!texts.contains(m.captured(1)))
                texts.append(m.captured(1));
    return texts;
}
