-- Velmora TMS account-year database, SQLite.
--
-- Layout of this file: every statement ends with a semicolon at the end of a line and
-- holds none elsewhere, comments are whole lines, and there are no transaction
-- statements (the loader runs the file in one transaction).
--
-- Dates are TEXT holding ISO 'YYYY-MM-DD', so text comparison and ORDER BY are date
-- order. The CHECK (x IS date(x, '+0 days')) on every date column accepts exactly a
-- real calendar day in that form (the modifier makes date() roll 2023-02-29 over to
-- March, and IS rather than = makes a text that is no date at all fail instead of
-- passing as NULL). A day-first text, a date-time or an impossible day is refused, so
-- every stored date compares and sorts as a date.
--
-- Amounts of money are INTEGER counts of ten-thousandths (1234.5 is 12345000), so sums
-- are exact. Views return them in the same unit and never divide them.
--
-- Object names are unquoted and so match whatever case a statement spells them in.
-- There are no foreign keys: other tables refer to an account by its code or its name
-- as text, and renaming an account rewrites those columns itself.

-- Chart of accounts. Code and name are each unique, whatever two workstations do at once.
CREATE TABLE tblPartyInfo (
    PartyCode TEXT NOT NULL PRIMARY KEY,
    PartyName TEXT NOT NULL UNIQUE,
    PartyAddress TEXT NOT NULL DEFAULT '',
    PartyPhone TEXT NOT NULL DEFAULT '',
    PartyFax TEXT NOT NULL DEFAULT '',
    PartyEmail TEXT NOT NULL DEFAULT '',
    PartyDesc TEXT NOT NULL DEFAULT '',
    UserName TEXT NOT NULL DEFAULT ''
);

-- The posted book, one row per voucher line. AUTOINCREMENT: a deleted line's SrNo is
-- never handed out again, since voucher modification addresses lines by SrNo.
CREATE TABLE tblPartyBalance (
    SrNo INTEGER PRIMARY KEY AUTOINCREMENT,
    VoucherType TEXT NOT NULL DEFAULT '',
    VoucherNo INTEGER NOT NULL DEFAULT 0,
    InvoiceNo TEXT NOT NULL DEFAULT '',
    NameOfShip TEXT NOT NULL DEFAULT '',
    VDate TEXT NOT NULL CHECK (VDate IS date(VDate, '+0 days')),
    PartyCode TEXT NOT NULL DEFAULT '',
    PartyName TEXT NOT NULL DEFAULT '',
    PartyDR INTEGER NOT NULL DEFAULT 0,
    PartyCR INTEGER NOT NULL DEFAULT 0,
    PartyBalance INTEGER NOT NULL DEFAULT 0,
    PartyDesc TEXT NOT NULL DEFAULT '',
    UserName TEXT NOT NULL DEFAULT '',
    EntryDate TEXT CHECK (EntryDate IS date(EntryDate, '+0 days')),
    CHECK (PartyBalance = PartyDR - PartyCR)
);

-- Balance of an account, ledger, cash in hand, end-year grouping.
CREATE INDEX ixPartyBalanceCodeDate ON tblPartyBalance (PartyCode, VDate);
-- A voucher is addressed by type, number and date.
CREATE INDEX ixPartyBalanceVoucher ON tblPartyBalance (VoucherType, VoucherNo, VDate);
-- Vouchers of a period, removal of data after a date.
CREATE INDEX ixPartyBalanceDate ON tblPartyBalance (VDate);
CREATE INDEX ixPartyBalanceName ON tblPartyBalance (PartyName);

-- The running balance and line count of every account, kept by the triggers below
-- whoever writes the book, so an account balance or the cash in hand is one row read
-- however long the book grows. Each trigger is written on one line: its body's
-- semicolons are inside the line, the statement ends at the line's end.
CREATE TABLE tblAccountTotal (
    PartyCode TEXT NOT NULL PRIMARY KEY,
    Balance INTEGER NOT NULL DEFAULT 0,
    Lines INTEGER NOT NULL DEFAULT 0
);

