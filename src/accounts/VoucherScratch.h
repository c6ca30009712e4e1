#pragma once

#include "accounts/VoucherHeader.h"

#include <QList>
#include <optional>

class Database;

// The lines of the voucher on screen, held in the connection's private scratch table until the voucher
// is posted. Every change of a line is at once a statement on that table; totals and the line list are
// read back from it. Another workstation has a scratch table of its own and never sees these lines.
class VoucherScratch
{
public:
    explicit VoucherScratch(Database &db) : db_(db) {}

    // Empties the scratch table (the serial counter keeps running, so serials are never reused).
    void clear();

    // Adds a line flagged INSERT under a fresh serial and brings the header onto every line.
    qint64 addLine(const VoucherHeader &header, const QString &code, const QString &name, const QString &desc, Side side, Money amount);
    // Rewrites the line `serial` (a line still flagged INSERT stays INSERT, any other becomes UPDATE) and
    // brings the header onto every line. An unknown serial changes no line.
    void changeLine(qint64 serial, const VoucherHeader &header, const QString &code, const QString &name, const QString &desc,
                    Side side, Money amount);
    // Removes a line: in entry mode it leaves the table at once; when modifying a posted voucher it stays
    // flagged DELETE, so saving deletes its posted row.
    void removeLine(qint64 serial, bool keepAsDeleted);
    void setHeader(const VoucherHeader &header);

    // Copies the lines of a posted voucher, all but its cash-account lines, flagged UPDATE, each linked to
    // its posted row. New lines added afterwards get serials above every posted serial of the voucher.
    // Returns the number of lines copied.
    int loadPosted(const VoucherHeader &posted);

    // Sums of the lines that will be posted (INSERT and UPDATE); `leaveOutCash` leaves out lines of the
    // cash account.
    VoucherTotals totals(bool leaveOutCash = false) const;
    std::optional<VoucherLine> line(qint64 serial) const;
    // The lines that will be posted, by serial.
    QList<VoucherLine> lines() const;

    qint64 lastSerial() const { return lineSerial_; }

private:
    qint64 nextSerial();
    Database &db_;
    // The serial of the last line made; raised past every serial in the table and, when a posted voucher
    // is loaded, past every serial of its posted rows.
    qint64 lineSerial_ = 0;
};
