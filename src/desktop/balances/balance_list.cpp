/*
 * Shows balances through a model that holds a run of consecutive rows and asks a `Pager` for more
 * at either end. `list` opens a new pager and then places the highlight, while `locate` and the
 * End key replace the rows held but keep the pager. Rows below are fetched when Qt asks the model
 * for them, rows above when the scroll bar reaches the top. A database error discards the pager,
 * after which reads yield nothing until `list` is called again.
 */
#include "desktop/balances/balance_list.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>
#include <deque>

#include "desktop/table.h"
#include "runtime/picture.h"

namespace vorta::desktop {
namespace {

using balances::Key;
using balances::Line;
using balances::Pager;

// Also the test for more rows: a page shorter than this is the last in its direction. If exactly
// 200 rows remain, one further read comes back empty and settles it.
constexpr int page_size = 200;

// The type of `member` decides both how a cell is written and how it is aligned.
struct Column {
    const char* heading;
    std::variant<std::string Line::*, Date Line::*, double Line::*> member;
};

std::vector<Column> columns_of(BalanceList::Layout layout) {
    std::vector<Column> columns = {
        {"Empleado", &Line::empleado},
        {"Año", &Line::ano},
        {"Mes", &Line::mes},
        {"Concepto", &Line::concepto},
        {"Saldo Anterior\nEn Valor", &Line::vlrsldant},
        {"Saldo Anterior\nEn Periodos", &Line::prdsldant},
        {"Apropiaciones\nEn Valor", &Line::vlrapract},
        {"Apropiaciones\nEn Periodos", &Line::prdapract},
        {"Saldo Actual\nEn Valor", &Line::vlrsldact},
        {"Saldo Actual\nEn Periodos", &Line::prdsldact},
        {"Consolidación Total\nEn Valor", &Line::vlrcontt},
        {"Consolidación Total\nEn Periodos", &Line::prdcontt},
    };
    // The positions count from the list above: 4 puts the date behind the concept, 3 ahead of it.
    if (layout == BalanceList::Layout::query)
        columns.insert(columns.begin() + 4, {"Fecha de\nConsolidacion", &Line::f_cons});
    else
        columns.insert(columns.begin() + 3, {"Fecha", &Line::f_cons});
    return columns;
}

std::string shown(const std::string& text) { return text; }
std::string shown(Date date) { return date.d6(); }
std::string shown(double amount) { return Picture{"n-14.2"}.on_page(amount); }

}  // namespace

class BalanceList::Model : public QAbstractTableModel {
public:
    Model(Context& ctx, Layout layout, QObject* parent)
        : QAbstractTableModel{parent}, ctx_{ctx}, columns_{columns_of(layout)} {}

    void open(const balances::Selection& selection, balances::SortBy order) {
        // The old pager goes first, so that a failure cannot leave the list reading by the
        // previous selection.
        pager_.reset();
        reporting([&] { pager_.emplace(ctx_.db, selection, order); });
    }

    /// Holds the page before `position` and the page from it on, and returns the row where they meet.
    int centre_on(const Key& position) {
        // `before` leaves the position out and `from` includes it, so the two pages never overlap.
        // With 30 earlier rows, the result is row 30, which does not exist if nothing follows.
        const auto earlier = read([&](const Pager& pager) { return pager.before(position, page_size); });
        const auto later = read([&](const Pager& pager) { return pager.from(position, page_size); });
        hold(earlier, later);
        return static_cast<int>(earlier.size());
    }

    void go_to_end() {
        // With no later rows, `hold` also records that there is nothing more below.
        hold(read([](const Pager& pager) { return pager.last(page_size); }), {});
    }

    /// Returns how many rows it has put at the top.
    int fetch_earlier() {
        // The flag is set only after a full page, so `lines_` has a front row whenever the read
        // below is reached.
        if (!more_above_) return 0;
        const auto page = read([&](const Pager& pager) { return pager.before(lines_.front(), page_size); });
        const auto count = static_cast<int>(page.size());
        more_above_ = count == page_size;
        if (count == 0) return 0;
        beginInsertRows({}, 0, count - 1);
        lines_.insert(lines_.begin(), page.begin(), page.end());
        endInsertRows();
        return count;
    }

    bool canFetchMore(const QModelIndex&) const override { return more_below_; }

    void fetchMore(const QModelIndex&) override {
        if (!more_below_) return;
        const auto page = read([&](const Pager& pager) { return pager.after(lines_.back(), page_size); });
        more_below_ = page.size() == page_size;
        if (page.empty()) return;
        // Qt expects the last new row, not the one past it: 200 rows added to 400 are rows 400 to
        // 599.
        beginInsertRows({}, rowCount(), rowCount() + static_cast<int>(page.size()) - 1);
        lines_.insert(lines_.end(), page.begin(), page.end());
        endInsertRows();
    }

    const Line& line(int row) const { return lines_[row]; }
    int rowCount(const QModelIndex& = {}) const override { return static_cast<int>(lines_.size()); }
    int columnCount(const QModelIndex& = {}) const override { return static_cast<int>(columns_.size()); }

