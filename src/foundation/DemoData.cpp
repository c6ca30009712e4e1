/*
 * Fills an empty database with a year of made-up bookkeeping and transport records, sized by one
 * scale number. fill first sets yearStart_; then, inside one transaction, it writes the chart of
 * accounts, voucher lines, tariffs, bookings, sharing trips, alerts, care-of persons and a clerk
 * login. After that it refreshes planner statistics and counts the rows. The database makes nearly
 * every row itself: insertSeries runs one INSERT ... SELECT over n = 1..rows, and pick, pad and
 * dateAt build the SQL expressions of n that vary each row, in SQLite's or PostgreSQL's dialect.
 */
#include "foundation/DemoData.h"

#include "foundation/Database.h"
#include "foundation/PasswordHash.h"

#include <QRegularExpression>

namespace {

// Lists of plain ASCII texts, written without a QStringLiteral on each.
QStringList texts(std::initializer_list<const char *> list)
{
    QStringList all;
    for (const char *text : list)
        all << QString::fromLatin1(text);
    return all;
}

// Twenty first parts by five second parts make 100 distinct agent names; agents past the hundredth
// reuse them with their number added (see agentName).
const QStringList AgentFirst = texts({"AL HIJRAH", "AL NOOR", "BAITULLAH", "ZAMZAM", "AL MADINAH", "SAFA MARWA", "AL RAHMAH",
                             "AL BARAKAH", "DAR AL IMAN", "AL FAJR", "AL HARAM", "AL AQSA", "TAYBAH", "AL RIDA",
                             "AL SALAM", "MINA", "ARAFAT", "AL KAUSAR", "AL HUDA", "QUBA"});
const QStringList AgentSecond = texts({"TRAVELS", "TOURS", "HAJJ SERVICES", "UMRAH GROUP", "PILGRIM SERVICES"});
const QStringList Companies = texts({"SAUDI GROUND TRANSPORT CO", "HIJAZ FLEET COMPANY", "RAWAHIL TRANSPORT", "DIYAFA BUS COMPANY"});
const QStringList VehicleTypes = texts({"BUS", "COASTER", "GMC", "HIACE", "CAR"});
// Base rates in the order of VehicleTypes (BUS 1200 through CAR 250), kept as text that pick
// leaves unquoted because it is numeric, so SQL can add them.
const QStringList VehicleBase = texts({"1200", "800", "450", "350", "250"});
const QStringList Sectors = texts({"JEDDAH AIRPORT - MAKKAH", "MAKKAH - MADINAH", "MADINAH - MAKKAH", "MADINAH AIRPORT - MADINAH",
                          "MAKKAH - JEDDAH AIRPORT", "MAKKAH ZIYARAT"});
// Rate changes per route in the order of Sectors; "-100" also matches pick's number pattern and
// stays a signed number.
const QStringList SectorExtra = texts({"0", "400", "400", "-100", "0", "-150"});
const QStringList Drivers = texts({"MUHAMMAD ASLAM", "ABDUL RAHMAN", "KHALID MAHMOOD", "IMRAN SHAH", "TARIQ AZIZ", "YOUSUF KHAN",
                          "BILAL AHMED", "SAEED ANWAR", "NASIR IQBAL", "HAMZA ALI", "FAISAL ZAMAN", "UMAR FAROOQ"});
const QStringList PaxNames = texts({"AHMED HUSSAIN GROUP", "FATIMA BIBI FAMILY", "HAJI ABDULLAH GROUP", "MRS SALMA AND PARTY",
                           "DR KAMAL GROUP", "ZUBAIR FAMILY", "AYESHA SIDDIQA GROUP", "MUSTAFA KAMAL PARTY"});
const QStringList Flights = texts({"SV", "PK", "EK", "QR", "TK", "MS"});
const QStringList Origins = texts({"KARACHI", "LAHORE", "ISLAMABAD", "DHAKA", "JAKARTA", "CAIRO", "ISTANBUL", "KUALA LUMPUR"});

} // namespace

// Twenty agents plus one per unit of scale, at most 900, so every agent code fits pad's three
// digits: scale 10 gives 30 and scale 2000 gives 900.
int DemoData::agentCount(int scale)
{
    return std::min(20 + scale, 900);
}