CREATE TRIGGER trPartyBalanceInsert AFTER INSERT ON tblPartyBalance BEGIN INSERT INTO tblAccountTotal (PartyCode, Balance, Lines) VALUES (NEW.PartyCode, NEW.PartyBalance, 1) ON CONFLICT (PartyCode) DO UPDATE SET Balance = Balance + excluded.Balance, Lines = Lines + 1; END;
CREATE TRIGGER trPartyBalanceDelete AFTER DELETE ON tblPartyBalance BEGIN UPDATE tblAccountTotal SET Balance = Balance - OLD.PartyBalance, Lines = Lines - 1 WHERE PartyCode = OLD.PartyCode; END;
CREATE TRIGGER trPartyBalanceUpdate AFTER UPDATE OF PartyCode, PartyBalance ON tblPartyBalance BEGIN UPDATE tblAccountTotal SET Balance = Balance - OLD.PartyBalance, Lines = Lines - 1 WHERE PartyCode = OLD.PartyCode; INSERT INTO tblAccountTotal (PartyCode, Balance, Lines) VALUES (NEW.PartyCode, NEW.PartyBalance, 1) ON CONFLICT (PartyCode) DO UPDATE SET Balance = Balance + excluded.Balance, Lines = Lines + 1; END;

-- Special transport bookings.
CREATE TABLE tblSpecialTransport (
    SrNo INTEGER PRIMARY KEY AUTOINCREMENT,
    VoucherNo TEXT NOT NULL DEFAULT '',
    VDate TEXT NOT NULL CHECK (VDate IS date(VDate, '+0 days')),
    CompanyName TEXT NOT NULL DEFAULT '',
    PartyName TEXT NOT NULL DEFAULT '',
    DummyName TEXT NOT NULL DEFAULT '',
    PaxName TEXT NOT NULL DEFAULT '',
    FlightNo TEXT NOT NULL DEFAULT '',
    FlightDest TEXT NOT NULL DEFAULT '',
    ArrivalDate TEXT NOT NULL CHECK (ArrivalDate IS date(ArrivalDate, '+0 days')),
    ArrivalTime TEXT NOT NULL DEFAULT '',
    VehicleNo TEXT NOT NULL DEFAULT '',
    VehicleType TEXT NOT NULL DEFAULT '',
    Sector TEXT NOT NULL DEFAULT '',
    SubSector TEXT NOT NULL DEFAULT '',
    Sale INTEGER NOT NULL DEFAULT 0,
    Quantity INTEGER NOT NULL DEFAULT 0,
    HajjTerminal INTEGER NOT NULL DEFAULT 0,
    Discount INTEGER NOT NULL DEFAULT 0,
    Amount INTEGER NOT NULL DEFAULT 0,
    DestFrom TEXT NOT NULL DEFAULT '',
    DestTo TEXT NOT NULL DEFAULT '',
    Driver TEXT NOT NULL DEFAULT '',
    ReceivedBy TEXT NOT NULL DEFAULT '',
    PaymentType TEXT NOT NULL DEFAULT '',
    Remarks TEXT NOT NULL DEFAULT '',
    UserName TEXT NOT NULL DEFAULT '',
    EntryDate TEXT CHECK (EntryDate IS date(EntryDate, '+0 days'))
);

CREATE INDEX ixSpecialTransportDate ON tblSpecialTransport (VDate);
CREATE INDEX ixSpecialTransportArrival ON tblSpecialTransport (ArrivalDate);
CREATE INDEX ixSpecialTransportParty ON tblSpecialTransport (PartyName);
CREATE INDEX ixSpecialTransportCompany ON tblSpecialTransport (CompanyName);
CREATE INDEX ixSpecialTransportVehicle ON tblSpecialTransport (VehicleNo);

-- Sharing transport trips.
CREATE TABLE tblSharingTransport (
    SrNo INTEGER PRIMARY KEY AUTOINCREMENT,
    VoucherNo INTEGER NOT NULL DEFAULT 0,
    VDate TEXT NOT NULL CHECK (VDate IS date(VDate, '+0 days')),
    PartyName TEXT NOT NULL DEFAULT '',
    VehicleNo TEXT NOT NULL DEFAULT '',
    VehicleType TEXT NOT NULL DEFAULT '',
    Sector TEXT NOT NULL DEFAULT '',
    Driver TEXT NOT NULL DEFAULT '',
    Responsible TEXT NOT NULL DEFAULT '',
    Remarks TEXT NOT NULL DEFAULT '',
    Sale INTEGER NOT NULL DEFAULT 0,
    Quantity INTEGER NOT NULL DEFAULT 0,
    Amount INTEGER NOT NULL DEFAULT 0,
    UserName TEXT NOT NULL DEFAULT '',
    EntryDate TEXT CHECK (EntryDate IS date(EntryDate, '+0 days'))
);

