#pragma once

#include <QString>

class Database;
class QWidget;

// Disables every menu item of `mainWindow` that the user is denied (an action whose objectName is in the
// user's list); a denied menu or submenu holder closes everything under it. Names that match no menu item
// are ignored. Run it after the menu handlers are set, since setting a handler enables its item.
void ApplyUserRights(QWidget *mainWindow, Database &db, const QString &userName);
