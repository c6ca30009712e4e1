/*
 * Carries out the backup, restore and drop-db commands of the admin tool. Each one reads its
 * options from the shared parser, hands the work to BackupRestore and writes one line of result to
 * out_. Any failure, whether a missing option or a failed Verdict, is thrown as DbError for the
 * caller to print.
 */
#include "app/tools/BackupCommands.h"

#include "backup/BackupRestore.h"
#include "foundation/DbError.h"

#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

namespace {

// Turns a failed Verdict into a DbError that carries its message, so every BackupRestore failure
// reaches the user the same way.
void require(const Verdict &verdict)
{
    if (!verdict)
        throw DbError(verdict.message);
}

// Sizes are shown in binary mebibytes with one decimal; for example 1572864 bytes gives 1572864 /
// 1048576 = 1.5, so "1.5 MiB".
QString mebibytes(qint64 bytes)
{
    return QString::number(bytes / 1048576.0, 'f', 1) + QStringLiteral(" MiB");
}

} // namespace

QString BackupCommands::backupFile() const
{
    const QString file = parser_.value(QStringLiteral("file"));
    if (file.isEmpty())
        throw DbError(QStringLiteral("no backup file given (--file FILE.bak)"));
    return file;
}

int BackupCommands::backup(const ConnectionParams &database)
{
    const QString file = backupFile();
    BackupSet set;
    require(BackupRestore(database).backupToFile(file, &set));
    out_ << QStringLiteral("backup set %1 of %2 written to %3 (%4)")
                .arg(set.number)
                .arg(database.database, QDir::toNativeSeparators(file), mebibytes(set.size))
         << Qt::endl;
    return 0;
}

int BackupCommands::restore(const ConnectionParams &server)
{
    const QString file = backupFile();
    // With --list the command only prints the sets, one per line (number, local creation time,
    // kind, database, size), and returns; --as and --set are then never read.
    if (parser_.isSet(QStringLiteral("list"))) {
        for (const BackupSet &set : BackupArchive(file).sets())
            out_ << QStringLiteral("%1  %2  %3  %4  %5")
                        .arg(set.number)
                        .arg(set.created.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), set.kind, set.database,
                             mebibytes(set.size))
                 << '\n';
        out_.flush();
        return 0;
    }
    const QString newName = parser_.value(QStringLiteral("as"));
    if (newName.isEmpty())
        throw DbError(QStringLiteral("no new database given (--as VelmoraNAME): a backup is restored into a new database"));
    // When --set is absent, set stays 0, which the code treats as the newest set.
    int set = 0; // the newest
    if (parser_.isSet(QStringLiteral("set"))) {
        bool ok = false;
        set = parser_.value(QStringLiteral("set")).toInt(&ok);
        // Rejects 0, negatives and non-numbers such as "abc", so a user can never ask for set 0 by
        // number.
        if (!ok || set < 1)
            throw DbError(QStringLiteral("--set takes the number of a backup set (see --list)"));
    }
    require(BackupRestore(server).restoreFromFile(file, newName, set));
    out_ << QStringLiteral("restored %1 as %2").arg(QDir::toNativeSeparators(file), newName) << Qt::endl;
    return 0;
}

int BackupCommands::dropDb(const ConnectionParams &database)
{
    // The confirmation is checked before BackupRestore is built, so without --yes the database is
    // never touched.
    if (!parser_.isSet(QStringLiteral("yes")))
        throw DbError(QStringLiteral("drop-db removes the database %1 for good; add --yes to confirm").arg(database.database));
    require(BackupRestore(database).dropDatabase());
    out_ << "dropped " << database.database << Qt::endl;
    return 0;
}
