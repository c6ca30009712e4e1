#pragma once

#include "accounts/PartyBook.h"
#include "foundation/widgets/RowModel.h"

// The accounts of the account windows' grid of similar names.
class PartyListModel : public RowModel<PartyListEntry>
{
public:
    enum Column { Code, Name };
    // `nameTwips`: the width of the name column, which differs between the two account windows.
    PartyListModel(int nameTwips, QObject *parent);

protected:
    QString text(const PartyListEntry &party, int column) const override;
};
