/*
 * A command-line administration tool. run parses the arguments and picks one command by its single
 * positional word. Any DbError, ReportError or std::exception thrown on the way becomes a one-line
 * error with exit code 1. Every database command goes through connection, which starts from the
 * saved settings and lets --type, --server, --port, --login and --login-password-file override
 * them. Passwords come only from a named file or standard input: readPassword takes the first line
 * and hides typing on a terminal, and passwordFromLine checks it. Success returns 0 and usage
 * mistakes return 2.
 */
#include "app/tools/AdminTool.h"

#include "app/tools/BackupCommands.h"
#include "foundation/AppSettings.h"
#include "foundation/Database.h"
#include "foundation/DatabaseCreator.h"
#include "users/NewAccountYear.h"
#include "foundation/DateText.h"
#include "foundation/DemoData.h"
#include "foundation/Lookups.h"
#include "foundation/Session.h"
#include "reports/PrepareReport.h"
#include "reports/ReportDocument.h"
#include "reports/ReportError.h"
#include "reports/ReportExport.h"
#include "reports/ReportTemplate.h"
#include "users/UserStore.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace {

const char *UsageText =
    "usage: velmora-admin COMMAND [options]\n"
    "\n"
    "commands:\n"
    "  create-db     --name VelmoraNAME --admin NAME [--admin-password-file F] [--closing-date dd/mm/yyyy]\n"
    "  list-dbs\n"
    "  add-user      --name DB --user NAME [--user-type ADMINISTRATOR|\"COMMON USER\"] [--password-file F]\n"
    "  set-password  --name DB --user NAME [--password-file F]\n"
    "  demo-data     --name DB [--scale N]\n"
    "  report        --name DB --template crNAME --out FILE.pdf|.csv|.xlsx [--from dd/mm/yyyy --to dd/mm/yyyy]\n"
    "                [--account CODE] [--formula TEXT] [--title TEXT]   (--template list: the templates)\n"
    "  data-folder   prints the program's own data folder (the LOCAL default)\n"
    "  backup        --name DB --file FILE.bak        adds a backup set to FILE (made when missing)\n"
    "  restore       --file FILE.bak --as VelmoraNEW [--set N]   a set (the newest by default) as a new database\n"
    "                --file FILE.bak --list           the backup sets of FILE\n"
    "  drop-db       --name DB --yes                  removes the database for good\n"
    "\n"
    "where the database lives (every command):\n"
    "  --type local|offline|online   (default: the settings' type, LOCAL on a new installation)\n"
    "  --server FOLDER|HOST           LOCAL: the data folder (default: the program's data folder);\n"
    "                                 OFFLINE: the PostgreSQL host; ONLINE: the hosted server of the settings\n"
    "  --port N, --login ROLE, --login-password-file F   PostgreSQL port, role and its password\n"
    "\n"
    "Passwords are read from the file named, or from the terminal (or standard input), never from the\n"
    "command line.\n";

} // namespace

AdminTool::AdminTool() : out_(stdout), err_(stderr)
{
    parser_.addPositionalArgument(QStringLiteral("command"), QStringLiteral("what to do"));
    // Every option takes a value except help, list and yes, which are flags. All options are
    // declared up front, so every command sees the same option set.
    for (const char *name : {"type", "server", "port", "login", "login-password-file", "name", "admin",
                             "admin-password-file", "closing-date", "user", "user-type", "password-file", "scale",
                             "template", "out", "from", "to", "account", "formula", "title"})
        parser_.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    parser_.addOption(QCommandLineOption(QStringLiteral("help")));
    // Options of the backup commands (BackupCommands).
    for (const char *name : {"file", "as", "set"})
        parser_.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    for (const char *name : {"list", "yes"})
        parser_.addOption(QCommandLineOption(QString::fromLatin1(name)));
}

int AdminTool::fail(const QString &message)
{
    // Newlines become spaces, so each error stays on one line after the prefix.
    err_ << "velmora-admin: " << QString(message).replace(u'\n', u' ') << Qt::endl;
    return 1;
}

