#pragma once

#include "foundation/ConnectionParams.h"

#include <QDate>
#include <QString>
#include <functional>

class Database;

// What a new account-year database needs: where, its name, the first administrator, the closing date.
struct NewDatabase
{
    ConnectionParams params; // type, folder or server, and the new database's name
    QString adminName;
    QString adminPassword;
    QDate closingDate;       // invalid: 31 December of last year
    // Further work done inside the creation (demo data, for example): if it fails, nothing is created.
    std::function<void(Database &)> thenFill;
};

// Creates an account-year database with its schema, views and single rows. All of it or nothing: the
// database is made under a name that no list shows and takes its own name only when complete, so a
// failure, or a creation killed halfway, leaves nothing that a list shows or that blocks the next
// attempt. The first administrator is written by createAccountYear() (users/), which creates through here.
class DatabaseCreator
{
public:
    // Throws DbError with a message fit for the user (existing name, bad name, unreachable server,
    // folder without write permission, failed creation).
    static void create(const NewDatabase &request);
    // Runs the backend's schema file in one transaction.
    static void installSchema(Database &db);
};
