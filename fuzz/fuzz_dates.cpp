// The date checks on any text: a date that passes is a real day from 1800 on, shows as the very text
// typed, and survives the trip through the database form.
#include "FuzzCheck.h"
#include "foundation/DateChecks.h"
#include "foundation/DateText.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QDate date;
    const Verdict v = CheckDate(text, QString(), &date);
    const QDate parsed = DateText::fromDmy(text);
    if (parsed.isValid()) {
        fuzzCheck(DateText::toDmy(parsed) == text, "a date read from dd/mm/yyyy shows as the same text", text);
        fuzzCheck(DateText::fromSql(DateText::toSql(parsed)) == parsed, "a date survives its database form", text);
    }
    if (!v.ok) {
        fuzzCheck(!v.message.isEmpty(), "a refused date has a message", text);
        return 0;
    }
    fuzzCheck(date == parsed && date.year() >= 1800 && date.year() <= 9999, "a passed date is a real day from 1800 on", text);
    fuzzCheck(CheckEntryDate(text, date).ok && !CheckEntryDate(text, date.addDays(1)).ok, "the open date is a bound", text);
    return 0;
}
