#pragma once

#include "foundation/ConnectionParams.h"
#include "foundation/DemoData.h"

#include <QTemporaryDir>

// The demo account-year database of one benchmark run, filled at a scale: an SQLite file in a temporary
// folder, or a database on the PostgreSQL server named by VELMORA_TEST_PGHOST, VELMORA_TEST_PGPORT and
// VELMORA_TEST_PGUSER, dropped again when the object goes.
class BenchDatabase
{
public:
    // `backend` is "sqlite" or "postgres"; `name` tells the benchmarks' databases apart.
    BenchDatabase(const QString &backend, const QString &name, int scale);
    ~BenchDatabase();
    BenchDatabase(const BenchDatabase &) = delete;
    BenchDatabase &operator=(const BenchDatabase &) = delete;

    const ConnectionParams &params() const { return params_; }
    const DemoData::Counts &counts() const { return counts_; }
    // How long making and filling it took.
    double seconds() const { return seconds_; }

private:
    QTemporaryDir dir_;
    ConnectionParams params_;
    DemoData::Counts counts_;
    double seconds_ = 0;
};
