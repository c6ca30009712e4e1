/*
 * Keeps numbered backup sets inside one tar file. Each set is a folder set-NNNN/ that holds a data
 * entry and a manifest.json recording its database, kind, time, size and SHA-256. sets() scans the
 * tar for manifests and checks that their data entries exist; find picks one set, and extract
 * copies its data out and verifies the size and digest. addSet never edits the file in place. It
 * copies the old entries and the new ones into a hidden temporary file beside it, syncs that file,
 * reads it back against the digests ArchiveWriter recorded, then renames it over the original and
 * syncs the folder.
 */
#include "backup/BackupArchive.h"

#include "foundation/DbError.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryFile>

#include <archive.h>
#include <archive_entry.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {

// setFromManifest refuses any manifest whose "format" field differs from this, which tells a
// backup manifest apart from any other JSON in a tar.
const QString ManifestFormat = QStringLiteral("Velmora TMS backup set");
// Data is copied and hashed through a 1 MiB buffer, so no entry is ever held whole in memory.
constexpr qint64 ChunkSize = 1 << 20;

using ArchivePtr = std::unique_ptr<archive, int (*)(archive *)>;
using EntryPtr = std::unique_ptr<archive_entry, void (*)(archive_entry *)>;

// Adds the errno text to libarchive's message when the message does not already contain it, so a
// failed open reports, for example, the system's "No such file or directory" as well.
QString errorOf(archive *a)
{
    const char *text = archive_error_string(a);
    QString message = text ? QString::fromLocal8Bit(text) : QStringLiteral("unknown error");
    const int code = archive_errno(a);
    if (code > 0 && !message.contains(QString::fromLocal8Bit(std::strerror(code))))
        message += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(code)));
    return message;
}

QString notABackup(const QString &path)
{
    return QStringLiteral("%1 is not a Velmora TMS backup file").arg(QDir::toNativeSeparators(path));
}

// Reads the entries of a tar file in order; `visit` may read the entry's data and returns false to stop.
void forEachEntry(const QString &path, const std::function<bool(archive *, archive_entry *)> &visit)
{
    // The deleter frees the reader on every exit, including when visit throws.
    ArchivePtr reader(archive_read_new(), archive_read_free);
    archive_read_support_format_tar(reader.get());
    if (archive_read_open_filename(reader.get(), QFile::encodeName(path).constData(), 1 << 16) != ARCHIVE_OK)
        throw DbError(notABackup(path), errorOf(reader.get()));
    for (;;) {
        archive_entry *entry = nullptr;
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF)
            return;
        // ARCHIVE_WARN is tolerated and the entry is still visited; only worse statuses (failed,
        // fatal) throw.
        if (status < ARCHIVE_WARN)
            throw DbError(notABackup(path), errorOf(reader.get()));
        // A visitor that found what it wanted returns false, and the rest of the tar is never
        // read.
        if (!visit(reader.get(), entry))
            return;
    }
}

// Reads the data of the current entry in chunks, handing each to `take`; returns the digest of it all.
QByteArray readData(archive *reader, const QString &path, const std::function<void(const char *, qint64)> &take = {})
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray buffer(ChunkSize, Qt::Uninitialized);
    for (;;) {
        // A return of 0 ends the entry and a negative value is a read error; only the n bytes
        // actually read are hashed and passed on.
        const la_ssize_t n = archive_read_data(reader, buffer.data(), size_t(buffer.size()));
        if (n < 0)
            throw DbError(QStringLiteral("%1 is damaged").arg(QDir::toNativeSeparators(path)), errorOf(reader));
        if (n == 0)
            return hash.result().toHex();
        hash.addData(QByteArrayView(buffer.constData(), n));
        if (take)
            take(buffer.constData(), n);
    }
}

QString entryName(archive_entry *entry)
{
    const char *name = archive_entry_pathname(entry);
    return name ? QString::fromUtf8(name) : QString();
}

// Writes the archive a new set goes into, remembering the digest of every entry it writes so that the
// finished file can be read back and compared.
class ArchiveWriter
{
public:
    ArchiveWriter(int fd, const QString &path) : writer_(archive_write_new(), archive_write_free), path_(path)
    {
        // The pax-restricted format writes plain ustar headers and uses pax extensions only for
        // entries that need them, such as long names.
        archive_write_set_format_pax_restricted(writer_.get());
        if (archive_write_open_fd(writer_.get(), fd) != ARCHIVE_OK)
            fail();
    }

