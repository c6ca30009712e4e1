/*
 * Turns a catalogue entry and a user's selection into a ReportRequest. Patterns in captions,
 * titles, texts and equals conditions are filled from the selection values by expand(). Report
 * texts are then set by the entry's period kind. The selection formula is an optional date-range
 * part followed by one clause per condition, which the condition() helper builds.
 */
#include "reports/ReportEntry.h"

#include "foundation/DateText.h"
#include "reports/SelectionFormula.h"

#include <QRegularExpression>

namespace {

QString condition(const ReportCondition &c, const QString &column, const ReportSelection &selection)
{
    // An equals pattern wins over value and choices: for example, equals "{Sector}" with Sector
    // "North" gives the column, "=", and the quoted "North".
    if (!c.equals.isEmpty())
        return column + u'=' + SelectionFormula::quote(ReportEntry::expand(c.equals, selection));
    const QString text = selection.values.value(c.value);
    // Only the first choice whose text matches the selection text exactly is used. With noneOf and
    // values A, B this gives (col<>A and col<>B); without it, (col=A OR col=B), each value quoted.
    for (const ReportCondition::Choice &choice : c.choices) {
        if (choice.text != text)
            continue;
        QStringList each;
        for (const QString &v : choice.values)
            each << column + (choice.noneOf ? QStringLiteral("<>") : QStringLiteral("=")) + SelectionFormula::quote(v);
        return u'(' + each.join(choice.noneOf ? QStringLiteral(" and ") : QStringLiteral(" OR ")) + u')';
    }
    // No choice matched, so the text is wrapped in * on both sides. An empty or missing selection
    // text gives "**" as the Like pattern.
    return column + QStringLiteral(" Like ") + SelectionFormula::quote(u'*' + text + u'*');
}

} // namespace

QString ReportEntry::expand(const QString &pattern, const ReportSelection &selection)
{
    // Keys are word characters in braces. Text between matches is copied as it stands, and a key
    // with no selection value becomes empty: "Sales {Sector}" with Sector "North" gives "Sales
    // North".
    static const QRegularExpression key(QStringLiteral("\\{(\\w+)\\}"));
    QString text;
    qsizetype from = 0;
    for (const QRegularExpressionMatch &m : key.globalMatch(pattern)) {
        text += pattern.mid(from, m.capturedStart() - from) + selection.values.value(m.captured(1));
        from = m.capturedEnd();
    }
    return text + pattern.mid(from);
}

ReportRequest ReportEntry::request(const ReportSelection &selection) const
{
    ReportRequest r;
    r.templateName = templateName;
    r.caption = expand(windowCaption, selection);
    if (!title.isEmpty())
        r.texts.insert(QStringLiteral("rptTitle"), expand(title, selection));
    if (periodTexts == PeriodTexts::Dates) {
        r.texts.insert(QStringLiteral("rptDateFrom"), DateText::toDmy(selection.from));
        r.texts.insert(QStringLiteral("rptDateTo"), DateText::toDmy(selection.to));
    } else if (periodTexts == PeriodTexts::Years) {
        r.texts.insert(QStringLiteral("rptYearFrom"), QString::number(selection.from.year()));
        r.texts.insert(QStringLiteral("rptYearTo"), QString::number(selection.to.year()));
    }
    for (const auto &[name, pattern] : texts)
        r.texts.insert(name, expand(pattern, selection));

    QStringList parts;
    if (!dateColumn.isEmpty()) {
        const QString column = QStringLiteral("{%1.%2}").arg(source, dateColumn);
        parts << QStringLiteral("%1 >= Date(%2) and %1 <=Date(%3)")
                     .arg(column, SelectionFormula::quote(DateText::toDmy(selection.from)), SelectionFormula::quote(DateText::toDmy(selection.to)));
    }
    for (const ReportCondition &c : conditions)
        parts << condition(c, QStringLiteral("{%1.%2}").arg(source, c.column), selection);
    // With no date column and no conditions the formula is an empty string.
    r.formula = parts.join(QStringLiteral(" and "));

    r.parameters = parameterRow;
    // The period goes into the request only when a parameter row is asked for; party code and name
    // are added only for PeriodAndAccount.
    if (parameterRow != ReportRequest::Parameters::None) {
        r.dateFrom = selection.from;
        r.dateTo = selection.to;
    }
    if (parameterRow == ReportRequest::Parameters::PeriodAndAccount) {
        r.partyCode = selection.values.value(QStringLiteral("PartyCode"));
        r.partyName = selection.values.value(QStringLiteral("PartyName"));
    }
    return r;
}
