/*
 * Keeps rows of text in memory for Qt's views and extends them through a callback when a view asks
 * for more. Having no callback marks the list as complete: a fixed list starts out that way, and
 * one read by pages gets there at an empty page or a failed read. Two helpers give table views a
 * common list style.
 */
#include "desktop/table.h"

#include <QHeaderView>
#include <QTimer>

namespace vorta::desktop {

LazyTable::LazyTable(Context& ctx, std::vector<Column> columns, QObject* parent)
    : QAbstractTableModel{parent}, ctx_{ctx}, columns_{std::move(columns)} {}

// `assign()` also drops the callback, so the new one can only be set after it. The first page is
// then read at once, without waiting for a view to ask.
void LazyTable::restart(NextPage next_page) {
    assign({});
    next_page_ = std::move(next_page);
    fetchMore({});
}

void LazyTable::assign(std::vector<QStringList> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    next_page_ = nullptr;
    endResetModel();
}

int LazyTable::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int LazyTable::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant LazyTable::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // A row with fewer texts than there are columns shows blanks, since `value()` gives an empty
    // string past the end.
    if (role == Qt::DisplayRole) return rows_[index.row()].value(index.column());
    // Cells take their column's alignment from the heading, so the two stay in line.
    return role == Qt::TextAlignmentRole ? headerData(index.column(), Qt::Horizontal, role) : QVariant{};
}

QVariant LazyTable::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::DisplayRole) return columns_[section].heading;
    if (role == Qt::TextAlignmentRole) return (columns_[section].alignment | Qt::AlignVCenter).toInt();
    return {};
}

bool LazyTable::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && next_page_; }

void LazyTable::fetchMore(const QModelIndex& parent) {
    // Guards against a call without a callback, since calling an empty `std::function` throws.
    if (!canFetchMore(parent)) return;
    std::vector<QStringList> page;
    try {
        page = next_page_();
    } catch (const Failure& failure) {
        // The view that asks may be in the middle of its layout, which is no time for a message box.
        QTimer::singleShot(0, this, [this, failure] { ctx_.report(failure); });
    }
    // A failed read also arrives here, its page still empty, and ends the list. Leaving now also
    // avoids announcing an insertion whose last row comes before its first.
    if (page.empty()) {
        next_page_ = nullptr;
        return;
    }
    // The range includes both ends and must be announced before the rows change: 50 rows added to
    // 100 are announced as 100 to 149.
    beginInsertRows({}, rowCount(), rowCount() + static_cast<int>(page.size()) - 1);
    rows_.insert(rows_.end(), page.begin(), page.end());
    endInsertRows();
}

QTableView* list_view(QAbstractItemModel* model) {
    auto* view = new QTableView;
    view->setModel(model);
    style_as_list(*view);
    return view;
}

void style_as_list(QTableView& view) {
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.setTabKeyNavigation(false);
    view.setAlternatingRowColors(true);
    view.setShowGrid(false);
    view.setWordWrap(false);
    view.verticalHeader()->hide();
    view.verticalHeader()->setDefaultSectionSize(view.fontMetrics().height() + 8);
    view.horizontalHeader()->setHighlightSections(false);
    view.horizontalHeader()->setStretchLastSection(true);
}

}  // namespace vorta::desktop
