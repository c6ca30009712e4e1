#pragma once

#include "foundation/Database.h"
#include "foundation/GridModel.h"
#include "foundation/KeysetPager.h"
#include "support/TestDatabase.h"

#include <QStringList>
#include <memory>

// Accounts for the transport tests: a company and agents, one with an apostrophe in his name.
inline void addTransportAccounts(Database &db)
{
    const char *accounts[][2] = {{"12-10-001", "AL NOOR TRAVEL"}, {"12-10-002", "O'NEIL TOURS"}, {"12-10-003", "ZAMZAM HAJJ GROUP"},
                                 {"12-20-001", "DIYAFA BUS COMPANY"}};
    for (const auto &a : accounts)
        db.exec(QStringLiteral("INSERT INTO tblPartyInfo (PartyCode, PartyName) VALUES (?, ?)"),
                {QString::fromLatin1(a[0]), QString::fromLatin1(a[1])});
}

// A database with those accounts, closed up to 31/12/2025.
inline std::unique_ptr<TestDatabase> transportDatabase(const QString &backend)
{
    auto t = std::make_unique<TestDatabase>(backend);
    addTransportAccounts(t->db());
    t->setClosingDate(QStringLiteral("2025-12-31"));
    return t;
}

// Every row of a paged grid (all pages read), as the texts of one column.
inline QStringList gridColumn(GridModel &model, std::unique_ptr<KeysetPager> pager, int column)
{
    model.setPager(std::move(pager));
    while (model.canFetchMore({}))
        model.fetchMore({});
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.text(row, column);
    return texts;
}

inline qint64 countOf(Database &db, const QString &sql, const QVariantList &values = {})
{
    return db.scalar(sql, values).toLongLong();
}