    void copyEntry(archive *reader, archive_entry *entry, const QString &from)
    {
        // Reuses the source entry's header unchanged, so copied sets keep their names, sizes and
        // times while readData streams and hashes the data.
        if (archive_write_header(writer_.get(), entry) != ARCHIVE_OK)
            fail();
        written_.insert(entryName(entry), readData(reader, from, [this](const char *data, qint64 n) { write(data, n); }));
    }

    QByteArray addFile(const QString &name, const QString &source, const QDateTime &when)
    {
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly))
            throw DbError(QStringLiteral("The copy %1 cannot be read").arg(QDir::toNativeSeparators(source)), in.errorString());
        // A tar header must state the size before the data, so it is fixed from in.size() now; if
        // the copy grows or shrinks while it is read, the total check below throws.
        header(name, in.size(), when);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        QByteArray buffer(ChunkSize, Qt::Uninitialized);
        qint64 total = 0;
        for (;;) {
            const qint64 n = in.read(buffer.data(), buffer.size());
            if (n < 0)
                throw DbError(QStringLiteral("The copy %1 cannot be read").arg(QDir::toNativeSeparators(source)), in.errorString());
            if (n == 0)
                break;
            hash.addData(QByteArrayView(buffer.constData(), n));
            write(buffer.constData(), n);
            total += n;
        }
        if (total != in.size())
            throw DbError(QStringLiteral("The copy %1 changed while it was being archived").arg(QDir::toNativeSeparators(source)));
        // The digest is recorded for the read-back check and returned so that addSet can put it
        // into the manifest.
        return written_[name] = hash.result().toHex();
    }

    void addBytes(const QString &name, const QByteArray &data, const QDateTime &when)
    {
        header(name, data.size(), when);
        write(data.constData(), data.size());
        // The manifest's digest is recorded too, so the read-back check also covers the manifest.
        written_.insert(name, QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
    }

    void close()
    {
        // Closing writes the final blocks and the tar end marker; the file is not complete until
        // this succeeds.
        if (archive_write_close(writer_.get()) != ARCHIVE_OK)
            fail();
    }

    const QHash<QString, QByteArray> &written() const { return written_; }

private:
    // Every new entry is a regular file with mode 0600, dated with the set's creation time.
    void header(const QString &name, qint64 size, const QDateTime &when)
    {
        EntryPtr entry(archive_entry_new(), archive_entry_free);
        archive_entry_set_pathname(entry.get(), name.toUtf8().constData());
        archive_entry_set_size(entry.get(), size);
        archive_entry_set_filetype(entry.get(), AE_IFREG);
        archive_entry_set_perm(entry.get(), 0600);
        archive_entry_set_mtime(entry.get(), when.toSecsSinceEpoch(), 0);
        if (archive_write_header(writer_.get(), entry.get()) != ARCHIVE_OK)
            fail();
    }

    void write(const char *data, qint64 n)
    {
        // A short write counts as failure, just like an error return.
        if (archive_write_data(writer_.get(), data, size_t(n)) != n)
            fail();
    }

    [[noreturn]] void fail()
    {
        throw DbError(QStringLiteral("Writing the backup file %1").arg(QDir::toNativeSeparators(path_)), errorOf(writer_.get()));
    }

    ArchivePtr writer_;
    QString path_;
    // Maps each entry name to the hex SHA-256 of the data written for it.
    QHash<QString, QByteArray> written_;
};

void syncFile(int fd, const QString &path)
{
    if (::fsync(fd) != 0)
        throw DbError(QStringLiteral("Writing the backup file %1").arg(QDir::toNativeSeparators(path)),
                      QString::fromLocal8Bit(std::strerror(errno)));
}