CREATE INDEX ixSharingTransportDate ON tblSharingTransport (VDate);
CREATE INDEX ixSharingTransportParty ON tblSharingTransport (PartyName);
CREATE INDEX ixSharingTransportVehicle ON tblSharingTransport (VehicleNo);

-- Sale rates. RecordNo is issued by the program (maximum plus one). An empty PartyName
-- is the general tariff. Nothing stops overlapping periods or DateFrom after DateTo.
CREATE TABLE tblTransportTariff (
    RecordNo INTEGER PRIMARY KEY,
    DateFrom TEXT NOT NULL CHECK (DateFrom IS date(DateFrom, '+0 days')),
    DateTo TEXT NOT NULL CHECK (DateTo IS date(DateTo, '+0 days')),
    Sector TEXT NOT NULL DEFAULT '',
    Type TEXT NOT NULL DEFAULT '',
    Sale INTEGER NOT NULL DEFAULT 0,
    PartyName TEXT NOT NULL DEFAULT '',
    Status TEXT NOT NULL DEFAULT 'PRIVATE'
);

-- The price look-up: whose tariff, route, vehicle type, period.
CREATE INDEX ixTransportTariffLookup ON tblTransportTariff (PartyName, Sector, Type, DateFrom);

-- Reminders. EventDate is the masked box's text as typed, not a date.
CREATE TABLE tblAlert (
    SrNo INTEGER PRIMARY KEY AUTOINCREMENT,
    Subject TEXT NOT NULL DEFAULT '',
    AlertDate TEXT NOT NULL CHECK (AlertDate IS date(AlertDate, '+0 days')),
    EventDate TEXT NOT NULL DEFAULT '__/__/____',
    Amount INTEGER NOT NULL DEFAULT 0,
    Remarks TEXT NOT NULL DEFAULT '',
    Status TEXT NOT NULL DEFAULT 'PROCESS',
    UserName TEXT NOT NULL DEFAULT '',
    EntryDate TEXT CHECK (EntryDate IS date(EntryDate, '+0 days'))
);

CREATE INDEX ixAlertStatusDate ON tblAlert (Status, AlertDate);

CREATE TABLE tblCareOf (
    Name TEXT NOT NULL PRIMARY KEY,
    Designation TEXT NOT NULL DEFAULT '',
    UserName TEXT NOT NULL DEFAULT ''
);

-- Password holds an Argon2id hash string (a migrated row may still hold plain text
-- until its next log-on).
CREATE TABLE tblLogon (
    UserName TEXT NOT NULL PRIMARY KEY,
    Password TEXT NOT NULL DEFAULT '',
    UserType TEXT NOT NULL DEFAULT ''
);

-- Menu holds the comma-separated names of the menu items denied to the user.
CREATE TABLE tblUserRights (
    USERNAME TEXT NOT NULL PRIMARY KEY,
    Menu TEXT NOT NULL DEFAULT ''
);

-- At most one row: the Id column can only be 1. The creator of the database inserts it.
CREATE TABLE tblClosingDate (
    Id INTEGER NOT NULL DEFAULT 1 PRIMARY KEY CHECK (Id = 1),
    ClosingDate TEXT NOT NULL CHECK (ClosingDate IS date(ClosingDate, '+0 days'))
);

-- Exactly one row of settings, inserted below.
CREATE TABLE tblConfig (
    Id INTEGER NOT NULL DEFAULT 1 PRIMARY KEY CHECK (Id = 1),
    ValueInPoints TEXT NOT NULL DEFAULT 'NO',
    DecimalPointsYes INTEGER NOT NULL DEFAULT 0,
    DecimalPointsNo INTEGER NOT NULL DEFAULT 2,
    Child INTEGER NOT NULL DEFAULT 0,
    UpdateStatus TEXT NOT NULL DEFAULT '0'
);

