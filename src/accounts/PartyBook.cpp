/*
 * Keeps the account table tblPartyInfo: it looks up codes and names, and it creates or changes
 * accounts after checking the code and the name. add and modify trim the record and refuse an
 * incomplete code or a blank name. They then hand an insert or update closure to writeUnlessClash,
 * which runs clash and the write in one transaction and turns a code or name clash into the
 * window's message. modify's closure also carries a new code into tblPartyBalance and a new name
 * into the transport tables. Each verdict names the box the window should focus: OldNameBox,
 * CodeBox or NameBox.
 */
#include "accounts/PartyBook.h"

#include "foundation/Database.h"
#include "foundation/Lookups.h"

namespace {

// The objectNames of the account windows' boxes, put into refused verdicts so the window can point
// at the box at fault.
const QString OldNameBox = QStringLiteral("cmbPartyName");
const QString CodeBox = QStringLiteral("mskPartyCode");
const QString NameBox = QStringLiteral("txtPartyName");

// Reads the columns in PartyRecord's order (code, name, address, phone, fax, email, desc), which
// is the order partyNamed's SELECT lists them.
PartyRecord fromQuery(const QSqlQuery &q)
{
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
            q.value(4).toString(), q.value(5).toString(), q.value(6).toString()};
}

} // namespace

// Every field but the code is trimmed; the code keeps the masked box's text as it is, so
// isCompleteCode sees exactly what was typed.
PartyRecord PartyRecord::trimmed() const
{
    return {code, name.trimmed(), address.trimmed(), phone.trimmed(), fax.trimmed(), email.trimmed(), desc.trimmed()};
}

Verdict PartyBook::checkCode(const QString &codeBoxText, const QString &field, bool required) const
{
    // The whole text is compared with the empty mask, so a partly typed code passes this test and
    // goes on to the lookup.
    if (required && codeBoxText == QLatin1String(EmptyCodeMask))
        return Verdict::refused(QStringLiteral("Party code is missing, please enter party code"), field);
    // A code counts as found only when PartyNameOfCode gives a non-empty name for it.
    if (PartyNameOfCode(db_, codeBoxText).isEmpty())
        return Verdict::refused(QStringLiteral("Party code not found, please enter correct party code"), field);
    return Verdict::passed();
}

bool PartyBook::isCompleteCode(const QString &codeBoxText)
{
    // Each of the first nine characters must be typed. For example "12-10-001" passes, "12-10-0_1"
    // fails at its underscore, and any text shorter than nine characters fails.
    return codeBoxText.size() >= 9 && !codeBoxText.left(9).contains(u'_');
}

QString PartyBook::lastCode(const QString &codeBoxText) const
{
    // Only digits, dashes and "_" can be in a code box, so the prefix is a LIKE pattern as it stands.
    const QString prefix = codeBoxText.left(6);
    // The pattern is the six characters plus "%", e.g. "19-__-%". MAX compares the codes as text,
    // so with "19-05-003" and "19-12-001" it returns "19-12-001".
    return db_.scalar(QStringLiteral("SELECT MAX(PartyCode) FROM tblPartyInfo WHERE PartyCode LIKE ?"),
                      {prefix + u'%'}).toString();
}

QList<PartyListEntry> PartyBook::similarNames(const QString &text) const
{
    QList<PartyListEntry> list;
    // The WHERE condition is the one Database builds for PartyName, and its only parameter is the
    // pattern containsPattern makes from `text`.
    QSqlQuery q = db_.exec(QStringLiteral("SELECT PartyCode, PartyName FROM tblPartyInfo WHERE %1 ORDER BY PartyCode")
                               .arg(db_.likeContainsSql(QStringLiteral("PartyName"))),
                           {Database::containsPattern(text)});
    while (q.next())
        list.append({q.value(0).toString(), q.value(1).toString()});
    return list;
}

std::optional<PartyRecord> PartyBook::partyNamed(const QString &name) const
{
    QSqlQuery q = db_.exec(QStringLiteral("SELECT PartyCode, PartyName, PartyAddress, PartyPhone, PartyFax, PartyEmail, PartyDesc "
                                          "FROM tblPartyInfo WHERE PartyName = ?"),
                           {name});
    // Only the first matching row is read; when no row matches, the result is nullopt.
    if (!q.next())
        return std::nullopt;
    return fromQuery(q);
}

QStringList PartyBook::allNames() const
{
    QStringList names;
    // textOrder supplies the ORDER BY expression for the name column.
    QSqlQuery q = db_.exec(QStringLiteral("SELECT PartyName FROM tblPartyInfo ORDER BY ") + db_.textOrder(QStringLiteral("PartyName")));
    while (q.next())
        names << q.value(0).toString();
    return names;
}

// ownCode and ownName let an account keep its own code or name without a clash. add passes empty
// strings, so every existing row counts.
PartyBook::Clash PartyBook::clash(const QString &code, const QString &name, const QString &ownCode, const QString &ownName) const
{
    // A clash on the code is reported before one on the name, whichever rows the database returns first.
    if (code != ownCode && db_.scalar(QStringLiteral("SELECT 1 FROM tblPartyInfo WHERE PartyCode = ?"), {code}).isValid())
        return Clash::Code;
    if (name != ownName && db_.scalar(QStringLiteral("SELECT 1 FROM tblPartyInfo WHERE PartyName = ?"), {name}).isValid())
        return Clash::Name;
    return Clash::None;
}

