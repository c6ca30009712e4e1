#include "users/UserAccounts.h"

#include "foundation/Database.h"
#include "users/UserStore.h"

QString UserAccounts::refusalText(Outcome outcome)
{
    switch (outcome) {
    case Outcome::NameMissing:
        return QStringLiteral("User name is missing");
    case Outcome::PasswordMissing:
        return QStringLiteral("Password is missing");
    case Outcome::DuplicateName:
        return QStringLiteral("User name already exist, Duplication is not allowed");
    case Outcome::UnknownUser:
        return QStringLiteral("Invalid user name or password");
    case Outcome::PasswordsDiffer:
        return QStringLiteral("The password you type do not match");
    case Outcome::WrongUser:
    case Outcome::WrongOldPassword:
        return QStringLiteral("User name or old password is incorrect");
    case Outcome::AdministratorsOnly:
        return QStringLiteral("Only an administrator can create an ADMINISTRATOR user");
    case Outcome::TypeChangeRefused:
        return QStringLiteral("Only an administrator can change the type of a user");
    case Outcome::Done:
    case Outcome::NotAllowed:
        break;
    }
    return {};
}

bool UserAccounts::isAdministrator(const QString &userName) const
{
    return db_.scalar(QStringLiteral("SELECT UserType FROM tblLogon WHERE UserName = ?"), {userName}).toString()
        == QLatin1String(Administrator);
}

UserAccounts::Outcome UserAccounts::createUser(const QString &currentUserName, const QString &name, const QString &password,
                                               const QString &userType)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return Outcome::NameMissing;
    if (password.isEmpty())
        return Outcome::PasswordMissing;
    UserStore users(db_);
    Outcome outcome = Outcome::Done;
    try {
        db_.transact([&] {
            if (userType == QLatin1String(Administrator) && !isAdministrator(currentUserName))
                outcome = Outcome::AdministratorsOnly;
            else if (users.exists(trimmed))
                outcome = Outcome::DuplicateName;
            else
                users.addUser(trimmed, password, userType);
        });
    } catch (const DbError &error) {
        // Another workstation created the same name between our check and our insert.
        if (error.isUniqueViolation())
            return Outcome::DuplicateName;
        throw;
    }
    return outcome;
}

UserAccounts::Outcome UserAccounts::updateUserType(const QString &identifiedUserName, const QString &name, const QString &userType)
{
    const QString trimmed = name.trimmed();
    UserStore users(db_);
    Outcome outcome = Outcome::Done;
    db_.transact([&] {
        if (!isAdministrator(identifiedUserName))
            outcome = Outcome::TypeChangeRefused;
        else if (!users.exists(trimmed))
            outcome = Outcome::UnknownUser;
        else
            users.setUserType(trimmed, userType);
    });
    return outcome;
}

UserAccounts::Outcome UserAccounts::changePassword(const QString &currentUserName, const QString &currentUserType,
                                                   const QString &name, const QString &oldPassword,
                                                   const QString &newPassword, const QString &confirmPassword)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return Outcome::NameMissing;
    if (confirmPassword != newPassword)
        return Outcome::PasswordsDiffer;
    UserStore users(db_);
    if (currentUserType == QLatin1String(Administrator)) {
        if (!users.exists(trimmed))
            return Outcome::WrongUser;
    } else if (currentUserType == QLatin1String(CommonUser)) {
        if (trimmed != currentUserName)
            return Outcome::WrongUser;
        if (!users.checkPassword(trimmed, oldPassword))
            return Outcome::WrongOldPassword;
    } else {
        return Outcome::NotAllowed;
    }
    users.setPassword(trimmed, newPassword);
    return Outcome::Done;
}
