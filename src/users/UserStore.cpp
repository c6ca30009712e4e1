/*
 * Reads and writes the user rows of tblLogon through the shared Database and hashes every password
 * it writes with PasswordHash. logOn both checks a password and may rewrite its stored form, while
 * checkPassword only checks it.
 */
#include "users/UserStore.h"

#include "foundation/Database.h"
#include "foundation/PasswordHash.h"

bool UserStore::exists(const QString &name) const
{
    return !db_.scalar(QStringLiteral("SELECT 1 FROM tblLogon WHERE UserName = ?"), {name}).isNull();
}

QStringList UserStore::userNames() const
{
    QStringList names;
    // textOrder supplies the ordering expression for the column, so the collation of the list is
    // decided by Database.
    QSqlQuery query = db_.exec(QStringLiteral("SELECT UserName FROM tblLogon ORDER BY ") + db_.textOrder(QStringLiteral("UserName")));
    while (query.next())
        names << query.value(0).toString();
    return names;
}

void UserStore::addUser(const QString &name, const QString &password, const QString &userType)
{
    db_.exec(QStringLiteral("INSERT INTO tblLogon (UserName, Password, UserType) VALUES (?, ?, ?)"),
             {name, PasswordHash::hash(password), userType});
}

void UserStore::setPassword(const QString &name, const QString &password)
{
    db_.exec(QStringLiteral("UPDATE tblLogon SET Password = ? WHERE UserName = ?"), {PasswordHash::hash(password), name});
}

void UserStore::setUserType(const QString &name, const QString &userType)
{
    db_.exec(QStringLiteral("UPDATE tblLogon SET UserType = ? WHERE UserName = ?"), {userType, name});
}

std::optional<QString> UserStore::logOn(const QString &name, const QString &password)
{
    QSqlQuery query = db_.exec(QStringLiteral("SELECT Password, UserType FROM tblLogon WHERE UserName = ?"), {name});
    // A missing row or a null Password refuses the log-on before any verification runs.
    if (!query.next() || query.value(0).isNull())
        return std::nullopt;
    const QString stored = query.value(0).toString();
    const QString type = query.value(1).toString();
    // Releases the SELECT's results before setPassword may run its UPDATE on the same table.
    query.finish();
    bool rehash = false;
    // verify sets rehash when the stored value must be replaced; the row is then rewritten with a
    // fresh hash of the password it has just accepted.
    if (!PasswordHash::verify(stored, password, &rehash))
        return std::nullopt;
    if (rehash)
        setPassword(name, password);
    return type;
}

bool UserStore::checkPassword(const QString &name, const QString &password) const
{
    const QVariant stored = db_.scalar(QStringLiteral("SELECT Password FROM tblLogon WHERE UserName = ?"), {name});
    return !stored.isNull() && PasswordHash::verify(stored.toString(), password);
}