// When help is asked for, the usage goes to standard output with code 0. Usage shown after a
// mistake goes to standard error with the given code.
int AdminTool::usage(int code)
{
    (code == 0 ? out_ : err_) << UsageText << Qt::flush;
    return code;
}

int AdminTool::run(const QStringList &arguments)
{
    if (!parser_.parse(arguments))
        return fail(parser_.errorText());
    if (parser_.isSet(QStringLiteral("help")))
        return usage(0);
    const QStringList positional = parser_.positionalArguments();
    // No command word, or more than one, prints the usage and returns 2.
    if (positional.size() != 1)
        return usage(2);
    const QString command = positional.first();
    // Commands signal failure by throwing; each exception type caught below becomes exit code 1
    // through fail.
    try {
        if (command == QLatin1String("create-db"))
            return createDb();
        if (command == QLatin1String("list-dbs"))
            return listDbs();
        if (command == QLatin1String("add-user"))
            return addUser();
        if (command == QLatin1String("set-password"))
            return setPassword();
        if (command == QLatin1String("demo-data"))
            return demoData();
        if (command == QLatin1String("data-folder")) {
            out_ << AppSettings::standardDataFolder() << Qt::endl;
            return 0;
        }
        if (command == QLatin1String("report"))
            return report();
        // backup and drop-db connect with the --name database. restore connects without a database
        // name, and the usage text names its target with --as.
        if (command == QLatin1String("backup"))
            return BackupCommands(parser_, out_).backup(connection(true));
        if (command == QLatin1String("restore"))
            return BackupCommands(parser_, out_).restore(connection(false));
        if (command == QLatin1String("drop-db"))
            return BackupCommands(parser_, out_).dropDb(connection(true));
    } catch (const DbError &error) {
        return fail(error.message());
    } catch (const ReportError &error) {
        return fail(error.message());
    } catch (const std::exception &error) {
        return fail(QString::fromLocal8Bit(error.what()));
    }
    // An unknown command is reported on one line, then the usage follows on standard error with
    // code 2.
    fail(QStringLiteral("unknown command %1").arg(command));
    return usage(2);
}

QString AdminTool::databaseName(const QString &option) const
{
    // An empty value is refused with the option's own name in the message, and
    // requireValidDatabaseName then checks the name.
    const QString name = parser_.value(option);
    if (name.isEmpty())
        throw DbError(QStringLiteral("no database given (--%1 VelmoraNAME)").arg(option));
    requireValidDatabaseName(name);
    return name;
}

ConnectionParams AdminTool::connection(bool needDatabase) const
{
    const AppSettings settings;
    // The type comes from the settings unless --type names a known type; an unknown name throws
    // instead of falling back.
    ServerType type = settings.defaultServerType();
    if (parser_.isSet(QStringLiteral("type")) && !serverTypeFromName(parser_.value(QStringLiteral("type")), &type))
        throw DbError(QStringLiteral("unknown server type %1 (local, offline or online)").arg(parser_.value(QStringLiteral("type"))));
    QString server = parser_.value(QStringLiteral("server"));
    // Only LOCAL gets a default server, the program's data folder. For example, --type local with
    // no --server uses AppSettings::standardDataFolder().
    if (server.isEmpty() && type == ServerType::Local)
        server = AppSettings::standardDataFolder();
    ConnectionParams p = settings.connectionFor(type, server, needDatabase ? databaseName() : QString());
    // For ONLINE the settings supply the server, and --server replaces it only when given
    // explicitly.
    if (type == ServerType::Online && parser_.isSet(QStringLiteral("server")))
        p.server = server;
    // OFFLINE and ONLINE need a host by this point, from the settings or from --server.
    if (type != ServerType::Local && p.server.isEmpty())
        throw DbError(QStringLiteral("no server given (--server HOST)"));
    if (parser_.isSet(QStringLiteral("port")))
        p.port = portFromText(parser_.value(QStringLiteral("port")), QStringLiteral("--port"));
    if (parser_.isSet(QStringLiteral("login")))
        p.user = parser_.value(QStringLiteral("login"));
    // Because the file option is set, readPassword takes its file branch, so the empty prompt is
    // never shown.
    if (parser_.isSet(QStringLiteral("login-password-file")))
        p.password = readPassword(QStringLiteral("login-password-file"), QString());
    return p;
}