-- The report parameter row: the period (and for the ledger the account) of the report
-- being opened. Exactly one row, inserted below, only ever updated.
CREATE TABLE tblVSClientInfo (
    Id INTEGER NOT NULL DEFAULT 1 PRIMARY KEY CHECK (Id = 1),
    SDate TEXT NOT NULL CHECK (SDate IS date(SDate, '+0 days')),
    EDate TEXT NOT NULL CHECK (EDate IS date(EDate, '+0 days')),
    PartyCode TEXT NOT NULL DEFAULT '',
    PartyName TEXT NOT NULL DEFAULT ''
);

-- Dated service rows. The program only deletes them by date (end-year processing and
-- removal of data).
CREATE TABLE tblOtherServices (
    SrNo INTEGER PRIMARY KEY AUTOINCREMENT,
    ServiceDate TEXT NOT NULL CHECK (ServiceDate IS date(ServiceDate, '+0 days')),
    ServiceType TEXT NOT NULL DEFAULT '',
    PartyName TEXT NOT NULL DEFAULT '',
    PaxName TEXT NOT NULL DEFAULT '',
    Description TEXT NOT NULL DEFAULT '',
    Amount INTEGER NOT NULL DEFAULT 0,
    UserName TEXT NOT NULL DEFAULT '',
    EntryDate TEXT CHECK (EntryDate IS date(EntryDate, '+0 days'))
);

CREATE INDEX ixOtherServicesDate ON tblOtherServices (ServiceDate);

-- ---------------------------------------------------------------------------------
-- Indexes of the transport windows' grids and lists.
--
-- A grid filtered by an agent (or a company) reads the bookings or trips of each of
-- the few names the filter matches in date order and merges them; the same indexes
-- give the distinct names a typed filter is matched against.
CREATE INDEX ixSpecialTransportPartyDate ON tblSpecialTransport (PartyName, VDate, SrNo);
CREATE INDEX ixSpecialTransportCompanyDate ON tblSpecialTransport (CompanyName, VDate, SrNo);
CREATE INDEX ixSharingTransportPartyDate ON tblSharingTransport (PartyName, VDate, SrNo);
-- The drop-down lists of values used before step through these one value at a time.
CREATE INDEX ixSpecialTransportDriver ON tblSpecialTransport (Driver);
CREATE INDEX ixSpecialTransportDummyName ON tblSpecialTransport (DummyName);
CREATE INDEX ixSpecialTransportReceivedBy ON tblSpecialTransport (ReceivedBy);
CREATE INDEX ixSpecialTransportPaymentType ON tblSpecialTransport (PaymentType);
CREATE INDEX ixSharingTransportSector ON tblSharingTransport (Sector);
CREATE INDEX ixSharingTransportVehicleType ON tblSharingTransport (VehicleType);
CREATE INDEX ixSharingTransportDriver ON tblSharingTransport (Driver);
CREATE INDEX ixSharingTransportResponsible ON tblSharingTransport (Responsible);
-- The next voucher number proposed for a trip.
CREATE INDEX ixSharingTransportVoucher ON tblSharingTransport (VoucherNo);

INSERT INTO tblConfig (Id, ValueInPoints, DecimalPointsYes, DecimalPointsNo, Child, UpdateStatus)
VALUES (1, 'NO', 0, 2, 0, '20201208');

INSERT INTO tblVSClientInfo (Id, SDate, EDate, PartyCode, PartyName)
VALUES (1, '2000-01-01', '2999-12-31', '', '');

-- ---------------------------------------------------------------------------------
-- Views. The same names, columns and column order as in postgres.sql.
--
-- A view whose report has a period reads it from the single row of tblVSClientInfo.
-- That row comes first in a CROSS JOIN (SQLite keeps the written join order for
-- CROSS JOIN), and the row's own date column is compared with SDate and EDate
-- as it stands, so the date index gives the range.
-- ---------------------------------------------------------------------------------

