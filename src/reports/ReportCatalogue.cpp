/*
 * Reads one report catalogue from a JSON file under the embedded catalogue folder. The result
 * holds an optional selection window with its drop-down fields and a non-empty list of report
 * entries, each with its conditions, parameter row, period texts and extra texts. Small helpers
 * read texts with defaults, map enumerated names to indexes, and throw ReportError naming the
 * catalogue when a required value is missing. load does the reading, entry finds a report by its
 * option, and request chains both for one option and selection.
 */
#include "reports/ReportCatalogue.h"

#include "reports/ReportError.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString CatalogueFolder = QStringLiteral(":/reports/catalogue");

[[noreturn]] void bad(const QString &name, const QString &what)
{
    throw ReportError(QStringLiteral("The report catalogue %1 is damaged: %2.").arg(name, what));
}

// A missing key, or a value that is not a string, gives `otherwise`.
QString text(const QJsonObject &o, const char *key, const QString &otherwise = QString())
{
    return o.value(QLatin1String(key)).toString(otherwise);
}

// A value that is not an array gives an empty list; items that are not strings become empty texts.
QStringList texts(const QJsonValue &value)
{
    QStringList list;
    for (const QJsonValue &v : value.toArray())
        list << v.toString();
    return list;
}

// The value of `key`, one of `names` (the first when there is none), as its index.
int oneOf(const QJsonObject &o, const char *key, std::initializer_list<const char *> names, const QString &catalogue)
{
    // Example: with parameterRow absent the value is "none", index 0, and "periodAndAccount" gives
    // 2. Any other text throws, so the function never falls off its end.
    const QString value = text(o, key, QLatin1String(*names.begin()));
    int index = 0;
    for (const char *name : names) {
        if (value == QLatin1String(name))
            return index;
        ++index;
    }
    bad(catalogue, QStringLiteral("%1 cannot be \"%2\"").arg(QLatin1String(key), value));
}

// A condition is a column name (the column contains the selection value of the same name) or an object:
// {"column", "value"} for another key, {"column", "equals"} for a fixed text, and "choices" for texts
// that stand for sets of values ({"text", "anyOf"} or {"text", "noneOf"}).
ReportCondition conditionOf(const QJsonValue &v, const QString &name)
{
    ReportCondition c;
    if (v.isString()) {
        // The short form uses the one name both as the column and as the selection key.
        c.column = c.value = v.toString();
        return c;
    }
    const QJsonObject o = v.toObject();
    c.column = text(o, "column");
    // Without "value", the selection key is the column's own name.
    c.value = text(o, "value", c.column);
    c.equals = text(o, "equals");
    for (const QJsonValue &choice : o.value(QLatin1String("choices")).toArray()) {
        const QJsonObject ch = choice.toObject();
        // When a choice has both keys, noneOf wins and anyOf is ignored.
        const bool noneOf = ch.contains(QLatin1String("noneOf"));
        c.choices.append({text(ch, "text"), texts(ch.value(QLatin1String(noneOf ? "noneOf" : "anyOf"))), noneOf});
    }
    if (c.column.isEmpty())
        bad(name, QStringLiteral("a condition names no column"));
    return c;
}

ReportEntry entryOf(const QJsonObject &o, const QString &name)
{
    ReportEntry e;
    e.option = text(o, "option");
    e.caption = text(o, "caption");
    e.templateName = text(o, "template");
    e.source = text(o, "source");
    e.windowCaption = text(o, "windowCaption");
    e.title = text(o, "title");
    e.dateColumn = text(o, "dateColumn");
    // Template, record source and window caption are required; option, caption, title and
    // dateColumn may be empty.
    if (e.templateName.isEmpty() || e.source.isEmpty() || e.windowCaption.isEmpty())
        bad(name, QStringLiteral("the report %1 lacks its template, record source or window caption").arg(e.option));
    for (const QJsonValue &c : o.value(QLatin1String("conditions")).toArray())
        e.conditions.append(conditionOf(c, name));

    // The names in the order of the enums' values.
    e.parameterRow = ReportRequest::Parameters(oneOf(o, "parameterRow", {"none", "period", "periodAndAccount"}, name));
    e.periodTexts = ReportEntry::PeriodTexts(oneOf(o, "periodTexts", {"none", "dates", "years"}, name));

    // Extra texts come as an object mapping names to texts. A value that is not a string gives an
    // empty text, and the names follow QJsonObject's key order.
    const QJsonObject more = o.value(QLatin1String("texts")).toObject();
    for (auto it = more.begin(); it != more.end(); ++it)
        e.texts.append({it.key(), it->toString()});
    return e;
}

