#pragma once

#include "foundation/GridModel.h"

// The grid of the care-of window.
class CareOfGridModel : public GridModel
{
public:
    enum Column { Name, Designation };

    explicit CareOfGridModel(QObject *parent = nullptr);
};