-- Balance of each account over all its lines.
CREATE VIEW PartyBalance AS
SELECT p.PartyCode AS PartyCode,
       MAX(p.PartyName) AS PartyName,
       SUM(p.PartyBalance) AS PartyBalance
FROM tblPartyBalance p
GROUP BY p.PartyCode;

-- Every booking with every column, for the booking grid and the booking lists.
CREATE VIEW SpecialTransport AS
SELECT t.SrNo AS SrNo,
       t.VoucherNo AS VoucherNo,
       t.VDate AS VDate,
       t.CompanyName AS CompanyName,
       t.PartyName AS PartyName,
       t.DummyName AS DummyName,
       t.PaxName AS PaxName,
       t.FlightNo AS FlightNo,
       t.FlightDest AS FlightDest,
       t.ArrivalDate AS ArrivalDate,
       t.ArrivalTime AS ArrivalTime,
       t.VehicleNo AS VehicleNo,
       t.VehicleType AS VehicleType,
       t.Sector AS Sector,
       t.SubSector AS SubSector,
       t.Sale AS Sale,
       t.Quantity AS Quantity,
       t.HajjTerminal AS HajjTerminal,
       t.Discount AS Discount,
       t.Amount AS Amount,
       t.DestFrom AS DestFrom,
       t.DestTo AS DestTo,
       t.Driver AS Driver,
       t.ReceivedBy AS ReceivedBy,
       t.PaymentType AS PaymentType,
       t.Remarks AS Remarks,
       t.UserName AS UserName,
       t.EntryDate AS EntryDate
FROM tblSpecialTransport t;

-- Every account, heads included, with its group and sub-group head names (the heads
-- NN-00-000 and NN-NN-000) and its balance.
CREATE VIEW ChartOfAccount AS
SELECT a.PartyCode AS PartyCode,
       a.PartyName AS PartyName,
       a.PartyAddress AS PartyAddress,
       a.PartyPhone AS PartyPhone,
       a.PartyFax AS PartyFax,
       a.PartyEmail AS PartyEmail,
       a.PartyDesc AS PartyDesc,
       a.UserName AS UserName,
       substr(a.PartyCode, 1, 2) AS GroupCode,
       COALESCE(g.PartyName, '') AS GroupName,
       substr(a.PartyCode, 1, 5) AS SubGroupCode,
       COALESCE(s.PartyName, '') AS SubGroupName,
       CASE WHEN a.PartyCode LIKE '__-__-000%' THEN 1 ELSE 0 END AS IsHead,
       COALESCE(b.PartyBalance, 0) AS PartyBalance
FROM tblPartyInfo a
LEFT JOIN tblPartyInfo g ON g.PartyCode = substr(a.PartyCode, 1, 2) || '-00-000'
LEFT JOIN tblPartyInfo s ON s.PartyCode = substr(a.PartyCode, 1, 5) || '-000'
LEFT JOIN (SELECT PartyCode, SUM(PartyBalance) AS PartyBalance
           FROM tblPartyBalance
           GROUP BY PartyCode) b ON b.PartyCode = a.PartyCode;

-- Every alert. The report's formula picks the status.
CREATE VIEW AlertReport AS
SELECT a.SrNo AS SrNo,
       a.Subject AS Subject,
       a.AlertDate AS AlertDate,
       a.EventDate AS EventDate,
       a.Amount AS Amount,
       a.Remarks AS Remarks,
       a.Status AS Status,
       a.UserName AS UserName,
       a.EntryDate AS EntryDate
FROM tblAlert a;

-- Ledger of the account in the parameter row: one brought-forward row dated SDate
-- (the balance of every line before SDate, on its side), then every line of the
-- period. The report orders by SortKey, VDate, SrNo and runs the balance itself.
-- The brought-forward sum is an aggregate in a derived table, so it is computed once
-- however often the row refers to it. Its name is the account's name in the chart,
-- else the name written into the parameter row.
CREATE VIEW Ledger AS
SELECT 0 AS SrNo,
       f.SDate AS VDate,
       '' AS VoucherType,
       0 AS VoucherNo,
       f.PartyCode AS PartyCode,
       COALESCE(a.PartyName, f.TypedName) AS PartyName,
       'BALANCE B/F' AS PartyDesc,
       CASE WHEN f.Balance >= 0 THEN f.Balance ELSE 0 END AS PartyDR,
       CASE WHEN f.Balance < 0 THEN 0 - f.Balance ELSE 0 END AS PartyCR,
       f.Balance AS PartyBalance,
       0 AS SortKey