// Builds a CASE that yields values[i] for i = indexExpression modulo the list size. The expression
// must be non-negative, because a negative remainder matches no WHEN and gives NULL. For example,
// pick("n", {"SV", "PK"}) gives (CASE (n) % 2 WHEN 0 THEN 'SV' WHEN 1 THEN 'PK' END). Text values
// are quoted with their single quotes doubled.
QString DemoData::pick(const QString &indexExpression, const QStringList &values) const
{
    QString sql = QStringLiteral("(CASE (%1) % %2").arg(indexExpression).arg(values.size());
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+$"));
    for (int i = 0; i < values.size(); ++i) {
        const QString value = number.match(values[i]).hasMatch() ? values[i] // numbers stay numbers
                                                                  : u'\'' + QString(values[i]).replace(u'\'', QLatin1String("''")) + u'\'';
        sql += QStringLiteral(" WHEN %1 THEN %2").arg(i).arg(value);
    }
    return sql + QStringLiteral(" END)");
}

// Left-pads the expression's text with zeros to width characters: n = 7 at width 3 gives '007' on
// both backends, provided the text is no longer than width.
QString DemoData::pad(const QString &expression, int width) const
{
    // No printf here: its "%0" would read as a place marker of QString::arg further up.
    return db_.isSqlite() ? QStringLiteral("substr('%1' || CAST(%2 AS TEXT), -%3)").arg(QString(width, u'0'), expression).arg(width)
                          : QStringLiteral("lpad(CAST(%1 AS TEXT), %2, '0')").arg(expression).arg(width);
}

// A date dayOffsetExpression days after 1 January of the year fill set, so fill must set
// yearStart_ first; an offset of 31 gives 1 February.
QString DemoData::dateAt(const QString &dayOffsetExpression) const
{
    return db_.isSqlite() ? QStringLiteral("date('%1', '+' || (%2) || ' days')").arg(yearStart_, dayOffsetExpression)
                          : QStringLiteral("(DATE '%1' + CAST((%2) AS INTEGER))").arg(yearStart_, dayOffsetExpression);
}

// Inserts rows rows whose select list may use n, running from 1 to rows, and the columns of any
// table joined in join, which comes after FROM seq so an ON clause can look up names by a code
// computed from n.
void DemoData::insertSeries(const QString &table, const QString &columns, const QString &select, qint64 rows,
                            const QString &join)
{
    // Zero or negative counts insert nothing, so scale 0 leaves every series empty.
    if (rows <= 0)
        return;
    // Concatenated, not QString::arg: the pieces hold "%" operators that arg would read as place markers.
    const QString insert = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns + QStringLiteral(") SELECT ") + select;
    // SQLite counts with a recursive CTE placed before the INSERT; PostgreSQL reads
    // generate_series. Both take the row count from the single placeholder.
    const QString sql = db_.isSqlite()
        ? QStringLiteral("WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < ?) ") + insert
              + QStringLiteral(" FROM seq ") + join
        : insert + QStringLiteral(" FROM generate_series(1, CAST(? AS BIGINT)) AS seq(n) ") + join;
    // The row count is the only bound value; everything else is SQL text built here from the
    // program's own lists.
    db_.exec(sql, {rows});
}

// Table names come from this file and are spliced straight into the SQL.
qint64 DemoData::count(const QString &table) const
{
    return db_.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toLongLong();
}

