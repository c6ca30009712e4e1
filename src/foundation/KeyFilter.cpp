/*
 * Maps a typed character code through one entry-field filter to the code to let through, perhaps
 * upper-cased, or 0 to swallow it.
 */
#include "foundation/KeyFilter.h"

namespace {

constexpr int Backspace = 8;

bool isDigit(int code) { return code >= '0' && code <= '9'; }
// Only a to z move, by 32, to A to Z; every other code passes unchanged.
int upper(int code) { return code >= 'a' && code <= 'z' ? code - 32 : code; }

} // namespace

int filterKey(KeyFilter filter, int code, const QString &currentText)
{
    switch (filter) {
    case KeyFilter::None:
        return code;
    case KeyFilter::Digit:
    case KeyFilter::MaskDigit:
        return code == Backspace || isDigit(code) ? code : 0;
    case KeyFilter::Letter:
        return code == Backspace || (code >= 65 && code <= 122) ? upper(code) : 0;
    case KeyFilter::Decimal:
        if (code == Backspace || isDigit(code))
            return code;
        // The check runs on the text before the key, so typing "." into "12.5" gives 0.
        return code == '.' && !currentText.contains(u'.') ? code : 0;
    case KeyFilter::UpperCase:
        return code == ';' || code == ':' || code == '\'' || code == '"' ? 0 : upper(code);
    }
    // Reached only for a value outside the enum's cases, which then passes unfiltered.
    return code;
}