// After a rename, the folder's own entry must reach the disk too, or a power cut could lose the new name.
void syncFolder(const QString &folder)
{
    // Failures here are ignored, because the rename has already taken effect by the time this
    // runs.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

BackupSet setFromManifest(const QByteArray &json, const QString &path)
{
    // Invalid JSON yields an empty object, whose format is empty, so it is reported as not a
    // backup.
    const QJsonObject o = QJsonDocument::fromJson(json).object();
    if (o.value(QStringLiteral("format")).toString() != ManifestFormat)
        throw DbError(notABackup(path));
    BackupSet set;
    set.number = o.value(QStringLiteral("number")).toInt();
    set.database = o.value(QStringLiteral("database")).toString();
    set.kind = o.value(QStringLiteral("kind")).toString();
    set.created = QDateTime::fromString(o.value(QStringLiteral("created")).toString(), Qt::ISODate);
    set.dataEntry = o.value(QStringLiteral("data")).toString();
    // The size is stored as a JSON number, which is a double; it is exact for any size up to 2^53
    // bytes.
    set.size = qint64(o.value(QStringLiteral("size")).toDouble());
    // The hex digest is kept as Latin-1 bytes so it compares directly with readData's toHex
    // result.
    set.sha256 = o.value(QStringLiteral("sha256")).toString().toLatin1();
    return set;
}

QByteArray manifestOf(const BackupSet &set)
{
    QJsonObject o;
    o.insert(QStringLiteral("format"), ManifestFormat);
    o.insert(QStringLiteral("version"), 1);
    o.insert(QStringLiteral("number"), set.number);
    o.insert(QStringLiteral("database"), set.database);
    o.insert(QStringLiteral("kind"), set.kind);
    o.insert(QStringLiteral("created"), set.created.toString(Qt::ISODate));
    o.insert(QStringLiteral("data"), set.dataEntry);
    o.insert(QStringLiteral("size"), double(set.size));
    o.insert(QStringLiteral("sha256"), QString::fromLatin1(set.sha256));
    return QJsonDocument(o).toJson();
}

QString setFolder(int number)
{
    // The number is zero-padded to at least four digits: 7 gives "set-0007/", while 12345 gives
    // "set-12345/", which the manifest pattern {4,} still matches.
    return QStringLiteral("set-%1/").arg(number, 4, 10, QLatin1Char('0'));
}

} // namespace

QList<BackupSet> BackupArchive::sets() const
{
    const QFileInfo info(path_);
    // A missing or empty file counts as holding no sets, so addSet can start a new backup file
    // there; a folder or other non-file is refused.
    if (!info.exists() || (info.isFile() && info.size() == 0))
        return {};
    if (!info.isFile())
        throw DbError(notABackup(path_));
    // Only a manifest directly inside a set-NNNN/ folder counts.
    static const QRegularExpression manifestName(QStringLiteral("^set-[0-9]{4,}/manifest\\.json$"));
    QList<BackupSet> sets;
    QSet<QString> names;
    forEachEntry(path_, [&](archive *reader, archive_entry *entry) {
        const QString name = entryName(entry);
        // Every entry name is collected so that a manifest whose data entry is absent can be
        // caught after the scan.
        names.insert(name);
        if (manifestName.match(name).hasMatch()) {
            QByteArray json;
            readData(reader, path_, [&](const char *data, qint64 n) {
                // Manifests are capped at 64 KiB, so an oversized entry with a manifest's name is
                // refused rather than loaded.
                if (json.size() + n > (1 << 16))
                    throw DbError(notABackup(path_));
                json.append(data, n);
            });
            sets.append(setFromManifest(json, path_));
        }
        return true;
    });
    // A tar with no manifest at all is not a backup file.
    if (sets.isEmpty())
        throw DbError(notABackup(path_));
    for (const BackupSet &set : sets)
        if (!names.contains(set.dataEntry))
            throw DbError(QStringLiteral("%1 is damaged: the data of backup set %2 is missing").arg(QDir::toNativeSeparators(path_)).arg(set.number));
    // Sorting by number makes last() the newest set, which find and addSet both rely on.
    std::sort(sets.begin(), sets.end(), [](const BackupSet &a, const BackupSet &b) { return a.number < b.number; });
    return sets;
}

BackupSet BackupArchive::find(int number) const
{
    // sets() would quietly return nothing for a missing file, so find reports that case on its own
    // first.
    if (!QFileInfo::exists(path_))
        throw DbError(QStringLiteral("The backup file %1 does not exist").arg(QDir::toNativeSeparators(path_)));
    const QList<BackupSet> all = sets();
    if (all.isEmpty())
        throw DbError(QStringLiteral("The backup file %1 holds no backup set").arg(QDir::toNativeSeparators(path_)));
    // Number 0 asks for the newest set. With sets 1, 2 and 5, asking for 5 returns it, while
    // asking for 4 throws "it holds sets 1 to 5", even though the numbers have gaps.
    if (number == 0)
        return all.last();
    for (const BackupSet &set : all)
        if (set.number == number)
            return set;
    throw DbError(QStringLiteral("The backup file %1 has no backup set %2; it holds sets %3 to %4")
                      .arg(QDir::toNativeSeparators(path_))
                      .arg(number)
                      .arg(all.first().number)
                      .arg(all.last().number));
}

