#pragma once

#include <QString>

// The key filters of the entry fields. Each takes the typed character code and the box's current text
// and returns the code to let through: the same, another (upper case), or 0 to swallow the key.
enum class KeyFilter {
    None,      // everything
    Digit,     // whole numbers: Backspace and digits
    MaskDigit, // masked boxes: Backspace and digits
    Letter,    // user names: Backspace and codes 65 to 122, a-z made upper case
    Decimal,   // amounts: Backspace, digits, and one "."
    UpperCase, // names and descriptions: all but ; : ' and ", a-z made upper case
};

int filterKey(KeyFilter filter, int code, const QString &currentText);
