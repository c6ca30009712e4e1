/*
 * A passing verdict returns at once; otherwise the control is looked up by objectName among all of
 * the window's descendants, and a name that no control carries only logs a warning.
 */
#include "foundation/widgets/ShowVerdict.h"

#include "foundation/Messages.h"

#include <QWidget>

bool showVerdict(QWidget *window, const Verdict &verdict)
{
    if (verdict)
        return true;
    if (!verdict.message.isEmpty())
        Messages::instance().critical(window, verdict.message);
    if (!verdict.field.isEmpty()) {
        if (QWidget *control = window->findChild<QWidget *>(verdict.field))
            control->setFocus();
        else
            qWarning("showVerdict: %s has no control %s", qPrintable(window->objectName()), qPrintable(verdict.field));
    }
    return false;
}