SelectionWindow windowOf(const QJsonObject &o, const QString &name)
{
    SelectionWindow w;
    w.name = name;
    w.caption = text(o, "caption");
    w.title = text(o, "title");
    // Objects left unnamed fall back to the standard objectNames of a selection window.
    w.titleLabel = text(o, "titleLabel", QStringLiteral("lblTitle"));
    w.panel = text(o, "panel", QStringLiteral("frOuter"));
    w.buttonFrame = text(o, "buttonFrame", QStringLiteral("frButton"));
    w.searchButton = text(o, "searchButton", QStringLiteral("cmdSearch"));
    w.cancelButton = text(o, "cancelButton", QStringLiteral("cmdCancel"));
    // cancelUnloads defaults to false. openPeriodOnly and presetDates default to true when they
    // are absent or not booleans.
    w.cancelUnloads = o.value(QLatin1String("cancelUnloads")).toBool(false);
    w.openPeriodOnly = o.value(QLatin1String("openPeriodOnly")).toBool(true);
    w.presetDates = o.value(QLatin1String("presetDates")).toBool(true);
    w.focusAfterSearch = text(o, "focusAfterSearch");
    for (const QJsonValue &v : o.value(QLatin1String("fields")).toArray()) {
        const QJsonObject f = v.toObject();
        SelectionField field;
        field.name = text(f, "name");
        field.label = text(f, "label");
        field.value = text(f, "value");
        const QJsonValue list = f.value(QLatin1String("list"));
        // A list given as a bare string names only the table; the object form adds the column and
        // the indexed flag.
        if (list.isString()) {
            field.listTable = list.toString();
        } else {
            field.listTable = text(list.toObject(), "table");
            field.listColumn = text(list.toObject(), "column");
            field.listIndexed = list.toObject().value(QLatin1String("indexed")).toBool();
        }
        field.extraItems = texts(f.value(QLatin1String("extraItems")));
        field.upperCase = f.value(QLatin1String("upperCase")).toBool(true);
        // A field needs both its objectName and its selection key; label and list may be empty.
        if (field.name.isEmpty() || field.value.isEmpty())
            bad(name, QStringLiteral("a field lacks its name or the key of its value"));
        w.fields.append(field);
    }
    if (w.caption.isEmpty())
        bad(name, QStringLiteral("the window has no caption"));
    return w;
}

} // namespace

ReportCatalogue ReportCatalogue::load(const QString &name)
{
    QFile file(CatalogueFolder + u'/' + name + QStringLiteral(".json"));
    // Empty names and names containing '/' are refused before the file is opened, which keeps the
    // lookup inside the catalogue folder. A file that cannot be opened gives the same error.
    if (name.isEmpty() || name.contains(u'/') || !file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("There is no report catalogue %1.").arg(name));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (!doc.isObject())
        bad(name, error.errorString());
    const QJsonObject o = doc.object();
    ReportCatalogue catalogue;
    catalogue.name = name;
    // Without a window key, the catalogue has no selection window.
    if (o.contains(QLatin1String("window")))
        catalogue.window = windowOf(o.value(QLatin1String("window")).toObject(), name);
    for (const QJsonValue &v : o.value(QLatin1String("reports")).toArray())
        catalogue.reports.append(entryOf(v.toObject(), name));
    if (catalogue.reports.isEmpty())
        bad(name, QStringLiteral("it has no report"));
    return catalogue;
}

QStringList ReportCatalogue::names()
{
    QStringList list;
    for (const QString &file : QDir(CatalogueFolder).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
        list.append(file.chopped(5));
    return list;
}

const ReportEntry &ReportCatalogue::entry(const QString &option) const
{
    // The first exact, case-sensitive match of the option wins.
    for (const ReportEntry &e : reports)
        if (e.option == option)
            return e;
    throw ReportError(QStringLiteral("The report catalogue %1 has no report %2.").arg(name, option));
}

ReportRequest ReportCatalogue::request(const QString &catalogue, const QString &option, const ReportSelection &selection)
{
    // Loads and parses the catalogue file on each call.
    return load(catalogue).entry(option).request(selection);
}
