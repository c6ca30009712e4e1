#pragma once

#include "closing/ClosingWork.h"

#include <QDate>
#include <QList>
#include <QString>

class Database;

// The removal of data after a date R: every voucher line dated after R (opening-balance lines included)
// and every row of tblOtherServices after R are deleted; lines dated R stay, and the closing date and the
// transport tables are not touched. In one transaction after a safety backup (ClosingWork); R must still
// be open for entry when the transaction reads the closing date, so closed days are never removed.
class DataRemoval
{
public:
    explicit DataRemoval(Database &db) : db_(db) {}

    Verdict run(const QDate &date, const QString &safetyBackup, const WorkProgress &progress = {});
    QList<WorkStep> statements(const QDate &date) const;

private:
    Database &db_;
};
