#pragma once

#include "accounts/VoucherHeader.h"
#include "foundation/widgets/RowModel.h"

// The lines of the voucher on screen, in the voucher window's grid "VOUCHER TRANSACTION LIST".
class VoucherLineModel : public RowModel<VoucherLine>
{
public:
    enum Column { Serial, Type, Date, Number, Detail, AccountName, Debit, Credit };
    explicit VoucherLineModel(QObject *parent);

protected:
    QString text(const VoucherLine &line, int column) const override;
};