FROM (SELECT v.SDate AS SDate,
             v.PartyCode AS PartyCode,
             v.PartyName AS TypedName,
             COALESCE(SUM(p.PartyBalance), 0) AS Balance
      FROM tblVSClientInfo v
      LEFT JOIN tblPartyBalance p ON p.PartyCode = v.PartyCode AND p.VDate < v.SDate
      GROUP BY v.SDate, v.PartyCode, v.PartyName) f
LEFT JOIN tblPartyInfo a ON a.PartyCode = f.PartyCode
UNION ALL
SELECT p.SrNo AS SrNo,
       p.VDate AS VDate,
       p.VoucherType AS VoucherType,
       p.VoucherNo AS VoucherNo,
       p.PartyCode AS PartyCode,
       p.PartyName AS PartyName,
       p.PartyDesc AS PartyDesc,
       p.PartyDR AS PartyDR,
       p.PartyCR AS PartyCR,
       p.PartyBalance AS PartyBalance,
       1 AS SortKey
FROM tblVSClientInfo v
CROSS JOIN tblPartyBalance p
WHERE p.PartyCode = v.PartyCode
  AND p.VDate >= v.SDate
  AND p.VDate <= v.EDate;

-- Outstanding balances as at EDate of every postable account that has lines up to
-- EDate: the opening balance before SDate, the debits and credits of the period, and
-- the totals and balance of all lines up to EDate.
CREATE VIEW AllPartiesRecoveryReport AS
SELECT p.PartyCode AS PartyCode,
       MAX(p.PartyName) AS PartyName,
       SUM(CASE WHEN p.VDate < v.SDate THEN p.PartyBalance ELSE 0 END) AS OpeningBalance,
       SUM(CASE WHEN p.VDate >= v.SDate THEN p.PartyDR ELSE 0 END) AS PeriodDR,
       SUM(CASE WHEN p.VDate >= v.SDate THEN p.PartyCR ELSE 0 END) AS PeriodCR,
       SUM(p.PartyDR) AS PartyDR,
       SUM(p.PartyCR) AS PartyCR,
       SUM(p.PartyBalance) AS PartyBalance
FROM tblVSClientInfo v
CROSS JOIN tblPartyBalance p
WHERE p.VDate <= v.EDate
  AND p.PartyCode NOT LIKE '__-__-000%'
GROUP BY p.PartyCode;

-- Bookings for the transport and agent statements, whose formulas select the period
-- on VDate.
CREATE VIEW SpecialTransportPayment AS
SELECT t.SrNo AS SrNo,
       t.VoucherNo AS VoucherNo,
       t.VDate AS VDate,
       t.CompanyName AS CompanyName,
       t.PartyName AS PartyName,
       t.DummyName AS DummyName,
       t.PaxName AS PaxName,
       t.FlightNo AS FlightNo,
       t.ArrivalDate AS ArrivalDate,
       t.VehicleNo AS VehicleNo,
       t.VehicleType AS VehicleType,
       t.Sector AS Sector,
       t.SubSector AS SubSector,
       t.Sale AS Sale,
       t.Quantity AS Quantity,
       t.HajjTerminal AS HajjTerminal,
       t.Discount AS Discount,
       t.Amount AS Amount,
       t.Driver AS Driver,
       t.PaymentType AS PaymentType,
       t.Remarks AS Remarks
FROM tblSpecialTransport t;

-- Bookings of the period (by booking date) per company and agent.
CREATE VIEW SpecialAgentSummary AS
SELECT t.CompanyName AS CompanyName,
       t.PartyName AS PartyName,
       COUNT(*) AS Trips,
       SUM(t.Quantity) AS Quantity,
       SUM(t.HajjTerminal) AS HajjTerminal,
       SUM(t.Discount) AS Discount,
       SUM(t.Amount) AS Amount
FROM tblVSClientInfo v
CROSS JOIN tblSpecialTransport t
WHERE t.VDate >= v.SDate
  AND t.VDate <= v.EDate