    QVariant data(const QModelIndex& index, int role) const override {
        const auto& member = columns_[index.column()].member;
        // Every role but the text goes to `alignment`, which answers with an empty value unless it
        // is asked for the alignment.
        if (role != Qt::DisplayRole) return alignment(index.column(), role);
        return QString::fromStdString(std::visit([&](auto field) { return shown(line(index.row()).*field); }, member));
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal) return {};
        return role == Qt::DisplayRole ? columns_[section].heading : alignment(section, role);
    }

private:
    QVariant alignment(int column, int role) const {
        if (role != Qt::TextAlignmentRole) return {};
        const bool amount = std::holds_alternative<double Line::*>(columns_[column].member);
        return ((amount ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter).toInt();
    }

    void hold(const std::vector<Line>& earlier, const std::vector<Line>& later) {
        beginResetModel();
        lines_.assign(earlier.begin(), earlier.end());
        lines_.insert(lines_.end(), later.begin(), later.end());
        more_above_ = earlier.size() == page_size;
        more_below_ = later.size() == page_size;
        endResetModel();
    }

    std::vector<Line> read(const std::function<std::vector<Line>(const Pager&)>& page) {
        std::vector<Line> lines;
        // Without a pager the result is empty, which callers take as the end of the rows.
        if (pager_) reporting([&] { lines = page(*pager_); });
        return lines;
    }

    /// A failure ends the reading. It is shown afterwards, since the view may be in the middle of laying itself out.
    void reporting(const std::function<void()>& reading) {
        try {
            reading();
        } catch (const sql::Error& failure) {
            pager_.reset();
            // The error is copied, since the caught one is gone by the time the timer fires. With
            // the model as context, nothing is shown if the model has been destroyed by then.
            QTimer::singleShot(0, this, [this, failure] { ctx_.report(failure); });
        }
    }

    Context& ctx_;
    const std::vector<Column> columns_;
    std::optional<Pager> pager_;
    // A deque, because pages are added at both ends.
    std::deque<Line> lines_;
    bool more_above_ = false, more_below_ = false;
};

BalanceList::BalanceList(Context& ctx, Layout layout) : model_{new Model{ctx, layout, this}} {
    setModel(model_);
    style_as_list(*this);
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollMode(ScrollPerPixel);
    setToolTip("Browsing Records");
    horizontalHeader()->setDefaultSectionSize(horizontalHeader()->minimumSectionSize());
    // Columns follow the rows in sight, so that no amount is ever clipped.
    horizontalHeader()->setResizeContentsPrecision(0);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int top) {
        // The fetch waits until the scroll bar has finished its change, as it alters the rows and
        // the bar itself. While `placing_` is set, a bar that passes through 0 fetches nothing.
        if (top == 0 && !placing_) QTimer::singleShot(0, this, [this] { extend_upward(); });
        widen_columns();
    });
}

void BalanceList::list(const balances::Selection& selection, balances::SortBy order, const Key& position) {
    model_->open(selection, order);
    locate(position);
}

void BalanceList::locate(const Key& position) {
    // Resetting the model can move the bar to the top, which must not count as scrolling there.
    const QScopedValueRollback placing{placing_, true};
    highlight(model_->centre_on(position));
}

void BalanceList::highlight(int row) {
    // A row past the end becomes the last one. In an empty list it becomes -1, whose index is
    // invalid, so nothing is highlighted.
    const QModelIndex index = model_->index(std::min(row, model_->rowCount() - 1), 0);
    setCurrentIndex(index);
    // The new rows must be laid out first, or `scrollTo` would work with the old scroll range.
    doItemsLayout();
    scrollTo(index, PositionAtTop);
    widen_columns();
}

// Widths only grow, so columns do not jump about while scrolling: contents of 80 with the margin
// need 90, a heading of 95 makes it 95, and a column already 110 wide stays so.
void BalanceList::widen_columns() {
    constexpr int margin = 10;
    for (int column = 0; column < model_->columnCount(); ++column) {
        const int needed = std::max(sizeHintForColumn(column) + margin, horizontalHeader()->sectionSizeHint(column));
        if (needed > columnWidth(column)) setColumnWidth(column, needed);
    }
}

void BalanceList::extend_upward() {
    const int top = verticalScrollBar()->value();
    const int added = model_->fetch_earlier();
    doItemsLayout();
    // The bar counts rows, as scrolling goes by item. From row 0, with 200 rows added above, it
    // moves to 200 and the same row stays at the top. Without the layout before it, the value
    // would be held to the old maximum.
    verticalScrollBar()->setValue(top + added);
}

std::optional<Key> BalanceList::highlighted() const {
    if (!currentIndex().isValid()) return std::nullopt;
    return model_->line(currentIndex().row());
}

void BalanceList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Home) return locate({});
    if (event->key() != Qt::Key_End) return QTableView::keyPressEvent(event);
    const QScopedValueRollback placing{placing_, true};
    model_->go_to_end();
    // One past the last row, which `highlight` brings back to the last.
    highlight(model_->rowCount());
}

}  // namespace vorta::desktop
