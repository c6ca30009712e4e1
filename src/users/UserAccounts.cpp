#include "users/UserAccounts.h"

#include "foundation/Database.h"
#include "users/UserStore.h"

namespace {

const QString NameMissing = QStringLiteral("User name is missing");
const QString InvalidUser = QStringLiteral("Invalid user name or password");

} // namespace

const QString UserAccounts::PasswordsDiffer = QStringLiteral("The password you type do not match");
const QString UserAccounts::WrongUserOrPassword = QStringLiteral("User name or old password is incorrect");

Verdict UserAccounts::createUser(const QString &name, const QString &password, const QString &userType)
{
    const QString box = QStringLiteral("txtNewUser");
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return Verdict::refused(NameMissing, box);
    if (password.isEmpty())
        return Verdict::refused(QStringLiteral("Password is missing"), QStringLiteral("txtPassword"));
    const Verdict duplicate = Verdict::refused(QStringLiteral("User name already exist, Duplication is not allowed"), box);
    UserStore users(db_);
    if (users.exists(trimmed))
        return duplicate;
    try {
        users.addUser(trimmed, password, userType);
    } catch (const DbError &error) {
        // Another workstation created the same name between our check and our insert.
        if (error.isUniqueViolation())
            return duplicate;
        throw;
    }
    return Verdict::passed();
}

Verdict UserAccounts::updateUserType(const QString &name, const QString &userType)
{
    const QString trimmed = name.trimmed();
    UserStore users(db_);
    if (!users.exists(trimmed))
        return Verdict::refused(InvalidUser, QStringLiteral("txtNewUser"));
    users.setUserType(trimmed, userType);
    return Verdict::passed();
}

Verdict UserAccounts::changePassword(const QString &currentUserName, const QString &currentUserType, const QString &name,
                                     const QString &oldPassword, const QString &newPassword, const QString &confirmPassword)
{
    const QString nameBox = QStringLiteral("txtUserName");
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return Verdict::refused(NameMissing, nameBox);
    if (confirmPassword != newPassword)
        return Verdict::refused(PasswordsDiffer, QStringLiteral("txtNewPassword"));
    UserStore users(db_);
    if (currentUserType == QLatin1String(Administrator)) {
        if (!users.exists(trimmed))
            return Verdict::refused(WrongUserOrPassword, nameBox);
    } else if (currentUserType == QLatin1String(CommonUser)) {
        if (trimmed != currentUserName)
            return Verdict::refused(WrongUserOrPassword, nameBox);
        if (!users.checkPassword(trimmed, oldPassword))
            return Verdict::refused(WrongUserOrPassword, QStringLiteral("txtOldPassword"));
    } else {
        return Verdict::refused(QString());
    }
    users.setPassword(trimmed, newPassword);
    return Verdict::passed();
}

Verdict UserAccounts::identify(const QString &name, const QString &password, bool updatingUsers)
{
    const std::optional<QString> type = UserStore(db_).logOn(updatingUsers ? name.trimmed() : name, password);
    if (!type || (updatingUsers && *type != QLatin1String(Administrator)))
        return Verdict::refused(InvalidUser, QStringLiteral("txtUserName"));
    return Verdict::passed();
}
