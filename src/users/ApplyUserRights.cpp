/*
 * Disables the main window's actions named in the user's denied list.
 */
#include "users/ApplyUserRights.h"

#include "users/UserRights.h"

#include <QAction>
#include <QWidget>

void ApplyUserRights(QWidget *mainWindow, Database &db, const QString &userName)
{
    const QStringList denied = UserRights(db).denied(userName);
    if (denied.isEmpty())
        return;
    const QList<QAction *> actions = mainWindow->findChildren<QAction *>();
    for (QAction *action : actions)
        if (!action->objectName().isEmpty() && denied.contains(action->objectName()))
            action->setEnabled(false);
}
