#pragma once

#include <QAbstractTableModel>
#include <QTableView>

#include "frame/context.h"

namespace vorta::desktop {

/// Rows of text that are read a page at a time, as a view scrolls down to them.
class LazyTable : public QAbstractTableModel {
public:
    struct Column {
        QString heading;
        Qt::Alignment alignment = Qt::AlignLeft;
    };
    /// Gives the rows that follow those it gave before, and none at the end. A `Failure` is reported and ends the list.
    using NextPage = std::function<std::vector<QStringList>()>;

    LazyTable(Context& ctx, std::vector<Column> columns, QObject* parent);

    /// Drops the rows and reads the first page of others.
    void restart(NextPage next_page);
    /// Drops the rows and holds just these.
    void assign(std::vector<QStringList> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    Context& ctx_;
    std::vector<Column> columns_;
    std::vector<QStringList> rows_;
    NextPage next_page_;
};

/// A list in the module's look: one whole row is selected, and Tab leaves it.
QTableView* list_view(QAbstractItemModel* model);
void style_as_list(QTableView& view);

}  // namespace vorta::desktop
