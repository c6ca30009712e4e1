#pragma once

#include "foundation/CellKind.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class KeysetPager;

// A read-only grid over a paged result: the first page is read when the result is set, the next ones as
// the grid scrolls. Cells are turned into the texts the grid shows once, as their page arrives. Each
// grid is a subclass naming its columns in an enum, in the order of columns().
class GridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Column
    {
        QString field;   // the column read
        QString caption; // the grid's header
        int widthTwips;  // 0: hidden
        Qt::Alignment alignment;
        CellKind kind;
    };
    static constexpr int PageSize = 200;

    // Runs a page read and reports its failure; a window passes its error boundary. Without one a failing
    // read just ends the paging.
    using Guard = std::function<bool(const QString &what, const std::function<void()> &read)>;

    explicit GridModel(QList<Column> columns, QObject *parent = nullptr);
    ~GridModel() override;

    const QList<Column> &columns() const { return columns_; }
    // The fields of the columns, in order: what a pager of this grid reads.
    QStringList fields() const;
    void setGuard(Guard guard) { guard_ = std::move(guard); }

    // Replaces the rows by a new result and reads its first page.
    void setPager(std::unique_ptr<KeysetPager> pager);
    void clear();

    // The text a cell shows.
    QString text(int row, int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    QList<Column> columns_;
    std::unique_ptr<KeysetPager> pager_;
    QList<QStringList> rows_;
    Guard guard_;
};