Verdict PartyBook::writeUnlessClash(const PartyRecord &p, const QString &ownCode, const QString &ownName,
                                         const ClashMessages &messages, const std::function<void()> &write)
{
    // This stays None unless clash runs, and it is read only after the transaction has ended or a
    // unique violation has been handled.
    Clash found = Clash::None;
    try {
        // The check and the write share one transaction, so when a clash is found the write is
        // skipped and the closure commits nothing.
        db_.transact([&] {
            found = clash(p.code, p.name, ownCode, ownName);
            if (found == Clash::None)
                write();
        });
    } catch (const DbError &e) {
        // Another workstation wrote the same code or name between our check and our write: its row is
        // committed now, so the check tells which message is due.
        if (!e.isUniqueViolation())
            throw;
        // This runs after the failed transaction, when the other row is visible. A unique
        // violation that the check still cannot explain is rethrown unchanged.
        found = clash(p.code, p.name, ownCode, ownName);
        if (found == Clash::None)
            throw;
    }
    // The code is tested before the name, in the same order clash uses.
    if (found == Clash::Code)
        return Verdict::refused(messages.code, CodeBox);
    if (found == Clash::Name)
        return Verdict::refused(messages.name, NameBox);
    return Verdict::passed();
}

Verdict PartyBook::add(const PartyRecord &input, const QString &userName)
{
    // The checks run on the trimmed record, so a name made only of spaces counts as blank.
    const PartyRecord p = input.trimmed();
    if (!isCompleteCode(p.code))
        return Verdict::refused(QStringLiteral("Party Code is missing, Enter proper party code"), CodeBox);
    if (p.name.isEmpty())
        return Verdict::refused(QStringLiteral("Party name is missing, Blank name is not acceptable"), NameBox);
    // With an empty own code and name, any existing row with this code or name is a clash.
    return writeUnlessClash(p, QString(), QString(),
                            {QStringLiteral("Party Code already exist, Duplication is not allowed"),
                             QStringLiteral("Party Name already exist, Duplication is not allowed")},
                            [&] {
                                // This insert runs only inside writeUnlessClash's transaction, and
                                // only when no clash was found.
                                db_.exec(QStringLiteral("INSERT INTO tblPartyInfo (PartyName, PartyCode, PartyAddress, PartyPhone, PartyFax, "
                                                        "PartyEmail, PartyDesc, UserName) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                                         {p.name, p.code, p.address, p.phone, p.fax, p.email, p.desc, userName});
                            });
}

Verdict PartyBook::modify(const QString &oldCode, const QString &oldName, const PartyRecord &input, const QString &userName)
{
    const PartyRecord p = input.trimmed();
    // An empty old name means no account is loaded in the window, so there is nothing to change.
    if (oldName.isEmpty())
        return Verdict::refused(QStringLiteral("Please first add party info. then modified"), OldNameBox);
    // Here the name is checked before the code, the opposite of add's order.
    if (p.name.isEmpty())
        return Verdict::refused(QStringLiteral("Party name is missing, Blank name is not acceptable"), NameBox);
    if (!isCompleteCode(p.code))
        return Verdict::refused(QStringLiteral("Party code is missing, Enter proper party code"), CodeBox);
    // The loaded code and name are passed as the account's own, so leaving either one unchanged is
    // not a clash.
    return writeUnlessClash(p, oldCode, oldName,
                            {QStringLiteral("Party code already exist, Duplication is not allowed"),
                             QStringLiteral("Party name already exist, Duplication is not allowed")},
                            [&] {
        // The account row is found by its old code, and in the same transaction the posted lines
        // in tblPartyBalance get the new code and name.
        db_.exec(QStringLiteral("UPDATE tblPartyInfo SET PartyCode = ?, PartyName = ?, PartyAddress = ?, PartyPhone = ?, "
                                "PartyFax = ?, PartyEmail = ?, PartyDesc = ?, UserName = ? WHERE PartyCode = ?"),
                 {p.code, p.name, p.address, p.phone, p.fax, p.email, p.desc, userName, oldCode});
        db_.exec(QStringLiteral("UPDATE tblPartyBalance SET PartyCode = ?, PartyName = ? WHERE PartyCode = ?"), {p.code, p.name, oldCode});
        // When the name is unchanged, the tables that refer to the account by name need nothing.
        // Otherwise each use of the old name in transport bookings and tariffs is renamed,
        // CompanyName included.
        if (p.name == oldName)
            return;
        db_.exec(QStringLiteral("UPDATE tblSharingTransport SET PartyName = ? WHERE PartyName = ?"), {p.name, oldName});
        db_.exec(QStringLiteral("UPDATE tblSpecialTransport SET PartyName = ? WHERE PartyName = ?"), {p.name, oldName});
        db_.exec(QStringLiteral("UPDATE tblSpecialTransport SET CompanyName = ? WHERE CompanyName = ?"), {p.name, oldName});
        db_.exec(QStringLiteral("UPDATE tblTransportTariff SET PartyName = ? WHERE PartyName = ?"), {p.name, oldName});
    });
}
