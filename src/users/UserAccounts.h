#pragma once

#include "foundation/Verdict.h"

#include <QString>

class Database;

// The rules of the user window and of the identification prompt: creating a user, changing a user's
// type, changing a password, and identifying a user again before a risky operation. Each checks its input
// first and answers with a verdict naming the box to focus; names are compared exactly, after trimming.
class UserAccounts
{
public:
    static constexpr const char *Administrator = "ADMINISTRATOR";
    static constexpr const char *CommonUser = "COMMON USER";

    // The refusals after which the user window empties boxes: the two new passwords, or the user name and
    // the old password.
    static const QString PasswordsDiffer;
    static const QString WrongUserOrPassword;

    explicit UserAccounts(Database &db) : db_(db) {}

    // Only an administrator creates an administrator or changes a user's type: the logged-on user for a
    // new user, the administrator who answered the identification prompt for a change of type. Whether
    // that user is one is read again inside the writing transaction: another workstation may have
    // changed it since.
    Verdict createUser(const QString &currentUserName, const QString &name, const QString &password, const QString &userType);
    Verdict updateUserType(const QString &identifiedUserName, const QString &name, const QString &userType);
    static const QString AdministratorsOnly;
    static const QString TypeChangeRefused;
    // `currentUserName`/`currentUserType` are the logged-on user's; an administrator changes anyone's
    // password without the old one, a common user only his own, with the old one. A user of neither type
    // is refused without a message.
    Verdict changePassword(const QString &currentUserName, const QString &currentUserType, const QString &name,
                           const QString &oldPassword, const QString &newPassword, const QString &confirmPassword);
    // The identification prompt: before updating users only an administrator passes and the name is taken
    // trimmed; before the closing-date items any user passes, with the name exactly as typed.
    Verdict identify(const QString &name, const QString &password, bool updatingUsers);

private:
    bool isAdministrator(const QString &userName) const;
    Database &db_;
};
