/*
 * Shows a paged query result as a read-only table. setPager installs a KeysetPager and reads its
 * first page, and the view's canFetchMore/fetchMore calls pull the next pages as it scrolls. Each
 * page's values are turned into display texts once, through cellText and the column's kind, and
 * kept in rows_, so data() only looks them up.
 */
#include "foundation/GridModel.h"

#include "foundation/DbError.h"
#include "foundation/KeysetPager.h"

GridModel::GridModel(QList<Column> columns, QObject *parent) : QAbstractTableModel(parent), columns_(std::move(columns))
{
}

GridModel::~GridModel() = default;

QStringList GridModel::fields() const
{
    QStringList list;
    for (const Column &c : columns_)
        list << c.field;
    return list;
}

void GridModel::setPager(std::unique_ptr<KeysetPager> pager)
{
    // The reset brackets the swap so views drop every old row before anything new is read;
    // fetchMore then reads the first page, or nothing for a null pager, which is how clear()
    // empties the grid.
    beginResetModel();
    pager_ = std::move(pager);
    rows_.clear();
    endResetModel();
    fetchMore({});
}

void GridModel::clear()
{
    setPager(nullptr);
}

QString GridModel::text(int row, int column) const
{
    // Cells outside the grid give an empty text instead of failing.
    if (row < 0 || row >= rows_.size() || column < 0 || column >= columns_.size())
        return {};
    return rows_.at(row).at(column);
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    if (role == Qt::DisplayRole)
        return rows_.at(index.row()).at(index.column());
    if (role == Qt::TextAlignmentRole)
        return int(columns_.at(index.column()).alignment | Qt::AlignVCenter);
    return {};
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columns_.size())
        return columns_.at(section).caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool GridModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && pager_ && !pager_->atEnd();
}

void GridModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    QList<QVariantList> page;
    const auto read = [&] { page = pager_->nextPage(PageSize); };
    bool ok = true;
    // Without a guard only DbError is caught here; any other exception leaves the method.
    if (guard_) {
        ok = guard_(QStringLiteral("Reading the list"), read);
    } else {
        try {
            read();
        } catch (const DbError &e) {
            qWarning("%s", e.what());
            ok = false;
        }
    }
    if (!ok) {
        // Dropping the pager makes canFetchMore false, so the rows read so far stay and paging
        // ends.
        pager_.reset(); // a failing read is not repeated at every scroll
        return;
    }
    if (page.isEmpty())
        return;
    // New rows go after the last one: with 200 rows and a full page of 200 they are rows 200 to
    // 399.
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + page.size() - 1));
    for (const QVariantList &values : std::as_const(page)) {
        QStringList texts;
        texts.reserve(columns_.size());
        for (int c = 0; c < columns_.size(); ++c)
            texts << cellText(columns_.at(c).kind, values.at(c));
        rows_ << texts;
    }
    endInsertRows();
}
