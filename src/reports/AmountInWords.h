#pragma once

#include "foundation/Money.h"

#include <QString>

// An amount in English words for a printed voucher: 1234.5 -> "One Thousand Two Hundred Thirty Four and
// 50/100 Only". The fraction is given in hundredths, rounded half to even; zero reads "Zero Only".
QString AmountInWords(Money amount);
