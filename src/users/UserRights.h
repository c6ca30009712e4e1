#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Database;

// The menu items each user is denied, kept in tblUserRights as one comma-separated list per user.
class UserRights
{
public:
    // One right: the menu item it names, the caption of its check box, and where the box sits.
    struct Right
    {
        QString name;
        QString caption;
        QString tab;   // "ACCOUNTS" or "UTILITIES"
        QString group; // the group box on the tab
    };
    // Every right in the rights window's control order (the order a saved list follows).
    static const QList<Right> &all();

    explicit UserRights(Database &db) : db_(db) {}

    // The names denied to the user (empty when the user has no row or an empty list).
    QStringList denied(const QString &userName) const;
    // Replaces the user's row by one holding `deniedNames` in control order; two workstations saving
    // at once still leave one row.
    void save(const QString &userName, const QStringList &deniedNames);
    // The stored form of a list: names in control order joined with "," and no blanks.
    static QString storedList(const QStringList &deniedNames);

private:
    Database &db_;
};
