#pragma once

#include <QString>
#include <QVariant>

// How a stored value and the text of its box or grid cell belong together. Every value a transport or
// alert window shows or writes passes through here, so a date, an amount or a count is converted in one
// place only.
enum class CellKind {
    Text,  // as it stands
    Date,  // stored as a date, shown "dd/mm/yyyy"
    Money, // stored in ten-thousandths, shown as the shortest plain decimal text ("12.5")
    Count, // a whole number
};

// A stored value as its box or cell shows it. A missing date shows as an empty text.
QString cellText(CellKind kind, const QVariant &stored);
// The value to bind for a box's text, which has passed its checks. An empty amount or count is 0, as the
// box shows it once left; a text that is no date binds a null.
QVariant cellValue(CellKind kind, const QString &text);
