// The selection formula on any text: it is read or refused with a message, and a formula that reads
// selects the same rows in the program as in the database, on SQLite and (when the test server is
// there: VELMORA_TEST_PGHOST, VELMORA_TEST_PGPORT, VELMORA_TEST_PGUSER) on PostgreSQL.
#include "FuzzCheck.h"
#include "foundation/Database.h"
#include "foundation/DatabaseCreator.h"
#include "foundation/DateText.h"
#include "reports/ReportData.h"
#include "reports/ReportError.h"
#include "reports/SelectionFormula.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

QTemporaryDir *dir = nullptr;
std::vector<std::unique_ptr<Database>> *databases = nullptr;
ConnectionParams postgres;

// The alert report's columns, with the amount read as money so that every type of column is there.
RecordFields fields()
{
    RecordFields f;
    f.source = QStringLiteral("AlertReport");
    f.append(QStringLiteral("SrNo"), FieldType::Count);
    f.append(QStringLiteral("Subject"), FieldType::Text);
    f.append(QStringLiteral("AlertDate"), FieldType::Date);
    f.append(QStringLiteral("Amount"), FieldType::Money);
    f.append(QStringLiteral("Status"), FieldType::Text);
    f.append(QStringLiteral("Remarks"), FieldType::Text);
    return f;
}

// Rows with the characters that patterns and comparisons trip over.
void fill(Database &db)
{
    struct Row
    {
        const char *subject, *date;
        qint64 amount;
        const char *status, *remarks;
    };
    const Row rows[] = {
        {"VISA RENEWAL", "2026-01-01", 1000000, "PROCESS", ""},
        {"bus service", "2026-01-15", 2500000, "COMPLETE", "50% paid"},
        {"O'NEIL 50% DEPOSIT_2", "2026-01-31", 0, "PROCESS", "a\\b"},
        {"", "2025-12-31", 1, "process", "   "},
        {"Élan Tours", "2026-02-28", -5000, "COMPLETE", "éÉ"},
        {"*?[]", "1800-01-01", 12345, "", "x'y\"z"},
        {"  SPACES  ", "9999-12-31", 2000000000, "PROCESS ", "Z"},
        {"Zz", "2024-02-29", 10000, "Complete", "?"},
    };
    for (const Row &r : rows)
        db.exec(QStringLiteral("INSERT INTO tblAlert (Subject, AlertDate, Amount, Status, Remarks) VALUES (?, ?, ?, ?, ?)"),
                {QString::fromUtf8(r.subject), QString::fromLatin1(r.date), r.amount, QString::fromUtf8(r.status),
                 QString::fromUtf8(r.remarks)});
}

// At exit, before Qt's own state goes: the connections, the PostgreSQL database and the folder.
void cleanUp()
{
    delete databases;
    if (!postgres.database.isEmpty()) {
        try {
            Database maintenance(postgres, Database::Open::Maintenance);
            maintenance.execUtility(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(postgres.database));
        } catch (const DbError &) {
        }
    }
    delete dir;
}

QList<qint64> selected(Database &db, const SelectionFormula &formula, ReportData::Selection where)
{
    const ReportData data = ReportData::read(db, fields(), {QStringLiteral("SrNo")}, formula, where);
    QList<qint64> rows;
    for (int r = 0; r < data.rowCount(); ++r)
        rows << data.value(r, 0).toLongLong();
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    new QCoreApplication(*argc, *argv); // lives as long as the process: Qt tears its own state down at exit
    dir = new QTemporaryDir;
    databases = new std::vector<std::unique_ptr<Database>>;
    ConnectionParams local;
    local.server = dir->path();
    local.database = QStringLiteral("VelmoraFuzz");
    databases->push_back(std::make_unique<Database>(local, Database::Open::Create));
    if (!qEnvironmentVariable("VELMORA_TEST_PGHOST").isEmpty()) {
        postgres.type = ServerType::Offline;
        postgres.server = qEnvironmentVariable("VELMORA_TEST_PGHOST");
        postgres.port = qEnvironmentVariableIntValue("VELMORA_TEST_PGPORT");
        postgres.user = qEnvironmentVariable("VELMORA_TEST_PGUSER");
        postgres.database = QStringLiteral("VelmoraFuzz%1").arg(QCoreApplication::applicationPid());
        Database maintenance(postgres, Database::Open::Maintenance);
        maintenance.execUtility(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0 ENCODING 'UTF8'").arg(postgres.database));
        databases->push_back(std::make_unique<Database>(postgres));
    }
    for (auto &db : *databases) {
        DatabaseCreator::installSchema(*db);
        fill(*db);
    }
    // Registered after the first connection: it runs before the toolkit's connection list goes.
    std::atexit(cleanUp);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    SelectionFormula formula;
    try {
        formula = SelectionFormula::parse(text, fields());
    } catch (const ReportError &e) {
        fuzzCheck(!e.message().isEmpty(), "a refused formula has a message", text);
        return 0;
    }
    for (auto &db : *databases) {
        QList<qint64> inDatabase;
        try {
            inDatabase = selected(*db, formula, ReportData::Selection::InDatabase);
        } catch (const DbError &e) {
            fuzzCheck(false, qPrintable(QStringLiteral("a formula that reads runs in the database (%1)").arg(e.message())), text);
        }
        fuzzCheck(inDatabase == selected(*db, formula, ReportData::Selection::InProgram),
                  db->isSqlite() ? "SQLite selects what the program selects" : "PostgreSQL selects what the program selects", text);
    }
    return 0;
}
