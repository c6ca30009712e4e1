#pragma once

class Database;

// One user action that writes is one transaction. Rolls back on destruction unless committed, so an
// exception anywhere in the action leaves the database as it was.
// On SQLite it starts with BEGIN IMMEDIATE: the write lock is taken at once, so a read that later turns
// into a write never fails half-way with "database is locked".
class Transaction
{
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();

private:
    Database &db_;
    bool open_ = true;
};
