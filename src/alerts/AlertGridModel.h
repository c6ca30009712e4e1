#pragma once

#include "foundation/GridModel.h"

// The grid of the alert window: the alerts of one status.
class AlertGridModel : public GridModel
{
public:
    enum Column { SrNo, Subject, AlertDate, EventDate, Amount, Remarks };

    explicit AlertGridModel(QObject *parent = nullptr);

    // The alert a click on the row loads.
    qint64 srNoAt(int row) const { return text(row, SrNo).toLongLong(); }
};
