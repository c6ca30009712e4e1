/*
 * Account operations on the logon table: creating users, changing a user's type or password, and
 * identifying at logon. Each returns a Verdict that names the box to focus on refusal. Rights
 * checks read the caller's UserType through isAdministrator. Creating and retyping users read the
 * rights and the name's presence in the same transaction as the write.
 */
#include "users/UserAccounts.h"

#include "foundation/Database.h"
#include "users/UserStore.h"

namespace {

const QString NameMissing = QStringLiteral("User name is missing");
const QString InvalidUser = QStringLiteral("Invalid user name or password");

} // namespace

const QString UserAccounts::PasswordsDiffer = QStringLiteral("The password you type do not match");
const QString UserAccounts::WrongUserOrPassword = QStringLiteral("User name or old password is incorrect");
const QString UserAccounts::AdministratorsOnly = QStringLiteral("Only an administrator can create an ADMINISTRATOR user");
const QString UserAccounts::TypeChangeRefused = QStringLiteral("Only an administrator can change the type of a user");

bool UserAccounts::isAdministrator(const QString &userName) const
{
    // Compared as text, so any UserType other than exactly Administrator counts as not an
    // administrator.
    return db_.scalar(QStringLiteral("SELECT UserType FROM tblLogon WHERE UserName = ?"), {userName}).toString()
        == QLatin1String(Administrator);
}

Verdict UserAccounts::createUser(const QString &currentUserName, const QString &name, const QString &password,
                                 const QString &userType)
{
    const QString box = QStringLiteral("txtNewUser");
    // The name is trimmed before the duplicate check and the insert, so "ALI " and "ALI" are one
    // user; the password is used exactly as typed.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return Verdict::refused(NameMissing, box);
    if (password.isEmpty())
        return Verdict::refused(QStringLiteral("Password is missing"), QStringLiteral("txtPassword"));
    const Verdict duplicate = Verdict::refused(QStringLiteral("User name already exist, Duplication is not allowed"), box);
    UserStore users(db_);
    Verdict verdict = Verdict::passed();
    try {
        db_.transact([&] {
            // The administrator check, the name check and the insert share one transaction, so the
            // rights and the name's absence are read just before writing.
            if (userType == QLatin1String(Administrator) && !isAdministrator(currentUserName))
                verdict = Verdict::refused(AdministratorsOnly, QStringLiteral("optAdministrator"));
            else if (users.exists(trimmed))
                verdict = duplicate;
            else
                users.addUser(trimmed, password, userType);
        });
    } catch (const DbError &error) {
        // Another workstation created the same name between our check and our insert.
        if (error.isUniqueViolation())
            return duplicate;
        // Any other database error reaches the caller unchanged.
        throw;
    }
    return verdict;
}

Verdict UserAccounts::updateUserType(const QString &identifiedUserName, const QString &name, const QString &userType)
{
    const QString trimmed = name.trimmed();
    UserStore users(db_);
    Verdict verdict = Verdict::passed();
    db_.transact([&] {
        // Only an administrator, identified by name, may change types; the target name is trimmed
        // the same way as at creation.
        if (!isAdministrator(identifiedUserName))
            verdict = Verdict::refused(TypeChangeRefused, QStringLiteral("txtNewUser"));
        else if (!users.exists(trimmed))
            verdict = Verdict::refused(InvalidUser, QStringLiteral("txtNewUser"));
        else
            users.setUserType(trimmed, userType);
    });
    return verdict;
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
    // An administrator may reset any existing user's password without the old one; a common user
    // may change only his own, and must give the old password.
    if (currentUserType == QLatin1String(Administrator)) {
        if (!users.exists(trimmed))
            return Verdict::refused(WrongUserOrPassword, nameBox);
    } else if (currentUserType == QLatin1String(CommonUser)) {
        if (trimmed != currentUserName)
            return Verdict::refused(WrongUserOrPassword, nameBox);
        // An unknown name, someone else's name and a wrong old password all give the same message
        // and differ only in the box focused.
        if (!users.checkPassword(trimmed, oldPassword))
            return Verdict::refused(WrongUserOrPassword, QStringLiteral("txtOldPassword"));
    } else {
        // Any other user type is refused with an empty message.
        return Verdict::refused(QString());
    }
    users.setPassword(trimmed, newPassword);
    return Verdict::passed();
}

Verdict UserAccounts::identify(const QString &name, const QString &password, bool updatingUsers)
{
    // Only when updating users is the name trimmed and an administrator required; a plain
    // identification takes the name exactly as typed.
    const std::optional<QString> type = UserStore(db_).logOn(updatingUsers ? name.trimmed() : name, password);
    if (!type || (updatingUsers && *type != QLatin1String(Administrator)))
        return Verdict::refused(InvalidUser, QStringLiteral("txtUserName"));
    return Verdict::passed();
}
