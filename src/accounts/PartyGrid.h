#pragma once

#include "accounts/PartyBook.h"

#include <QTableView>

class QStandardItemModel;

// The display-only grid of similar account names of the two account windows: "PARTY CODE" and
// "PARTY NAME".
class PartyGrid : public QTableView
{
    Q_OBJECT
public:
    PartyGrid(const QString &objectName, int nameWidthTwips, QWidget *parent = nullptr);
    void setParties(const QList<PartyListEntry> &parties);

private:
    QStandardItemModel *model_;
    int nameWidthPx_;
};
