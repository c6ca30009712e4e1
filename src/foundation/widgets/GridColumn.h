#pragma once

#include <QString>

// One column of a read-only grid: its header, its width in twips (0 hides it) and how its cells align.
struct GridColumn
{
    QString header;
    int twips = 0;
    Qt::Alignment align = Qt::AlignLeft;
};
