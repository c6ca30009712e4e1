#pragma once

#include "foundation/Session.h"
#include "support/TestDatabase.h"
#include "users/UserStore.h"

#include <QTest>
#include <QWidget>

// A session on a fresh database with an administrator ADMIN (password "Adm'in pw") and a common user
// CLERK (password "clerk"), logged on as `user`.
struct UserSession
{
    TestDatabase t;
    Session session;

    UserSession(const QString &backend, const QString &user = QStringLiteral("ADMIN")) : t(backend)
    {
        UserStore users(t.db());
        users.addUser(QStringLiteral("ADMIN"), QStringLiteral("Adm'in pw"), QStringLiteral("ADMINISTRATOR"));
        users.addUser(QStringLiteral("CLERK"), QStringLiteral("clerk"), QStringLiteral("COMMON USER"));
        session.setDatabase(t.openAnother());
        session.currentUserName = user;
        session.currentUserType = user == QLatin1String("ADMIN") ? QStringLiteral("ADMINISTRATOR") : QStringLiteral("COMMON USER");
    }
};

template <typename T>
T *child(const QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

inline void showActive(QWidget *w)
{
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w))
        qWarning("window not active");
}
