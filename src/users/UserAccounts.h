#pragma once

#include <QString>

class Database;

// The rules of the user window: creating a user, changing a user's type and changing a password. Each
// action checks its input first and reports the outcome; the window shows the outcome's message and
// decides where the focus goes. Names are compared exactly, after trimming.
class UserAccounts
{
public:
    enum class Outcome {
        Done,
        NameMissing,            // "User name is missing"
        PasswordMissing,        // "Password is missing"
        DuplicateName,          // "User name already exist, Duplication is not allowed"
        UnknownUser,            // "Invalid user name or password"
        PasswordsDiffer,        // "The password you type do not match"
        WrongUser,              // "User name or old password is incorrect", the name is at fault
        WrongOldPassword,       // the same text, the old password is at fault
        NotAllowed,             // a user of neither type: nothing happens, no message
        AdministratorsOnly,     // a user who is not an administrator makes an administrator
        TypeChangeRefused,      // a user who is not an administrator changes a user's type
    };

    static constexpr const char *Administrator = "ADMINISTRATOR";
    static constexpr const char *CommonUser = "COMMON USER";

    explicit UserAccounts(Database &db) : db_(db) {}

    // The refusal text of an outcome (empty for Done and NotAllowed).
    static QString refusalText(Outcome outcome);

    // Only an administrator creates an administrator or changes a user's type: the logged-on user for a
    // new user, the administrator who answered the identification prompt for a change of type. Whether
    // that user is one is read again inside the writing transaction: another workstation may have
    // changed it since.
    Outcome createUser(const QString &currentUserName, const QString &name, const QString &password, const QString &userType);
    Outcome updateUserType(const QString &identifiedUserName, const QString &name, const QString &userType);
    // `currentUserName`/`currentUserType` are the logged-on user's; an administrator changes anyone's
    // password without the old one, a common user only his own, with the old one.
    Outcome changePassword(const QString &currentUserName, const QString &currentUserType, const QString &name,
                           const QString &oldPassword, const QString &newPassword, const QString &confirmPassword);

private:
    bool isAdministrator(const QString &userName) const;
    Database &db_;
};