GROUP BY t.CompanyName, t.PartyName;

-- Amounts per vehicle and month of booking date, within the period.
CREATE VIEW SpecialMonthlyVehicleAmount AS
SELECT t.VehicleNo AS VehicleNo,
       strftime('%Y-%m', t.VDate) AS MonthKey,
       COUNT(*) AS Trips,
       SUM(t.Quantity) AS Quantity,
       SUM(t.Amount) AS Amount
FROM tblVSClientInfo v
CROSS JOIN tblSpecialTransport t
WHERE t.VDate >= v.SDate
  AND t.VDate <= v.EDate
GROUP BY t.VehicleNo, strftime('%Y-%m', t.VDate);

-- The trip summaries of special transport count a booking on the day the vehicle
-- runs, its arrival date.

-- Trips per driver and sub-route within the period.
CREATE VIEW SpecialDriverTripSummary AS
SELECT t.Driver AS Driver,
       t.SubSector AS SubSector,
       COUNT(*) AS Trips,
       SUM(t.Quantity) AS Quantity,
       SUM(t.Amount) AS Amount
FROM tblVSClientInfo v
CROSS JOIN tblSpecialTransport t
WHERE t.ArrivalDate >= v.SDate
  AND t.ArrivalDate <= v.EDate
GROUP BY t.Driver, t.SubSector;

-- Trips per arrival day, vehicle, driver and sub-route within the period.
CREATE VIEW SpecialVehicleTripSummary AS
SELECT t.ArrivalDate AS ArrivalDate,
       t.VehicleNo AS VehicleNo,
       t.VehicleType AS VehicleType,
       t.Driver AS Driver,
       t.SubSector AS SubSector,
       COUNT(*) AS Trips,
       SUM(t.Quantity) AS Quantity,
       SUM(t.Amount) AS Amount
FROM tblVSClientInfo v
CROSS JOIN tblSpecialTransport t
WHERE t.ArrivalDate >= v.SDate
  AND t.ArrivalDate <= v.EDate
GROUP BY t.ArrivalDate, t.VehicleNo, t.VehicleType, t.Driver, t.SubSector;

-- Trips per vehicle within the period.
CREATE VIEW SpecialVehicleSummary AS
SELECT t.VehicleNo AS VehicleNo,
       t.VehicleType AS VehicleType,
       COUNT(*) AS Trips,
       SUM(t.Quantity) AS Quantity,
       SUM(t.Amount) AS Amount
FROM tblVSClientInfo v
CROSS JOIN tblSpecialTransport t
WHERE t.ArrivalDate >= v.SDate
  AND t.ArrivalDate <= v.EDate
GROUP BY t.VehicleNo, t.VehicleType;

-- Trips per vehicle and month of arrival within the period.
CREATE VIEW SpecialMonthlyVehicleTrip AS
SELECT t.VehicleNo AS VehicleNo,
       strftime('%Y-%m', t.ArrivalDate) AS MonthKey,
       COUNT(*) AS Trips,
       SUM(t.Quantity) AS Quantity,
       SUM(t.Amount) AS Amount
FROM tblVSClientInfo v
CROSS JOIN tblSpecialTransport t
WHERE t.ArrivalDate >= v.SDate
  AND t.ArrivalDate <= v.EDate
GROUP BY t.VehicleNo, strftime('%Y-%m', t.ArrivalDate);

-- Sharing trips of the period, every column.
CREATE VIEW SharingTransport AS
SELECT s.SrNo AS SrNo,
       s.VoucherNo AS VoucherNo,
       s.VDate AS VDate,
       s.PartyName AS PartyName,
       s.VehicleNo AS VehicleNo,
       s.VehicleType AS VehicleType,
       s.Sector AS Sector,
       s.Driver AS Driver,
       s.Responsible AS Responsible,
       s.Remarks AS Remarks,
       s.Sale AS Sale,
       s.Quantity AS Quantity,
       s.Amount AS Amount,
       s.UserName AS UserName,
       s.EntryDate AS EntryDate
FROM tblVSClientInfo v
CROSS JOIN tblSharingTransport s
WHERE s.VDate >= v.SDate
  AND s.VDate <= v.EDate;

