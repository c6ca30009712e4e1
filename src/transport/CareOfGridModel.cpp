/*
 * Defines the two text columns of the care-of grid, name and designation, in the order of the
 * Column enum.
 */
#include "transport/CareOfGridModel.h"

CareOfGridModel::CareOfGridModel(QObject *parent)
    : GridModel({{QStringLiteral("Name"), QStringLiteral("NAME"), 2050, Qt::AlignLeft, CellKind::Text},
                 {QStringLiteral("Designation"), QStringLiteral("DESIGNATION"), 2100, Qt::AlignLeft, CellKind::Text}},
                parent)
{
}
