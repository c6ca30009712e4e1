#pragma once

#include "foundation/GridModel.h"

// The trip grid of the sharing transport window.
class TripGridModel : public GridModel
{
public:
    enum Column { SrNo, VoucherNo, VDate, PartyName, VehicleNo, VehicleType, Sector, Quantity, Sale, Amount, Driver };

    explicit TripGridModel(QObject *parent = nullptr);

    // The trip a click on the row loads.
    qint64 srNoAt(int row) const { return text(row, SrNo).toLongLong(); }
};
