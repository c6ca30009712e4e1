#pragma once

#include "foundation/Database.h"

// Makes the test database refuse a write half-way through an action: a trigger on `table` that raises
// `message` before each `event` ("INSERT", "UPDATE") of a row where `condition` holds (NEW.column ...).
// A real failure of the database, not a stand-in, created only in the test's own database.
inline void installFailure(Database &db, const QString &table, const QString &event, const QString &condition, const QString &message)
{
    if (db.isSqlite()) {
        db.runScript(QStringLiteral("CREATE TRIGGER failHere BEFORE %1 ON %2 WHEN %3 BEGIN SELECT RAISE(ABORT, '%4'); END;\n")
                         .arg(event, table, condition, message));
    } else {
        db.runScript(QStringLiteral("CREATE FUNCTION failHere() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION '%1'; END $$;\n"
                                    "CREATE TRIGGER failHere BEFORE %2 ON %3 FOR EACH ROW WHEN (%4) EXECUTE FUNCTION failHere();\n")
                         .arg(message, event, table, condition));
    }
}