-- Sharing trips per driver and route within the period.
CREATE VIEW DriverTripSummary AS
SELECT s.Driver AS Driver,
       s.Sector AS Sector,
       COUNT(*) AS Trips,
       SUM(s.Quantity) AS Quantity,
       SUM(s.Amount) AS Amount
FROM tblVSClientInfo v
CROSS JOIN tblSharingTransport s
WHERE s.VDate >= v.SDate
  AND s.VDate <= v.EDate
GROUP BY s.Driver, s.Sector;

-- Sharing trips per day, vehicle, driver and route within the period.
CREATE VIEW VehicleTripSummary AS
SELECT s.VDate AS VDate,
       s.VehicleNo AS VehicleNo,
       s.VehicleType AS VehicleType,
       s.Driver AS Driver,
       s.Sector AS Sector,
       COUNT(*) AS Trips,
       SUM(s.Quantity) AS Quantity,
       SUM(s.Amount) AS Amount
FROM tblVSClientInfo v
CROSS JOIN tblSharingTransport s
WHERE s.VDate >= v.SDate
  AND s.VDate <= v.EDate
GROUP BY s.VDate, s.VehicleNo, s.VehicleType, s.Driver, s.Sector;

-- Sharing trips per vehicle within the period.
CREATE VIEW SharingVehicleSummary AS
SELECT s.VehicleNo AS VehicleNo,
       s.VehicleType AS VehicleType,
       COUNT(*) AS Trips,
       SUM(s.Quantity) AS Quantity,
       SUM(s.Amount) AS Amount
FROM tblVSClientInfo v
CROSS JOIN tblSharingTransport s
WHERE s.VDate >= v.SDate
  AND s.VDate <= v.EDate
GROUP BY s.VehicleNo, s.VehicleType;

-- The four monthly sharing summaries: per vehicle or per route and month of the trip
-- date, within the period. The amount and the pax reports share the same figures.
CREATE VIEW SharingMonthlyVehicleAmount AS
SELECT s.VehicleNo AS VehicleNo,
       strftime('%Y-%m', s.VDate) AS MonthKey,
       COUNT(*) AS Trips,
       SUM(s.Quantity) AS Quantity,
       SUM(s.Amount) AS Amount
FROM tblVSClientInfo v
CROSS JOIN tblSharingTransport s
WHERE s.VDate >= v.SDate
  AND s.VDate <= v.EDate
GROUP BY s.VehicleNo, strftime('%Y-%m', s.VDate);

CREATE VIEW SharingMonthlyVehiclePax AS
SELECT s.VehicleNo AS VehicleNo,
       strftime('%Y-%m', s.VDate) AS MonthKey,
       COUNT(*) AS Trips,
       SUM(s.Quantity) AS Quantity,
       SUM(s.Amount) AS Amount
FROM tblVSClientInfo v
CROSS JOIN tblSharingTransport s
WHERE s.VDate >= v.SDate
  AND s.VDate <= v.EDate
GROUP BY s.VehicleNo, strftime('%Y-%m', s.VDate);

CREATE VIEW SharingMonthlySectorAmount AS
SELECT s.Sector AS Sector,
       strftime('%Y-%m', s.VDate) AS MonthKey,
       COUNT(*) AS Trips,
       SUM(s.Quantity) AS Quantity,
       SUM(s.Amount) AS Amount
FROM tblVSClientInfo v
CROSS JOIN tblSharingTransport s
WHERE s.VDate >= v.SDate
  AND s.VDate <= v.EDate
GROUP BY s.Sector, strftime('%Y-%m', s.VDate);

CREATE VIEW SharingMonthlySectorPax AS
SELECT s.Sector AS Sector,
       strftime('%Y-%m', s.VDate) AS MonthKey,
       COUNT(*) AS Trips,
       SUM(s.Quantity) AS Quantity,
       SUM(s.Amount) AS Amount
FROM tblVSClientInfo v
CROSS JOIN tblSharingTransport s
WHERE s.VDate >= v.SDate
  AND s.VDate <= v.EDate
GROUP BY s.Sector, strftime('%Y-%m', s.VDate);
