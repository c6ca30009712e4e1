/*
 * Adds care-of persons to tblCareOf and finds them by a piece of their name. save runs check and
 * the insert in one transaction, so the duplicate test and the write see the same rows. A
 * unique-key violation raised by the insert becomes the same "already created" refusal.
 */
#include "transport/CareOfList.h"

#include "foundation/Database.h"
#include "foundation/KeysetPager.h"

namespace {

const QString Exists = QStringLiteral("User already created, please choose another one");

} // namespace

Verdict CareOfList::check(const QString &name, const QString &designation) const
{
    const QString trimmed = name.trimmed();
    // The name is compared after trimming, the same way save stores it.
    if (db_.scalar(QStringLiteral("SELECT 1 FROM tblCareOf WHERE Name = ?"), {trimmed}).isValid())
        return Verdict::refused(Exists, QStringLiteral("txtName"));
    if (trimmed.isEmpty())
        return Verdict::refused(QStringLiteral("Name is missing, please enter name"), QStringLiteral("txtName"));
    if (designation.trimmed().isEmpty())
        return Verdict::refused(QStringLiteral("Designation is missing, please enter designation"), QStringLiteral("txtDesignation"));
    return Verdict::passed();
}

Verdict CareOfList::save(const QString &name, const QString &designation, const QString &userName)
{
    Verdict verdict;
    try {
        db_.transact([&] {
            verdict = check(name, designation);
            if (verdict)
                db_.exec(QStringLiteral("INSERT INTO tblCareOf (Name, Designation, UserName) VALUES (?, ?, ?)"),
                         {name.trimmed(), designation, userName});
        });
    } catch (const DbError &e) {
        // Only a unique-key violation becomes a refusal. Any other database error propagates to
        // the caller.
        if (!e.isUniqueViolation())
            throw;
        return Verdict::refused(Exists, QStringLiteral("txtName"));
    }
    // When the check passes, the success verdict replaces the passed one. A refusal is returned
    // unchanged.
    return verdict ? Verdict{true, QStringLiteral("Care of person has created successfully"), QStringLiteral("txtName")} : verdict;
}

std::unique_ptr<KeysetPager> CareOfList::search(const QStringList &fields, const QString &name) const
{
    KeysetPager::Query q{QStringLiteral("tblCareOf"), fields, {QStringLiteral("Name")}, {}, {}, {}, {}};
    if (!name.isEmpty()) {
        // An empty name adds no condition, so every care-of person is listed, ordered by Name.
        q.conditions << db_.likeContainsSql(QStringLiteral("Name"));
        q.values << Database::containsPattern(name);
    }
    return std::make_unique<KeysetPager>(db_, q);
}