BackupSet BackupArchive::addSet(const QString &database, const QString &kind, const QString &dataFile)
{
    const QList<BackupSet> existing = sets(); // refuses a file that is not a backup file before anything is written
    BackupSet set;
    // The new number is one past the highest: with existing sets 1, 2 and 5 it is 6.
    set.number = existing.isEmpty() ? 1 : existing.last().number + 1;
    set.database = database;
    set.kind = kind;
    set.created = QDateTime::currentDateTimeUtc();
    // For example, set 3 of database VelmoraA in sqlite form is stored as
    // "set-0003/VelmoraA.sqlite".
    set.dataEntry = setFolder(set.number) + database + (kind == QLatin1String(BackupSet::Sqlite) ? QStringLiteral(".sqlite")
                                                                                                  : QStringLiteral(".pgdump"));
    set.size = QFileInfo(dataFile).size();

    const QFileInfo target(path_);
    // The temporary file sits in the target's folder so the rename stays on one file system. It is
    // hidden behind a leading dot, and QTemporaryFile deletes it if anything throws before the
    // rename, leaving the original untouched.
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".partial-XXXXXX"));
    if (!temp.open())
        throw DbError(QStringLiteral("A file cannot be made in the folder %1").arg(QDir::toNativeSeparators(target.absolutePath())),
                      temp.errorString());
    ArchiveWriter writer(temp.handle(), path_);
    // Without existing sets there is nothing to copy, and the target may not exist at all.
    if (!existing.isEmpty())
        forEachEntry(path_, [&](archive *reader, archive_entry *entry) {
            writer.copyEntry(reader, entry, path_);
            return true;
        });
    // The data goes in first because its digest must be known before the manifest is written.
    set.sha256 = writer.addFile(set.dataEntry, dataFile, set.created);
    writer.addBytes(setFolder(set.number) + QStringLiteral("manifest.json"), manifestOf(set), set.created);
    writer.close();
    // The temporary file is synced before it is read back and renamed, so the renamed file's data
    // is already on disk.
    syncFile(temp.handle(), path_);

    // Read the finished file back: every entry must come out exactly as it went in.
    QHash<QString, QByteArray> readBack;
    forEachEntry(temp.fileName(), [&](archive *reader, archive_entry *entry) {
        readBack.insert(entryName(entry), readData(reader, temp.fileName()));
        return true;
    });
    // QHash equality compares the whole map, so a missing, extra or altered entry all fail the
    // check.
    if (readBack != writer.written())
        throw DbError(QStringLiteral("The backup file %1 did not read back as it was written").arg(QDir::toNativeSeparators(path_)));

    // On POSIX, rename replaces the old file in one step, so readers see either the old archive or
    // the new one, never a partial file.
    if (std::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(path_).constData()) != 0)
        throw DbError(QStringLiteral("The backup file %1 cannot be put in place").arg(QDir::toNativeSeparators(path_)),
                      QString::fromLocal8Bit(std::strerror(errno)));
    // The temporary name no longer refers to the file, so auto-removal is turned off and the
    // temporary object leaves the renamed file alone.
    temp.setAutoRemove(false);
    syncFolder(target.absolutePath());
    return set;
}

void BackupArchive::extract(const BackupSet &set, const QString &target) const
{
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw DbError(QStringLiteral("The file %1 cannot be written").arg(QDir::toNativeSeparators(target)), out.errorString());
    bool found = false;
    QByteArray digest;
    qint64 size = 0;
    forEachEntry(path_, [&](archive *reader, archive_entry *entry) {
        if (entryName(entry) != set.dataEntry)
            return true;
        found = true;
        digest = readData(reader, path_, [&](const char *data, qint64 n) {
            if (out.write(data, n) != n)
                throw DbError(QStringLiteral("The file %1 cannot be written").arg(QDir::toNativeSeparators(target)), out.errorString());
            size += n;
        });
        // The search stops after the set's data entry, so the entries after it are never read.
        return false;
    });
    // The data must exist, hash to the manifest's digest and have exactly the recorded size.
    if (!found || digest != set.sha256 || size != set.size)
        throw DbError(QStringLiteral("Backup set %1 of %2 is damaged: its data does not match its checksum")
                          .arg(set.number)
                          .arg(QDir::toNativeSeparators(path_)));
    // QFile's own buffer is flushed before fsync on the handle; otherwise buffered bytes would not
    // reach the disk.
    if (!out.flush())
        throw DbError(QStringLiteral("The file %1 cannot be written").arg(QDir::toNativeSeparators(target)), out.errorString());
    syncFile(out.handle(), target);
}
