#pragma once

#include "foundation/Session.h"
#include "support/RecordingMessages.h"
#include "support/TestDatabase.h"
#include "users/UserStore.h"

#include <QLineEdit>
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

// The control of a window by its objectName; a missing one ends the test program.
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

// Types into a box as the user does: the focus, the old text selected, the keys; with `leave`, Tab away
// so the box's leaving rules run.
inline void typeInto(QWidget *box, const QString &text, bool leave = false)
{
    box->setFocus();
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        edit->selectAll();
    else if (auto *edit = box->findChild<QLineEdit *>())
        edit->selectAll(); // an editable combo box
    QTest::keyClicks(box, text);
    if (leave)
        QTest::keyClick(box, Qt::Key_Tab);
}

// Saves what a window looks like when VELMORA_SCREENSHOTS names a folder, for a person to look at.
inline void screenshot(QWidget *w, const QString &name)
{
    const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
    if (!folder.isEmpty())
        w->grab().save(folder + u'/' + name + QStringLiteral(".png"));
}
