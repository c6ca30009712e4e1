#include "foundation/Lookups.h"

#include "foundation/Database.h"

#include <QRegularExpression>

int NextVoucherNo(Database &db, const QString &voucherType)
{
    const QVariant max = db.scalar(QStringLiteral("SELECT MAX(VoucherNo) FROM tblPartyBalance WHERE VoucherType = ?"),
                                   {voucherType});
    return (max.isNull() ? 0 : max.toInt()) + 1;
}

QString PartyCodeOfName(Database &db, const QString &name)
{
    return db.scalar(QStringLiteral("SELECT PartyCode FROM tblPartyInfo WHERE PartyName = ?"), {name}).toString();
}

QString PartyNameOfCode(Database &db, const QString &code)
{
    return db.scalar(QStringLiteral("SELECT PartyName FROM tblPartyInfo WHERE PartyCode = ?"), {code}).toString();
}

QStringList PartyNames(Database &db)
{
    QStringList names;
    QSqlQuery query = db.exec(QStringLiteral("SELECT PartyName FROM tblPartyInfo WHERE PartyCode NOT LIKE '__-__-000%' ORDER BY ")
                              + db.textOrder(QStringLiteral("PartyName")));
    while (query.next())
        names << query.value(0).toString();
    return names;
}

bool isGroupHead(const QString &code)
{
    return code.size() >= 9 && code.mid(5, 4) == QLatin1String("-000");
}

QStringList DistinctValues(Database &db, const QString &table, const QString &column)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    if (!identifier.match(table).hasMatch() || !identifier.match(column).hasMatch())
        throw DbError(QStringLiteral("Listing the values of %1.%2").arg(table, column), QStringLiteral("not a table and column name"));
    QStringList values;
    // GROUP BY rather than DISTINCT: PostgreSQL orders a DISTINCT list only by what it selects, not by a collation of it.
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM %2 GROUP BY %1 ORDER BY %3").arg(column, table, db.textOrder(column)));
    while (q.next())
        values << q.value(0).toString();
    return values;
}
