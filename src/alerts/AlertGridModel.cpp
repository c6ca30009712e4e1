/*
 * Lays out the six alert grid columns in the order of the Column enum, so srNoAt reads the record
 * number from column 0. That column is given width 0.
 */
#include "alerts/AlertGridModel.h"

AlertGridModel::AlertGridModel(QObject *parent)
    : GridModel({{QStringLiteral("SrNo"), QStringLiteral("RECORD"), 0, Qt::AlignLeft, CellKind::Count},
                 {QStringLiteral("Subject"), QStringLiteral("SUBJECT"), 2000, Qt::AlignLeft, CellKind::Text},
                 {QStringLiteral("AlertDate"), QStringLiteral("ALERT"), 1200, Qt::AlignLeft, CellKind::Date},
                 {QStringLiteral("EventDate"), QStringLiteral("EVENT"), 1200, Qt::AlignLeft, CellKind::Text},
                 {QStringLiteral("Amount"), QStringLiteral("AMOUNT"), 800, Qt::AlignHCenter, CellKind::Count},
                 {QStringLiteral("Remarks"), QStringLiteral("REMARKS"), 2000, Qt::AlignLeft, CellKind::Text}},
                parent)
{
}
