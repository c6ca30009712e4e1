#pragma once

#include "foundation/widgets/GridColumn.h"

#include <QAbstractTableModel>
#include <QList>

// A read-only table model over a list of rows of one type. Each grid's model derives from it, names its
// columns in an enum (in the order of the GridColumn list it passes) and says what each column shows;
// a window reads a chosen row back as the row itself, never a cell by its number.
template <typename Row>
class RowModel : public QAbstractTableModel
{
public:
    RowModel(QList<GridColumn> columns, QObject *parent) : QAbstractTableModel(parent), columns_(std::move(columns)) {}

    const QList<GridColumn> &columns() const { return columns_; }
    void setRows(QList<Row> rows)
    {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
    const QList<Row> &rows() const { return rows_; }
    // The row of a grid index, or nullptr for an index that holds none.
    const Row *rowAt(const QModelIndex &index) const
    {
        return index.isValid() && index.row() < rows_.size() ? &rows_.at(index.row()) : nullptr;
    }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(columns_.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const Row *row = rowAt(index);
        if (!row)
            return {};
        if (role == Qt::DisplayRole)
            return text(*row, index.column());
        if (role == Qt::TextAlignmentRole)
            return int(columns_.at(index.column()).align | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < columns_.size())
            return columns_.at(section).header;
        return QAbstractTableModel::headerData(section, orientation, role);
    }

protected:
    // What `column` (a value of the subclass's column enum) shows for `row`.
    virtual QString text(const Row &row, int column) const = 0;

private:
    QList<GridColumn> columns_;
    QList<Row> rows_;
};
