#pragma once

#include "foundation/ConnectionParams.h"
#include "foundation/Database.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// A fresh, empty account-year database for one test, on SQLite or on the throwaway PostgreSQL server that
// the test command starts (VELMORA_TEST_PGHOST, VELMORA_TEST_PGPORT, VELMORA_TEST_PGUSER). Removed again
// when the object goes.
class TestDatabase
{
public:
    // "sqlite" always, "postgres" too when a test server is there.
    static QStringList backends();
    // The "backend" column of a data-driven test with one row per backend.
    static void addBackendRows();
    // The PostgreSQL test server (database left empty), or an invalid type when there is none.
    static ConnectionParams postgresServer();

    explicit TestDatabase(const QString &backend, bool withSchema = true);
    ~TestDatabase();

    Database &db() { return *db_; }
    const ConnectionParams &params() const { return params_; }
    // A second connection to the same database: another workstation.
    std::unique_ptr<Database> openAnother() const;
    // Sets the closing date (tblClosingDate) for tests that post.
    void setClosingDate(const QString &isoDate);

private:
    QString backend_;
    QTemporaryDir dir_;
    ConnectionParams params_;
    std::unique_ptr<Database> db_;
};
