#pragma once

#include <QTableView>

#include "balances/pager.h"

namespace vorta::desktop {

/// A list of balances that holds only the rows that have been scrolled to: it starts at any position and grows a page
/// at a time in both directions.
class BalanceList : public QTableView {
public:
    /// The query and the browse name the date differently, and put it on different sides of the concept.
    enum class Layout { query, browse };

    BalanceList(Context& ctx, Layout layout);

    /// Reads the table anew, and highlights the first row from `position` on.
    void list(const balances::Selection& selection, balances::SortBy order, const balances::Key& position);
    /// Highlights the first row from `position` on, or the last of all.
    void locate(const balances::Key& position);

    std::optional<balances::Key> highlighted() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Model;

    void highlight(int row);
    void widen_columns();
    void extend_upward();

    Model* model_;
    bool placing_ = false;
};

}  // namespace vorta::desktop
