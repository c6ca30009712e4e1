#pragma once

#include "shell/VoucherSearch.h"

#include <QAbstractTableModel>
#include <memory>

// The read-only grid of the search command. Lines are fetched a page at a time as the grid scrolls.
class SearchResultModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { PartyCode, PartyName, Date, Amount, Description, ColumnCount };
    static constexpr int PageSize = 200;

    using QAbstractTableModel::QAbstractTableModel;
    ~SearchResultModel() override;

    // Replaces the result by a new search and reads its first page.
    void setSearch(std::unique_ptr<VoucherSearch> search);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    std::unique_ptr<VoucherSearch> search_;
    QList<SearchLine> lines_;
};
