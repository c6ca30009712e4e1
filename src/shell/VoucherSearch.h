#pragma once

#include "foundation/Money.h"

#include <QDate>
#include <QList>
#include <QString>

class Database;

// One posted voucher line found by the search command.
struct SearchLine
{
    qint64 srNo = 0;
    QString partyCode;
    QString partyName;
    QDate vDate;
    Money amount; // PartyBalance
    QString description;
};

// Finds posted voucher lines by a piece of their description (ordered by description) or of their
// amount's plain decimal text (ordered by amount: 500 finds 500 and 1500, not 50). An empty text finds
// every line. The result is read a page at a time, each page continuing after the last line read, so a
// search over a million lines shows its first lines at once.
class VoucherSearch
{
public:
    enum class By { Name, Amount };

    VoucherSearch(Database &db, By by, const QString &text);

    // The next lines (at most `limit`); an empty list at the end.
    QList<SearchLine> nextPage(int limit);
    bool atEnd() const { return atEnd_; }

private:
    Database &db_;
    By by_;
    QString pattern_;
    bool atEnd_ = false;
    bool started_ = false;
    SearchLine last_;
};
