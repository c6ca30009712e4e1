/*
 * Widths arrive in twips and become pixels at 15 twips per pixel; fitColumns sets them again after
 * every model reset and row insertion, hiding zero-width columns and widening small ones to their
 * contents.
 */
#include "foundation/widgets/ReadOnlyGrid.h"

#include "foundation/GridModel.h"

#include <QHeaderView>

namespace {
constexpr int TwipsPerPixel = 15;
constexpr int GrowingColumnTwips = 1200;
} // namespace

ReadOnlyGrid::ReadOnlyGrid(QAnyStringView objectName, QWidget *parent) : QTableView(parent)
{
    setObjectName(objectName);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    // Each row is the font's height plus 6 pixels, so the row height follows the widget's font.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

void ReadOnlyGrid::setModel(QAbstractItemModel *model, const QList<GridColumn> &columns, bool stretchLast)
{
    columns_ = columns;
    QTableView::setModel(model);
    horizontalHeader()->setStretchLastSection(stretchLast);
    connect(model, &QAbstractItemModel::modelReset, this, &ReadOnlyGrid::fitColumns);
    connect(model, &QAbstractItemModel::rowsInserted, this, &ReadOnlyGrid::fitColumns);
    fitColumns();
}

void ReadOnlyGrid::setModel(GridModel *model)
{
    QList<GridColumn> columns;
    for (const GridModel::Column &c : model->columns())
        columns.append({c.caption, c.widthTwips, c.alignment});
    setModel(model, columns);
}

void ReadOnlyGrid::fitColumns()
{
    for (int c = 0; c < columns_.size(); ++c) {
        const int twips = columns_.at(c).twips;
        setColumnHidden(c, twips == 0);
        int width = twips / TwipsPerPixel;
        // A 900-twip column is 60 pixels; if its widest cell needs 74 it becomes 74, but it never
        // narrows below 60, and a 1500-twip column stays at 100 pixels however wide its text.
        if (twips > 0 && twips <= GrowingColumnTwips && model()->rowCount() > 0)
            width = std::max(width, sizeHintForColumn(c));
        setColumnWidth(c, width);
    }
}

int ReadOnlyGrid::columnsWidth() const
{
    int width = 0;
    for (const GridColumn &column : columns_)
        width += column.twips / TwipsPerPixel;
    return width;
}
