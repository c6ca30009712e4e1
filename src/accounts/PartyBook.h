#pragma once

#include "foundation/Verdict.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Database;

// One account of the chart of accounts, as the account windows show it.
struct PartyRecord
{
    QString code; // with its dashes, as the masked box shows it ("12-10-001")
    QString name;
    QString address;
    QString phone;
    QString fax;
    QString email;
    QString desc;

    PartyRecord trimmed() const;
};

// An account in a list of similar names.
struct PartyListEntry
{
    QString code;
    QString name;
};

// The chart of accounts: creating an account and changing one with everything that refers to it.
// The checks run here, so the windows only show their verdicts, which name the account windows' boxes:
// cmbPartyName (the account to change), mskPartyCode and txtPartyName.
class PartyBook
{
public:
    explicit PartyBook(Database &db) : db_(db) {}

    // The highest code that begins like the first six characters of a code box's text. An untyped
    // position ("_") matches any character, so "19-__-" finds the highest code of main group 19.
    // Empty when no code matches.
    QString lastCode(const QString &codeBoxText) const;
    // Accounts whose name contains `text` (any letter case), by code.
    QList<PartyListEntry> similarNames(const QString &text) const;
    // The account with exactly this name.
    std::optional<PartyRecord> partyNamed(const QString &name) const;
    // Every account, group heads included, by name.
    QStringList allNames() const;

    // Creates the account. Refuses an incomplete code, a blank name, an existing code or name (also
    // when another workstation inserts the same code or name at the same moment).
    Verdict add(const PartyRecord &party, const QString &userName);
    // Changes the account loaded as `oldCode` / `oldName`, and in the same transaction its posted lines
    // (by code) and the old name in bookings, sharing trips and tariffs.
    Verdict modify(const QString &oldCode, const QString &oldName, const PartyRecord &party, const QString &userName);

    // The account a code box names, refused at `field` with "Party code not found, please enter correct
    // party code" when no account has that code; when `required`, a box left empty is refused first with
    // "Party code is missing, please enter party code".
    Verdict checkCode(const QString &codeBoxText, const QString &field, bool required) const;

    // True when all nine positions of a masked code box are typed.
    static bool isCompleteCode(const QString &codeBoxText);

private:
    // Which of code and name another account already has (the other account's own row excluded).
    enum class Clash { None, Code, Name };
    Clash clash(const QString &code, const QString &name, const QString &ownCode, const QString &ownName) const;
    struct ClashMessages
    {
        QString code;
        QString name;
    };
    // Runs the clash check and `write` in one transaction; a clash, found by the check or raised by the
    // UNIQUE keys when another workstation was quicker, gives the window's duplicate message.
    Verdict writeUnlessClash(const PartyRecord &p, const QString &ownCode, const QString &ownName,
                                  const ClashMessages &messages, const std::function<void()> &write);
    Database &db_;
};
