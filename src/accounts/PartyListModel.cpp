/*
 * The similar-names rows: column Code shows the code, and every other column shows the name.
 */
#include "accounts/PartyListModel.h"

PartyListModel::PartyListModel(int nameTwips, QObject *parent)
    : RowModel({{QStringLiteral("PARTY CODE"), 1400}, {QStringLiteral("PARTY NAME"), nameTwips}}, parent)
{
}

QString PartyListModel::text(const PartyListEntry &party, int column) const
{
    return column == Code ? party.code : party.name;
}
