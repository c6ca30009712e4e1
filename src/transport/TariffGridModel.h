#pragma once

#include "foundation/GridModel.h"

// The grid of the tariff window.
class TariffGridModel : public GridModel
{
public:
    enum Column { RecordNo, DateFrom, DateTo, Type, Sector, Sale, PartyName, Status };

    explicit TariffGridModel(QObject *parent = nullptr);

    // The tariff row a click on the row loads.
    qint64 recordNoAt(int row) const { return text(row, RecordNo).toLongLong(); }
};
