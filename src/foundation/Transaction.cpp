/*
 * Begins a transaction on construction and rolls it back on destruction unless commit() ran.
 */
#include "foundation/Transaction.h"

#include "foundation/Database.h"

Transaction::Transaction(Database &db) : db_(db)
{
    db_.begin();
}

Transaction::~Transaction()
{
    if (open_)
        db_.rollback();
}

void Transaction::commit()
{
    open_ = false;
    db_.commit();
}
