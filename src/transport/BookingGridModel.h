#pragma once

#include "foundation/GridModel.h"

// The booking grid and the arrival grid of the booking window (the view SpecialTransport).
class BookingGridModel : public GridModel
{
public:
    enum Column {
        SrNo, VoucherNo, VDate, CompanyName, PartyName, PaxName, ArrivalDate,
        FlightNo, VehicleType, Sector, Quantity, Sale, HajjTerminal, Amount
    };

    explicit BookingGridModel(QObject *parent = nullptr);

    // The booking a click on the row loads.
    qint64 srNoAt(int row) const { return text(row, SrNo).toLongLong(); }
};