QString AdminTool::passwordFromLine(QByteArray line)
{
    // Strips one trailing LF and then one CR, so both "pw\n" and "pw\r\n" give "pw". Inner and
    // leading spaces stay part of the password.
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    // A NUL byte anywhere in the line is refused before decoding.
    if (line.contains('\0'))
        throw DbError(QStringLiteral("a password cannot hold a NUL character"));
    // The whole line is decoded at once, and hasError catches any invalid UTF-8, such as a lone
    // 0xFF byte.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString password = utf8(line);
    if (utf8.hasError())
        throw DbError(QStringLiteral("the password is not UTF-8 text"));
    // The limit counts UTF-16 code units of the decoded text, not bytes.
    if (password.size() > MaxPasswordLength)
        throw DbError(QStringLiteral("a password is at most %1 characters long").arg(MaxPasswordLength));
    return password;
}

QString AdminTool::readPassword(const QString &fileOption, const QString &prompt) const
{
    // The first line of the file or of standard input, read whole either way.
    if (parser_.isSet(fileOption)) {
        QFile file(parser_.value(fileOption));
        if (!file.open(QIODevice::ReadOnly))
            throw DbError(QStringLiteral("cannot read the password file %1: %2").arg(file.fileName(), file.errorString()));
        // Only the first line is read, capped at MaxPasswordLineBytes, and the rest of the file is
        // ignored. An empty file gives an empty password, not the "no password given" error below;
        // addUser and setPassword refuse an empty password.
        return passwordFromLine(file.readLine(MaxPasswordLineBytes));
    }
    // Only a terminal gets the prompt and has echo turned off; piped input is read as it comes.
    const bool terminal = isatty(STDIN_FILENO);
    termios saved{};
    if (terminal) {
        // The prompt goes to standard error, so standard output carries only the command's result.
        fprintf(stderr, "%s", prompt.toLocal8Bit().constData());
        fflush(stderr);
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        // Only ECHO is cleared, so line editing and Enter still work while typed characters stay
        // hidden.
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    QByteArray line;
    int c = 0;
    // Reads one byte at a time until a newline (kept, and stripped later), EOF or the byte cap.
    // For example, "abc" followed by EOF with no newline gives "abc".
    while (line.size() < MaxPasswordLineBytes && (c = std::getchar()) != EOF) {
        line.append(char(c));
        if (c == '\n')
            break;
    }
    if (terminal) {
        // The saved terminal settings are restored before any check below can throw, and a newline
        // is printed in place of the one hidden while echo was off.
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        fprintf(stderr, "\n");
    }
    // An immediate EOF is an error, while a bare newline gives an empty password that the callers
    // refuse.
    if (line.isEmpty())
        throw DbError(QStringLiteral("no password given"));
    return passwordFromLine(line);
}

int AdminTool::createDb()
{
    NewDatabase request;
    request.params = connection(true);
    // Names are trimmed and upper-cased, so --admin " admin " creates ADMIN.
    request.adminName = parser_.value(QStringLiteral("admin")).trimmed().toUpper();
    if (request.adminName.isEmpty())
        return fail(QStringLiteral("no administrator given (--admin NAME)"));
    if (parser_.isSet(QStringLiteral("closing-date"))) {
        // When given, the closing date must parse as dd/mm/yyyy; otherwise the command stops
        // before asking for a password.
        request.closingDate = DateText::fromDmy(parser_.value(QStringLiteral("closing-date")));
        if (!request.closingDate.isValid())
            return fail(QStringLiteral("the closing date is not a dd/mm/yyyy date"));
    }
    // The password is asked for only after every other option has passed its check.
    request.adminPassword = readPassword(QStringLiteral("admin-password-file"),
                                         QStringLiteral("Password of %1: ").arg(request.adminName));
    // This is the same maker the splash screen is given in Program::start.
    createAccountYear(request);
    out_ << "created " << request.params.database << Qt::endl;
    return 0;
}

int AdminTool::listDbs()
{
    const QStringList names = Database::listDatabases(connection(false));
    for (const QString &name : names)
        out_ << name << '\n';
    out_.flush();
    return 0;
}

int AdminTool::addUser()
{
    const ConnectionParams params = connection(true);
    const QString name = parser_.value(QStringLiteral("user")).trimmed().toUpper();
    if (name.isEmpty())
        return fail(QStringLiteral("no user given (--user NAME)"));
    // A missing --user-type means COMMON USER, and a given one is upper-cased, so "administrator"
    // is accepted.
    const QString type = parser_.value(QStringLiteral("user-type")).isEmpty() ? QStringLiteral("COMMON USER")
                                                                                : parser_.value(QStringLiteral("user-type")).toUpper();
    if (type != QLatin1String("ADMINISTRATOR") && type != QLatin1String("COMMON USER"))
        return fail(QStringLiteral("a user type is ADMINISTRATOR or \"COMMON USER\""));
    Database db(params);
    UserStore users(db);
    // Existence is checked before the password prompt, so a duplicate user fails without asking
    // for a password.
    if (users.exists(name))
        return fail(QStringLiteral("the user %1 already exists").arg(name));
    const QString password = readPassword(QStringLiteral("password-file"), QStringLiteral("Password of %1: ").arg(name));
    if (password.isEmpty())
        return fail(QStringLiteral("the password is empty"));
    // The user is written inside a transaction on this connection.
    db.transact([&] { users.addUser(name, password, type); });
    out_ << "added " << name << Qt::endl;
    return 0;
}

int AdminTool::setPassword()
{
    const ConnectionParams params = connection(true);
    const QString name = parser_.value(QStringLiteral("user")).trimmed().toUpper();
    if (name.isEmpty())
        return fail(QStringLiteral("no user given (--user NAME)"));
    Database db(params);
    UserStore users(db);
    if (!users.exists(name))
        return fail(QStringLiteral("no user %1").arg(name));
    const QString password = readPassword(QStringLiteral("password-file"), QStringLiteral("New password of %1: ").arg(name));
    if (password.isEmpty())
        return fail(QStringLiteral("the password is empty"));
    db.transact([&] { users.setPassword(name, password); });
    out_ << "password changed for " << name << Qt::endl;
    return 0;
}

int AdminTool::demoData()
{
    const ConnectionParams params = connection(true);
    bool ok = true;
    // Without --scale the scale is 1. A value that is not a whole number fails through ok; "2k" is
    // one example.
    const int scale = parser_.isSet(QStringLiteral("scale")) ? parser_.value(QStringLiteral("scale")).toInt(&ok) : 1;
    if (!ok || scale < 1 || scale > 100000)
        return fail(QStringLiteral("--scale takes a whole number from 1 to 100000"));
    Database db(params);
    QElapsedTimer timer;
    timer.start();
    const DemoData::Counts counts = DemoData(db).fill(scale);
    out_ << QStringLiteral("demo data at scale %1 in %2 s: %3 accounts, %4 voucher lines, %5 special transport bookings, "
                           "%6 sharing trips, %7 tariff rows, %8 alerts")
                .arg(scale)
                .arg(timer.elapsed() / 1000.0, 0, 'f', 2)
                .arg(counts.accounts)
                .arg(counts.voucherLines)
                .arg(counts.bookings)
                .arg(counts.sharingTrips)
                .arg(counts.tariffs)
                .arg(counts.alerts)
         << Qt::endl;
    // For SQLite the size is the database file's size; otherwise the size comes from PostgreSQL's
    // pg_database_size. Both print MiB (bytes / 1048576) with one decimal.
    if (params.isSqlite())
        out_ << QStringLiteral("database file: %1 (%2 MiB)").arg(params.filePath()).arg(QFileInfo(params.filePath()).size() / 1048576.0, 0, 'f', 1) << Qt::endl;
    else
        out_ << QStringLiteral("database size: %1 MiB")
                    .arg(db.scalar(QStringLiteral("SELECT pg_database_size(current_database())")).toLongLong() / 1048576.0, 0, 'f', 1)
             << Qt::endl;
    return 0;
}

int AdminTool::report()
{
    const QString templateName = parser_.value(QStringLiteral("template"));
    // "--template list" prints the template names and needs no database.
    if (templateName == QLatin1String("list")) {
        out_ << ReportTemplate::names().join(u'\n') << Qt::endl;
        return 0;
    }
    if (templateName.isEmpty())
        return fail(QStringLiteral("no template given (--template crNAME, or --template list)"));
    const QString out = parser_.value(QStringLiteral("out"));
    ReportExport::Format format;
    // The format follows the file extension of --out and is checked before any connection is made.
    if (!ReportExport::formatOfPath(out, &format))
        return fail(QStringLiteral("--out names a file ending in .pdf, .csv or .xlsx"));

    ReportRequest request;
    request.templateName = templateName;
    request.formula = parser_.value(QStringLiteral("formula"));
    if (parser_.isSet(QStringLiteral("title")))
        request.texts.insert(QStringLiteral("rptTitle"), parser_.value(QStringLiteral("title")));
    // Either date alone turns on the period, and then both must be valid, so --from without --to
    // fails.
    const bool hasPeriod = parser_.isSet(QStringLiteral("from")) || parser_.isSet(QStringLiteral("to"));
    if (hasPeriod) {
        request.dateFrom = DateText::fromDmy(parser_.value(QStringLiteral("from")));
        request.dateTo = DateText::fromDmy(parser_.value(QStringLiteral("to")));
        if (!request.dateFrom.isValid() || !request.dateTo.isValid())
            return fail(QStringLiteral("--from and --to take dd/mm/yyyy dates"));
        // The period travels both as dates and as the rptDateFrom, rptDateTo, rptYearFrom and
        // rptYearTo texts the template shows.
        request.parameters = ReportRequest::Parameters::Period;
        request.texts.insert(QStringLiteral("rptDateFrom"), DateText::toDmy(request.dateFrom));
        request.texts.insert(QStringLiteral("rptDateTo"), DateText::toDmy(request.dateTo));
        request.texts.insert(QStringLiteral("rptYearFrom"), QString::number(request.dateFrom.year()));
        request.texts.insert(QStringLiteral("rptYearTo"), QString::number(request.dateTo.year()));
    }

    // The tool builds its own Session on the command's connection and loads its config before the
    // account lookup and the report use it.
    Session session;
    session.setDatabase(std::make_unique<Database>(connection(true)));
    session.loadConfig();
    if (parser_.isSet(QStringLiteral("account"))) {
        // An account needs the period; this is checked only after the connection is made.
        if (!hasPeriod)
            return fail(QStringLiteral("--account needs the period (--from, --to)"));
        request.partyCode = parser_.value(QStringLiteral("account"));
        request.partyName = PartyNameOfCode(session.db(), request.partyCode);
        // An empty name from PartyNameOfCode marks a code with no account.
        if (request.partyName.isEmpty())
            return fail(QStringLiteral("no account %1").arg(request.partyCode));
        request.parameters = ReportRequest::Parameters::PeriodAndAccount;
        request.texts.insert(QStringLiteral("rptPartyCode"), request.partyCode);
        request.texts.insert(QStringLiteral("rptPartyName"), request.partyName);
    }
    QElapsedTimer timer;
    timer.start();
    // The printed time covers preparing the report and writing the file.
    const std::unique_ptr<ReportDocument> document = PrepareReport(session, request);
    ReportExport::write(*document, out, format);
    out_ << QStringLiteral("%1: %2 rows to %3 in %4 s")
                .arg(templateName)
                .arg(document->data().rowCount())
                .arg(out)
                .arg(timer.elapsed() / 1000.0, 0, 'f', 2)
         << Qt::endl;
    return 0;
}
