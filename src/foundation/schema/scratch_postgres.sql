-- The voucher being entered or modified, private to this connection: a TEMP table is
-- seen only by the connection that created it, so two workstations never share or
-- empty each other's voucher. Run on every connection open.
--
-- SrNo is supplied by the program (a new line's serial, or the SrNo of the posted line
-- it was loaded from) and is unique within the voucher. PostedSrNo is the SrNo of the
-- posted line a loaded line came from (NULL for a new line), so modification rewrites
-- or deletes exactly that posted row. DBCR is the pending action of the line.
CREATE TEMP TABLE IF NOT EXISTS tblPartyBalanceEmpty (
    SrNo BIGINT NOT NULL PRIMARY KEY,
    VoucherType TEXT NOT NULL DEFAULT '',
    VoucherNo INTEGER NOT NULL DEFAULT 0,
    VDate DATE NOT NULL,
    PartyCode TEXT NOT NULL DEFAULT '',
    PartyName TEXT NOT NULL DEFAULT '',
    PartyDR BIGINT NOT NULL DEFAULT 0,
    PartyCR BIGINT NOT NULL DEFAULT 0,
    PartyBalance BIGINT NOT NULL DEFAULT 0,
    PartyDesc TEXT NOT NULL DEFAULT '',
    InvoiceNo TEXT NOT NULL DEFAULT '',
    NameOfShip TEXT NOT NULL DEFAULT '',
    DBCR TEXT NOT NULL CHECK (DBCR IN ('INSERT', 'UPDATE', 'DELETE')),
    PostedSrNo BIGINT,
    CHECK (PartyBalance = PartyDR - PartyCR)
);
