/*
 * Presents a VoucherSearch as a read-only table of five columns that grows a page at a time.
 * setSearch empties the model, takes ownership of the search and reads the first page at once.
 * Later pages arrive when a view calls canFetchMore and fetchMore while it scrolls. When a read
 * fails, the search is dropped, so canFetchMore stays false until the next setSearch.
 */
#include "shell/SearchResultModel.h"

#include "foundation/DateText.h"
#include "foundation/Messages.h"

SearchResultModel::~SearchResultModel() = default;

void SearchResultModel::setSearch(std::unique_ptr<VoucherSearch> search)
{
    beginResetModel();
    search_ = std::move(search);
    lines_.clear();
    endResetModel();
    // The first page is read straight away, so a new search shows rows without any scrolling.
    fetchMore({});
}

int SearchResultModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(lines_.size());
}

int SearchResultModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SearchResultModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= lines_.size())
        return {};
    const SearchLine &line = lines_.at(index.row());
    if (role == Qt::TextAlignmentRole) {
        // Codes, dates and amounts are centred; names and descriptions are left-aligned.
        const bool centred = index.column() == PartyCode || index.column() == Date || index.column() == Amount;
        return int((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case PartyCode:
        return line.partyCode;
    case PartyName:
        return line.partyName;
    case Date:
        return DateText::toDmy(line.vDate);
    case Amount:
        return line.amount.toString();
    case Description:
        return line.description;
    }
    return {};
}

QVariant SearchResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The headers follow the order of the Column enum. A section past the end gets an empty value
    // from value().
    static const QStringList headers{QStringLiteral("A/C CODE"), QStringLiteral("A/C NAME"), QStringLiteral("DATE"),
                                     QStringLiteral("AMOUNT"), QStringLiteral("DESC")};
    return headers.value(section);
}

bool SearchResultModel::canFetchMore(const QModelIndex &parent) const
{
    // This is false for a child index, when there is no search, or when the search has reached its
    // end.
    return !parent.isValid() && search_ && !search_->atEnd();
}

void SearchResultModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    QList<SearchLine> page;
    if (!Messages::instance().guard(nullptr, QStringLiteral("Reading the search result"),
                                    [&] { page = search_->nextPage(PageSize); })) {
        search_.reset(); // a failing read is not retried at every scroll
        return;
    }
    // An empty page inserts nothing. For example, with exactly 400 lines and pages of 200, the
    // third read is empty and only marks the search as ended.
    if (page.isEmpty())
        return;
    // New rows go after the existing ones: with 200 lines held and 150 read, rows 200 to 349 are
    // inserted.
    beginInsertRows({}, int(lines_.size()), int(lines_.size() + page.size() - 1));
    lines_.append(page);
    endInsertRows();
}
