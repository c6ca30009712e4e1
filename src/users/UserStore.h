#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class Database;

// The users of tblLogon. Passwords are stored as Argon2id hashes; names are compared exactly.
class UserStore
{
public:
    explicit UserStore(Database &db) : db_(db) {}

    bool exists(const QString &name) const;
    QStringList userNames() const;
    void addUser(const QString &name, const QString &password, const QString &userType);
    void setPassword(const QString &name, const QString &password);
    void setUserType(const QString &name, const QString &userType);
    // The user's type when `password` is the user's password. A password still stored as plain text
    // is accepted once and replaced by its hash.
    std::optional<QString> logOn(const QString &name, const QString &password);
    // True when `password` is the user's password (no rehash).
    bool checkPassword(const QString &name, const QString &password) const;

private:
    Database &db_;
};
