/*
 * Small queries on the accounts table tblPartyInfo and the voucher table tblPartyBalance, each run
 * on the given Database connection.
 */
#include "foundation/Lookups.h"

#include "foundation/Database.h"


int NextVoucherNo(Database &db, const QString &voucherType)
{
    const QVariant max = db.scalar(QStringLiteral("SELECT MAX(VoucherNo) FROM tblPartyBalance WHERE VoucherType = ?"),
                                   {voucherType});
    // MAX over no rows is NULL, so the first voucher of a type gets number 1.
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

bool PartyNameExists(Database &db, const QString &name)
{
    // FOR SHARE is added only inside a PostgreSQL transaction, where the lock lasts until commit
    // or rollback.
    const bool lock = db.isPostgres() && db.inTransaction();
    return db.scalar(lock ? QStringLiteral("SELECT 1 FROM tblPartyInfo WHERE PartyName = ? FOR SHARE")
                          : QStringLiteral("SELECT 1 FROM tblPartyInfo WHERE PartyName = ?"),
                     {name})
        .isValid();
}

QStringList PartyNames(Database &db)
{
    QStringList names;
    // In LIKE each "_" matches one character, so the pattern leaves out codes such as 19-10-000,
    // the group heads.
    QSqlQuery query = db.exec(QStringLiteral("SELECT PartyName FROM tblPartyInfo WHERE PartyCode NOT LIKE '__-__-000%' ORDER BY ")
                              + db.textOrder(QStringLiteral("PartyName")));
    while (query.next())
        names << query.value(0).toString();
    return names;
}

bool isGroupHead(const QString &code)
{
    // Characters 5 to 8 of "19-10-000" are "-000"; shorter codes are never group heads.
    return code.size() >= 9 && code.mid(5, 4) == QLatin1String("-000");
}
