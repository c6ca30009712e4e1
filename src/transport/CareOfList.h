#pragma once

#include "foundation/KeysetPager.h"
#include "foundation/Verdict.h"

#include <QString>
#include <QStringList>
#include <memory>

class Database;

// The care-of persons (tblCareOf): people are only added and searched.
class CareOfList
{
public:
    explicit CareOfList(Database &db) : db_(db) {}

    // The checks at the Save button, in this order: the name, leading and trailing blanks aside, is not
    // in the list yet; it is given; the designation is given.
    Verdict check(const QString &name, const QString &designation) const;
    // Adds the person under the name without leading and trailing blanks, so "ALI " and "ALI" are one
    // person. Another workstation adding the same name first gives the message of an existing name.
    Verdict save(const QString &name, const QString &designation, const QString &userName);

    // The persons whose name contains the text typed (everybody when it is empty), by name.
    std::unique_ptr<KeysetPager> search(const QStringList &fields, const QString &name) const;

private:
    Database &db_;
};
