#pragma once

#include "accounts/VoucherHeader.h"
#include "foundation/widgets/RowModel.h"

// The vouchers found for a period, in the voucher window's find panel (grid `dg`).
class FoundVoucherModel : public RowModel<VoucherHeader>
{
public:
    enum Column { Number, Type, Date };
    explicit FoundVoucherModel(QObject *parent);

protected:
    QString text(const VoucherHeader &voucher, int column) const override;
};
