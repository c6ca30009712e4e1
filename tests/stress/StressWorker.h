#pragma once

#include <QDate>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <functional>

class Database;
class VoucherScratch;
struct VoucherHeader;

// The writer the kill suite kills: one workstation doing the book's writing actions one after another,
// at random, until it is killed. Each action is one of the program's own transactions; whatever moment
// the kill lands at, BookCheck must find the book sound.
class StressWorker
{
public:
    // One kind of writing action. `run` returns false when it found nothing to work on (no voucher yet)
    // or was refused (a number taken meanwhile); true when it committed.
    struct Action
    {
        QString name;
        int weight;
        std::function<bool(StressWorker &)> run;
    };
    // Every action the workers do, with how often. A further writing action (end-year processing, the
    // removal of old data) is one more row here.
    static const QList<Action> &actions();

    // `backupFolder` takes the safety backups of end-year processing (the runner empties it).
    StressWorker(Database &db, quint32 seed, const QString &backupFolder);
    // Runs actions until the process is killed; prints the name of each committed action on its own line.
    [[noreturn]] void runForever();

    // Sets up what the actions need: the accounts and a closing date well before the vouchers' dates.
    static void seed(Database &db);

private:
    bool postJournal();
    bool postCashReceived();
    bool modifyVoucher();
    bool deleteVoucher();
    bool renameAccount();
    bool endYear();

    struct Account
    {
        QString code, name;
    };
    QList<Account> accounts() const; // every account but the cash account, as they are called now
    Account anyAccount(const QList<Account> &from);
    QString nextStamp();
    // Empties the scratch table for a new voucher of `type` under the next free number, on a random day.
    VoucherHeader newVoucher(VoucherScratch &scratch, const QString &type);
    // A random day in the 150 days after the closing date, where vouchers may be entered.
    QDate openDay();
    int amount() { return random_.bounded(1, 500000); }

    Database &db_;
    QRandomGenerator random_;
    QString backupFolder_;
    quint64 stamps_ = 0;
};
