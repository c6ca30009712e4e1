#pragma once

#include "foundation/widgets/GridColumn.h"

#include <QTableView>

class GridModel;

// The data grid of every window: read only, whole rows selected one at a time, no row numbers, columns
// the user cannot resize, widths given in twips. A column of 1200 twips or less grows to its contents
// whenever the rows change, so dates and amounts are never cut. Its model is a RowModel (a list of rows
// in memory) or a GridModel (a large result read a page at a time).
class ReadOnlyGrid : public QTableView
{
    Q_OBJECT
public:
    ReadOnlyGrid(QAnyStringView objectName, QWidget *parent);

    using QTableView::setModel;
    // Shows `model` with these columns; with `stretchLast` the last column takes what width is left.
    void setModel(QAbstractItemModel *model, const QList<GridColumn> &columns, bool stretchLast = false);
    // A grid paging through a large result, with the columns the model names.
    void setModel(GridModel *model);
    // The width the columns take (hidden ones not counted), in pixels, for a grid sized to them.
    int columnsWidth() const;

private:
    void fitColumns();
    QList<GridColumn> columns_;
};
