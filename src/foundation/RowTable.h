#pragma once

#include "foundation/CellKind.h"
#include "foundation/DateChecks.h"
#include "foundation/Database.h"
#include "foundation/Verdict.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The refusals of a change to a row that a window loaded, when the row is not what the window shows.
// `what` names the row as the user knows it ("booking", "trip", "tariff", "alert").
namespace LoadedRow {
Verdict nothingLoaded(const QString &what);
Verdict gone(const QString &what);
Verdict changed(const QString &what);
// A row dated before the first open date stays as it is: the period it belongs to is closed.
Verdict closed(const QString &what, const QString &dateText, const QDate &openDate, const QString &field);
} // namespace LoadedRow

// A table whose rows the entry windows save, load, modify and delete one at a time by their key: the one
// way those windows write. A row is a struct holding the texts of the window's boxes (the key aside);
// each field names its column and how its text is stored.
//
// Every write is one transaction that checks again what it depends on. The window's checks run once more
// with the first open date as it stands inside the transaction (the closing date read there, as another
// workstation may have moved it). Modifying or deleting reads the row again, locked, and goes on only
// when it is exactly what the window loaded and, for a dated table, when its own date is still open.
template <class Row>
class RowTable
{
public:
    struct Field
    {
        QString column;
        CellKind kind;
        QString Row::*text;
    };
    // The date of a row that the closing date guards, and the box it is typed in.
    struct Dated
    {
        QString Row::*date = nullptr;
        QString box;
    };
    // The window's checks, given the first open date (invalid: no limit).
    using Check = std::function<Verdict(const QDate &openDate)>;

    // `keyFromDatabase`: the database assigns the key on insert (an identity); otherwise the row carries it.
    RowTable(QString table, QString what, QString keyColumn, qint64 Row::*key, QList<Field> fields, bool keyFromDatabase, Dated dated = {})
        : table_(std::move(table)), what_(std::move(what)), keyColumn_(std::move(keyColumn)), key_(key), fields_(std::move(fields)),
          keyFromDatabase_(keyFromDatabase), dated_(std::move(dated))
    {
    }

    // The stored row, or nullopt. Inside a writing transaction on PostgreSQL the row stays locked until the
    // transaction ends (SQLite's write transaction holds the whole file already).
    std::optional<Row> read(Database &db, qint64 key) const
    {
        QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 = ?").arg(keyColumn_, columns().join(QStringLiteral(", ")), table_);
        if (db.isPostgres() && db.inTransaction())
            sql += QStringLiteral(" FOR UPDATE");
        QSqlQuery q = db.exec(sql, {key});
        if (!q.next())
            return std::nullopt;
        Row row;
        row.*key_ = q.value(0).toLongLong();
        for (int i = 0; i < fields_.size(); ++i)
            row.*(fields_.at(i).text) = cellText(fields_.at(i).kind, q.value(i + 1));
        return row;
    }

    // Inserts the row, inside the caller's transaction.
    void insert(Database &db, const Row &row) const
    {
        QStringList names = columns();
        QVariantList values = valuesOf(row);
        if (!keyFromDatabase_) {
            names.prepend(keyColumn_);
            values.prepend(row.*key_);
        }
        const QStringList marks(names.size(), QStringLiteral("?"));
        db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table_, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                values);
    }

    // Saves a new row when `check` passes; answers `done` then.
    Verdict save(Database &db, const Row &row, const Check &check, const Verdict &done) const
    {
        Verdict verdict;
        db.transact([&] {
            verdict = check(openDate(db));
            if (verdict)
                insert(db, row);
        });
        return verdict ? done : verdict;
    }

    // Rewrites the loaded row from `edited` when it is still as loaded and `check` passes; `loaded` then
    // becomes the row as now stored, so the screen's next change of it passes the same test.
    Verdict modify(Database &db, Row &loaded, const Row &edited, const Check &check, const Verdict &done) const
    {
        return changeLoaded(db, loaded, edited, check, done);
    }

    // Deletes the loaded row when it is still as loaded; nothing is loaded afterwards (its key is 0).
    Verdict remove(Database &db, Row &loaded, const Verdict &done) const
    {
        return changeLoaded(db, loaded, std::nullopt, [](const QDate &) { return Verdict::passed(); }, done);
    }

    QStringList columns() const
    {
        QStringList list;
        for (const Field &f : fields_)
            list << f.column;
        return list;
    }

private:
    QDate openDate(Database &db) const
    {
        return dated_.date ? OpenDateOf(ReadClosingDateForWrite(db)) : QDate();
    }

    Verdict changeLoaded(Database &db, Row &loaded, const std::optional<Row> &edited, const Check &check, const Verdict &done) const
    {
        const qint64 key = loaded.*key_;
        if (key <= 0)
            return LoadedRow::nothingLoaded(what_);
        Verdict verdict;
        std::optional<Row> after;
        db.transact([&] {
            const std::optional<Row> stored = read(db, key);
            if (!stored) {
                verdict = LoadedRow::gone(what_);
                return;
            }
            if (!(*stored == loaded)) {
                verdict = LoadedRow::changed(what_);
                return;
            }
            const QDate open = openDate(db);
            verdict = check(open);
            if (verdict && dated_.date)
                verdict = LoadedRow::closed(what_, (*stored).*(dated_.date), open, dated_.box);
            if (!verdict)
                return;
            if (edited) {
                QStringList sets;
                for (const Field &f : fields_)
                    sets << f.column + QStringLiteral(" = ?");
                db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(table_, sets.join(QStringLiteral(", ")), keyColumn_),
                        valuesOf(*edited) << key);
                after = read(db, key);
            } else {
                db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table_, keyColumn_), {key});
            }
        });
        if (!verdict)
            return verdict;
        if (after)
            loaded = *after;
        else
            loaded.*key_ = 0;
        return done;
    }

    QVariantList valuesOf(const Row &row) const
    {
        QVariantList values;
        for (const Field &f : fields_)
            values << cellValue(f.kind, row.*(f.text));
        return values;
    }

    QString table_;
    QString what_;
    QString keyColumn_;
    qint64 Row::*key_;
    QList<Field> fields_;
    bool keyFromDatabase_;
    Dated dated_;
};