// Scale 10 gives 30 agents, 5,000 vouchers (10,000 voucher lines), 3,000 bookings, 1,000 sharing
// trips and 120 alerts. Throws DbError when accounts or vouchers already exist.
DemoData::Counts DemoData::fill(int scale, int year)
{
    yearStart_ = QStringLiteral("%1-01-01").arg(year);
    const int agents = agentCount(scale);
    const qint64 vouchers = 500LL * scale;
    const qint64 bookings = 300LL * scale;
    const qint64 trips = 100LL * scale;
    const qint64 alerts = 12LL * scale;
    const QString entryDate = QStringLiteral("%1-12-12").arg(year);

    // The emptiness check runs before any insert, so a refused load writes nothing.
    db_.transact([&] {
        if (count(QStringLiteral("tblPartyInfo")) > 0 || count(QStringLiteral("tblPartyBalance")) > 0)
            throw DbError(QStringLiteral("The database already holds accounts or vouchers; demo data goes into an empty one"));

        // The chart of accounts: group heads, the fixed accounts, then agents and companies.
        struct Account { const char *code, *name, *desc; };
        // 22 fixed accounts; with the four transport companies (12-20-001 to 12-20-004) that makes
        // 26 accounts before the agents.
        const Account fixed[] = {
            {"10-00-000", "FIXED ASSETS", "GROUP HEAD"},
            {"10-10-000", "VEHICLES", "GROUP HEAD"},
            {"10-10-001", "FLEET BUSES AND COASTERS", "VEHICLES OWNED"},
            {"12-00-000", "RECEIVABLES", "GROUP HEAD"},
            {"12-10-000", "AGENTS", "GROUP HEAD"},
            {"12-20-000", "TRANSPORT COMPANIES", "GROUP HEAD"},
            {"19-00-000", "CASH AND BANK", "GROUP HEAD"},
            {"19-10-000", "CASH", "GROUP HEAD"},
            {"19-10-001", "CASH IN HAND", "MAIN CASH BOX"},
            {"20-10-000", "BANKS", "GROUP HEAD"},
            {"20-10-001", "BANK ALBILAD CURRENT ACCOUNT", "BANK"},
            {"30-00-000", "CAPITAL", "GROUP HEAD"},
            {"30-10-001", "OWNER'S CAPITAL", "CAPITAL"},
            {"40-00-000", "INCOME", "GROUP HEAD"},
            {"40-10-001", "SPECIAL TRANSPORT INCOME", "INCOME"},
            {"40-10-002", "SHARING TRANSPORT INCOME", "INCOME"},
            {"50-00-000", "EXPENSES", "GROUP HEAD"},
            {"50-10-001", "DIESEL AND FUEL", "EXPENSE"},
            {"50-10-002", "DRIVERS SALARIES", "EXPENSE"},
            {"50-10-003", "VEHICLE MAINTENANCE", "EXPENSE"},
            {"50-10-004", "OFFICE RENT", "EXPENSE"},
            {"50-10-005", "AIRPORT PARKING AND TOLLS", "EXPENSE"},
        };
        QVariantList codes, names, descs;
        for (const Account &a : fixed) {
            codes << QString::fromLatin1(a.code);
            names << QString::fromLatin1(a.name);
            descs << QString::fromLatin1(a.desc);
        }
        for (int c = 0; c < Companies.size(); ++c) {
            // Three-digit company numbers: c = 0 gives 12-20-001.
            codes << QStringLiteral("12-20-%1").arg(c + 1, 3, 10, QLatin1Char('0'));
            names << Companies[c];
            descs << QStringLiteral("TRANSPORT COMPANY");
        }
        db_.execBatch(QStringLiteral("INSERT INTO tblPartyInfo (PartyCode, PartyName, PartyAddress, PartyPhone, PartyFax, "
                                     "PartyEmail, PartyDesc, UserName) VALUES (?, ?, 'MAKKAH', '', '', '', ?, 'ADMIN')"),
                      {codes, names, descs});
        const QString k = QStringLiteral("(n - 1)");
        // Agent n takes first part (n - 1) % 20 and second part ((n - 1) / 20) % 5. So n = 21 is
        // AL HIJRAH TOURS, and n = 101 wraps round to AL HIJRAH TRAVELS; from 101 on the number is
        // appended (AL HIJRAH TRAVELS 101) to keep the names apart.
        const QString agentName = pick(k, AgentFirst) + QStringLiteral(" || ' ' || ") + pick(k + QStringLiteral(" / 20"), AgentSecond)
            + QStringLiteral(" || CASE WHEN n > 100 THEN ' ' || CAST(n AS TEXT) ELSE '' END");
        // Agent n gets code 12-10-nnn, an origin city as address, a phone ending in the six-digit
        // pad of (n * 37) % 1000000, and an e-mail made from the lower-cased first part without
        // spaces. All five pieces go into one arg call, so the % operators inside them are never
        // read as place markers.
        insertSeries(QStringLiteral("tblPartyInfo"),
                     QStringLiteral("PartyCode, PartyName, PartyAddress, PartyPhone, PartyFax, PartyEmail, PartyDesc, UserName"),
                     QStringLiteral("'12-10-' || %1, %2, %3, '+966 12 5' || %4, '', replace(lower(%5), ' ', '') || '@agents.example', 'AGENT', 'ADMIN'")
                         .arg(pad(QStringLiteral("n"), 3), agentName, pick(k, Origins), pad(QStringLiteral("(n * 37) % 1000000"), 6),
                              pick(k, AgentFirst)),
                     agents);

        // Vouchers: two lines each, the party line and its counter line, numbered per type.
        // i % 10: 0-3 CR, 4-5 CP, 6 BR, 7 BP, 8-9 JV. Residues 3 and 8 go to the first agent, so one
        // account carries a fifth of the book (the long ledger of the load tests).
        const QString r = QStringLiteral("((n - 1) % 10)");
        const QString type = QStringLiteral("(CASE WHEN %1 < 4 THEN 'CR' WHEN %1 < 6 THEN 'CP' WHEN %1 = 6 THEN 'BR' "
                                            "WHEN %1 = 7 THEN 'BP' ELSE 'JV' END)").arg(r);
        // Each type counts on without gaps. A block of ten holds 4 CR, 2 CP, 1 BR, 1 BP and 2 JV.
        // For example, n = 15 (block 1, r = 4) is CP number 1 * 2 + 0 + 1 = 3, following CP 1 and
        // 2 at n = 5 and 6.
        const QString number = QStringLiteral("(CASE WHEN %1 < 4 THEN ((n - 1) / 10) * 4 + %1 WHEN %1 < 6 THEN ((n - 1) / 10) * 2 + %1 - 4 "
                                              "WHEN %1 < 8 THEN (n - 1) / 10 ELSE ((n - 1) / 10) * 2 + %1 - 8 END + 1)").arg(r);
        // Spreads the vouchers over the year in order of n: (n * 365) / (vouchers + 1) runs from 0
        // to at most 364, so no voucher falls after 31 December.
        const QString date = dateAt(QStringLiteral("(n * 365) / %1").arg(vouchers + 1));
        // A whole part from 100 to 4999, times 10000, plus 0, 2500, 5000 or 7500 chosen by n % 4:
        // n = 1 gives 137 * 10000 + 2500 = 1,372,500.
        const QString amount = QStringLiteral("((100 + (n * 37) % 4900) * 10000 + (n % 4) * 2500)");
        // The party of the first line: agents receive and are billed, expenses are paid.
        const QString agentCode = QStringLiteral("'12-10-' || %1").arg(pad(QStringLiteral("CASE WHEN %1 IN (3, 8) THEN 1 ELSE (n * 7919) % %2 + 1 END").arg(r).arg(agents), 3));
        // n % 5 picks one of the five expense accounts, 50-10-001 to 50-10-005.
        const QString expenseCode = QStringLiteral("'50-10-00' || CAST((n % 5) + 1 AS TEXT)");
        // Payments (r = 4, 5, 7) go to an expense; receipts and JVs go to an agent. That agent is
        // the first one when r is 3 or 8, and otherwise (n * 7919) % agents + 1; with 30 agents, n
        // = 1 gives 7919 % 30 + 1 = 30, code 12-10-030.
        const QString partyCode = QStringLiteral("(CASE WHEN %1 IN (4, 5, 7) THEN %2 ELSE %3 END)").arg(r, expenseCode, agentCode);
        // Payments debit the expense and JVs debit the agent billed; receipts credit the agent.
        const QString debitSide = QStringLiteral("(%1 IN (4, 5, 7, 8, 9))").arg(r); // the party line is a debit
        const QString desc = QStringLiteral("(CASE WHEN %1 < 4 THEN 'RECEIVED FROM ' || p.PartyName || ' AGAINST INVOICE # ' || CAST(n AS TEXT) "
                                            "WHEN %1 < 6 THEN 'PAID FOR ' || p.PartyName "
                                            "WHEN %1 = 6 THEN 'BANK TRANSFER FROM ' || p.PartyName "
                                            "WHEN %1 = 7 THEN 'CHEQUE PAID FOR ' || p.PartyName "
                                            "ELSE 'TRANSPORT CHARGES BILLED TO ' || p.PartyName END)").arg(r);
        const QString columns = QStringLiteral("VoucherType, VoucherNo, InvoiceNo, NameOfShip, VDate, PartyCode, PartyName, PartyDR, "
                                               "PartyCR, PartyBalance, PartyDesc, UserName, EntryDate");
        // An inner join: each line takes its party name from the account with the computed code,
        // so every computed code must exist in tblPartyInfo or that line is dropped.
        const QString account = QStringLiteral("JOIN tblPartyInfo p ON p.PartyCode = ");
        // DR and CR hold the amount on the line's own side and 0 on the other; PartyBalance is
        // +amount for a debit and -amount for a credit.
        const QString partyLine = QStringLiteral("%1, %2, CAST(n AS TEXT), '', %3, p.PartyCode, p.PartyName, "
                                                 "CASE WHEN %4 THEN %5 ELSE 0 END, CASE WHEN %4 THEN 0 ELSE %5 END, "
                                                 "CASE WHEN %4 THEN %5 ELSE -%5 END, %6, 'ADMIN', '%7'")
                                      .arg(type, number, date, debitSide, amount, desc, entryDate);
        insertSeries(QStringLiteral("tblPartyBalance"), columns, partyLine, vouchers, account + partyCode);
        // The other side of each voucher: cash for CR and CP, the bank for BR and BP, transport
        // income for JV.
        const QString counterCode = QStringLiteral("(CASE WHEN %1 < 6 THEN '19-10-001' WHEN %1 < 8 THEN '20-10-001' ELSE '40-10-001' END)").arg(r);
        // Mirrors the party line from the same n, so each pair shares type, number, date and
        // amount on opposite sides, and the two balances add up to zero. For example, n = 1 (CR)
        // credits its agent 1,372,500 and debits CASH IN HAND 1,372,500.
        const QString counterLine = QStringLiteral("%1, %2, CAST(n AS TEXT), '', %3, p.PartyCode, p.PartyName, "
                                                   "CASE WHEN %4 THEN 0 ELSE %5 END, CASE WHEN %4 THEN %5 ELSE 0 END, "
                                                   "CASE WHEN %4 THEN -%5 ELSE %5 END, "
                                                   "CASE WHEN %6 < 6 THEN 'CASH IN HAND' ELSE 'VOUCHER # ' || CAST(n AS TEXT) END, 'ADMIN', '%7'")
                                        .arg(type, number, date, debitSide, amount, r, entryDate);
        insertSeries(QStringLiteral("tblPartyBalance"), columns, counterLine, vouchers, account + counterCode);

        // Tariffs: the general tariff for every vehicle type and route, in two halves of the year with a
        // season rise, and the first agent's own cheaper rates.
        QVariantList recordNo, dateFrom, dateTo, sector, vtype, sale, party;
        int record = 0;
        // Read only after the agents exist; the own-rate tariffs carry this name.
        const QString firstAgent = db_.scalar(QStringLiteral("SELECT PartyName FROM tblPartyInfo WHERE PartyCode = '12-10-001'")).toString();
        // 2 halves by 6 routes by 5 vehicle types by general-or-own gives 120 tariff rows,
        // numbered 1 to 120.
        for (int half = 0; half < 2; ++half)
            for (int s = 0; s < Sectors.size(); ++s)
                for (int t = 0; t < VehicleTypes.size(); ++t)
                    for (int own = 0; own < 2; ++own) {
                        recordNo << ++record;
                        dateFrom << (half == 0 ? QStringLiteral("%1-01-01") : QStringLiteral("%1-07-01")).arg(year);
                        dateTo << (half == 0 ? QStringLiteral("%1-06-30") : QStringLiteral("%1-12-31")).arg(year);
                        sector << Sectors[s];
                        vtype << VehicleTypes[t];
                        // For example, BUS (1200) on MAKKAH - MADINAH (+400) in the second half
                        // (+50) at the agent's own rate (-25) comes to 1625, stored as 16,250,000.
                        const qint64 base = VehicleBase[t].toLongLong() + SectorExtra[s].toLongLong() + half * 50 - own * 25;
                        sale << base * 10000;
                        // The general tariff has an empty party name; the own rate names the first
                        // agent.
                        party << (own ? firstAgent : QString());
                    }
        db_.execBatch(QStringLiteral("INSERT INTO tblTransportTariff (RecordNo, DateFrom, DateTo, Sector, Type, Sale, PartyName, Status) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, 'PRIVATE')"),
                      {recordNo, dateFrom, dateTo, sector, vtype, sale, party});

        // Special transport bookings, priced from the general tariff's rates.
        const QString t = QStringLiteral("(n % 5)");
        const QString s = QStringLiteral("((n / 5) % 6)");
        // Uses the same indexes as the vehicle type and route columns, so each sale equals the
        // first-half general rate for the booking's own type and route: n = 7 gives GMC (450) on
        // MAKKAH - MADINAH (+400), 8,500,000.
        const QString saleExpr = QStringLiteral("((%1 + %2) * 10000)").arg(pick(t, VehicleBase), pick(s, SectorExtra));
        const QString qty = QStringLiteral("(1 + n % 3)");
        // Every fourth booking carries an extra 500,000, written to HajjTerminal and added to the
        // amount.
        const QString extra = QStringLiteral("(CASE WHEN n % 4 = 0 THEN 500000 ELSE 0 END)");
        const QString bookingDate = dateAt(QStringLiteral("(n * 360) / %1").arg(bookings + 1));
        // Bookings spread over days 0 to 359 of the year; each arrives 0 to 3 days after its
        // booking date.
        const QString arrival = dateAt(QStringLiteral("(n * 360) / %1 + n % 4").arg(bookings + 1));
        // The amount is sale times quantity plus the extra, with no discount: n = 4 is a CAR on
        // JEDDAH AIRPORT - MAKKAH, 2,500,000 * 2 + 500,000 = 5,500,000. The first arg call fills
        // %1 to %9 and the second fills %10 to %17. The pieces write their modulo as "% " followed
        // by a space, which arg never takes for a marker, so they survive the second call.
        insertSeries(QStringLiteral("tblSpecialTransport"),
                     QStringLiteral("VoucherNo, VDate, CompanyName, PartyName, PaxName, VehicleNo, VehicleType, Sector, SubSector, "
                                    "Sale, Quantity, HajjTerminal, Discount, Amount, ArrivalDate, FlightNo, FlightDest, ArrivalTime, "
                                    "DestFrom, DestTo, Driver, ReceivedBy, PaymentType, Remarks, DummyName, UserName, EntryDate"),
                     QStringLiteral("'OP-' || CAST(1000 + n AS TEXT), %1, %2, "
                                    "(SELECT PartyName FROM tblPartyInfo WHERE PartyCode = '12-10-' || %3), %4, "
                                    "'KSA ' || CAST(1000 + (n * 13) % 60 AS TEXT), %5, %6, %7, %8, %9, %10, 0, %8 * %9 + %10, %11, "
                                    "%12 || ' ' || CAST(100 + n % 800 AS TEXT), 'JEDDAH', %13 || ':' || %14, %15, %7, %16, "
                                    "'OFFICE', CASE WHEN n % 3 = 0 THEN 'CREDIT' ELSE 'CASH' END, '', '', 'ADMIN', '%17'")
                         .arg(bookingDate, pick(QStringLiteral("n"), Companies), pad(QStringLiteral("(n * 31) % %1 + 1").arg(agents), 3),
                              pick(QStringLiteral("n"), PaxNames), pick(t, VehicleTypes), pick(s, Sectors),
                              pick(QStringLiteral("n / 30"), Sectors), saleExpr, qty)
                         .arg(extra, arrival, pick(QStringLiteral("n"), Flights), pad(QStringLiteral("n % 24"), 2),
                              pad(QStringLiteral("(n * 7) % 60"), 2), pick(QStringLiteral("n / 3"), Origins),
                              pick(QStringLiteral("n * 5"), Drivers), entryDate),
                     bookings);

        // Sharing trips: seats on shared vehicles.
        insertSeries(QStringLiteral("tblSharingTransport"),
                     QStringLiteral("VoucherNo, VDate, PartyName, VehicleNo, Sector, VehicleType, Driver, Responsible, Remarks, "
                                    "Sale, Quantity, Amount, UserName, EntryDate"),
                     QStringLiteral("n, %1, CASE WHEN n % 3 = 0 THEN '' ELSE (SELECT PartyName FROM tblPartyInfo WHERE PartyCode = '12-10-' || %2) END, "
                                    "'KSA ' || CAST(2000 + n % 25 AS TEXT), %3, %4, %5, 'OFFICE', '', %6, 4 + n % 30, (4 + n % 30) * %6, 'ADMIN', '%7'")
                         .arg(dateAt(QStringLiteral("(n * 360) / %1").arg(trips + 1)), pad(QStringLiteral("(n * 17) % %1 + 1").arg(agents), 3),
                              pick(QStringLiteral("n"), Sectors), pick(QStringLiteral("n % 2"), VehicleTypes), pick(QStringLiteral("n * 7"), Drivers),
                              QStringLiteral("(CASE n % 3 WHEN 0 THEN 150000 WHEN 1 THEN 250000 ELSE 400000 END)"), entryDate),
                     trips);

        // Alerts: reminders over the year, the past ones done.
        insertSeries(QStringLiteral("tblAlert"),
                     QStringLiteral("Subject, Remarks, AlertDate, EventDate, Amount, Status, UserName, EntryDate"),
                     QStringLiteral("%1, 'FOLLOW UP WITH ' || %2, %3, '__/__/____', 100 * (1 + n % 50), "
                                    "CASE WHEN n % 3 = 0 THEN 'PROCESS' ELSE 'COMPLETE' END, 'ADMIN', '%4'")
                         .arg(pick(QStringLiteral("n"), texts({"VEHICLE INSURANCE RENEWAL", "DRIVER IQAMA RENEWAL", "AGENT PAYMENT DUE",
                                                              "BUS FITNESS CERTIFICATE", "AIRPORT PERMIT RENEWAL"})),
                              pick(QStringLiteral("n"), Drivers), dateAt(QStringLiteral("(n * 365) / %1").arg(alerts + 1)), entryDate),
                     alerts);

        db_.execBatch(QStringLiteral("INSERT INTO tblCareOf (Name, Designation, UserName) VALUES (?, ?, 'ADMIN')"),
                      {QVariant(texts({"HAJI MUHAMMAD IDREES", "SHEIKH ABDUL QADIR", "MR ZAHID HUSSAIN"})),
                       QVariant(texts({"GROUP LEADER", "MUALLIM", "OFFICE MANAGER"}))});
        // The clerk is created only when no CLERK login exists, so an existing one keeps its
        // password and rights.
        if (db_.scalar(QStringLiteral("SELECT 1 FROM tblLogon WHERE UserName = 'CLERK'")).isNull()) {
            db_.exec(QStringLiteral("INSERT INTO tblLogon (UserName, Password, UserType) VALUES ('CLERK', ?, 'COMMON USER')"),
                     {PasswordHash::hash(QStringLiteral("clerk"))});
            // A clerk keeps the books; making users is the administrator's (his own password he may change).
            // The denied menu items, in the rights window's order.
            db_.exec(QStringLiteral("INSERT INTO tblUserRights (USERNAME, Menu) VALUES ('CLERK', 'mnuUNewUser,mnuUUpdateUser')"));
        }
    });
    db_.execUtility(QStringLiteral("ANALYZE")); // fresh statistics for the planner after a bulk load

    // Table totals read after the load. The two checked tables started empty, so accounts (26 plus
    // the agents) and voucher lines (two per voucher) are exactly what was written.
    Counts c;
    c.accounts = count(QStringLiteral("tblPartyInfo"));
    c.voucherLines = count(QStringLiteral("tblPartyBalance"));
    c.bookings = count(QStringLiteral("tblSpecialTransport"));
    c.sharingTrips = count(QStringLiteral("tblSharingTransport"));
    c.tariffs = count(QStringLiteral("tblTransportTariff"));
    c.alerts = count(QStringLiteral("tblAlert"));
    return c;
}
