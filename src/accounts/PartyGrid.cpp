/*
 * A read-only table with two columns, account code and name, which setParties rebuilds from
 * nothing on every call.
 */
#include "accounts/PartyGrid.h"

#include <QHeaderView>
#include <QStandardItemModel>

PartyGrid::PartyGrid(const QString &objectName, int nameWidthTwips, QWidget *parent)
    : QTableView(parent), model_(new QStandardItemModel(this)), nameWidthPx_(nameWidthTwips / 15)
{
    setObjectName(objectName);
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setFocusPolicy(Qt::NoFocus);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(20);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setParties({});
}

void PartyGrid::setParties(const QList<PartyListEntry> &parties)
{
    // clear also removes the header labels, so the labels and column widths are set again after
    // each fill.
    model_->clear();
    model_->setHorizontalHeaderLabels({QStringLiteral("PARTY CODE"), QStringLiteral("PARTY NAME")});
    for (const PartyListEntry &p : parties)
        model_->appendRow({new QStandardItem(p.code), new QStandardItem(p.name)});
    setColumnWidth(0, 1400 / 15);
    setColumnWidth(1, nameWidthPx_);
}
