/*
 * Builds the refusal verdicts given when a loaded row is missing, changed elsewhere, not loaded at
 * all, or dated in a closed period. Each message names the row by the caller's `what`.
 */
#include "foundation/RowTable.h"

#include "foundation/DateText.h"

namespace LoadedRow {

Verdict nothingLoaded(const QString &what)
{
    return Verdict::refused(QStringLiteral("No %1 is loaded, please choose one from the list first").arg(what));
}

Verdict gone(const QString &what)
{
    return Verdict::refused(QStringLiteral("This %1 has been deleted on another workstation, nothing was changed").arg(what));
}

Verdict changed(const QString &what)
{
    return Verdict::refused(QStringLiteral("This %1 has been changed on another workstation since it was loaded, nothing was changed; "
                                           "please choose it from the list again")
                                .arg(what));
}

Verdict closed(const QString &what, const QString &dateText, const QDate &openDate, const QString &field)
{
    // An invalid open date means no limit, so the row passes. Otherwise only a date strictly
    // before the open date refuses, and the focus goes to `field`.
    if (openDate.isValid() && DateText::fromDmy(dateText) < openDate)
        return Verdict::refused(QStringLiteral("This %1 is dated in a closed period and can not be changed").arg(what), field);
    return Verdict::passed();
}

} // namespace LoadedRow
