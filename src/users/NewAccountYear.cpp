/*
 * Adds the first administrator to a new account-year database.
 */
#include "users/NewAccountYear.h"

#include "foundation/DatabaseCreator.h"
#include "users/UserAccounts.h"
#include "users/UserStore.h"

void createAccountYear(const NewDatabase &request)
{
    NewDatabase withAdministrator = request;
    // Name, password and the request's own step are captured by value, and the administrator is
    // added before that step runs.
    withAdministrator.thenFill = [name = request.adminName, password = request.adminPassword, more = request.thenFill](Database &db) {
        UserStore(db).addUser(name, password, QString::fromLatin1(UserAccounts::Administrator));
        if (more)
            more(db);
    };
    DatabaseCreator::create(withAdministrator);
}
