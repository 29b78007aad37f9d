/*
 * A table whose cells are text, a check box or a drop-down list, according to the kind of their
 * column. add() turns a row of strings into cells and rows() turns the cells back into strings, so
 * both must treat each kind alike. The table widget is the only store of the data: edits and
 * removals act on it directly.
 */
#include "desktop/grid.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>

#include "desktop/qt_text.h"
#include "runtime/text.h"

namespace vorta::desktop {
namespace {

QComboBox* drop_list(const std::vector<Grid::Choice>& choices, const std::string& value) {
    auto* list = new QComboBox;
    for (const Grid::Choice& choice : choices) list->addItem(choice.caption, qt(choice.value));
    // The match ignores case, so a value "ab" selects a choice "AB" and is read back as "AB". It
    // is searched again after an unknown value has been appended.
    const auto position = [&] { return list->findData(qt(value), Qt::UserRole, Qt::MatchFixedString); };
    if (position() < 0 && !value.empty()) list->addItem(qt(value), qt(value));  // Saving must not alter it.
    // A blank value with no blank choice falls back to the first entry.
    list->setCurrentIndex(std::max(position(), 0));
    return list;
}

}  // namespace

Grid::Grid(std::vector<Column> columns) : columns_{std::move(columns)} {
    table_->setColumnCount(static_cast<int>(columns_.size()));
    table_->verticalHeader()->hide();
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table for the next control instead of walking through the cells.
    table_->setTabKeyNavigation(false);
    for (int at = 0; const Column& column : columns_) {
        table_->setHorizontalHeaderItem(at, new QTableWidgetItem{column.heading});
        table_->horizontalHeader()->setSectionResizeMode(
            at++, column.kind == Kind::flag ? QHeaderView::ResizeToContents : QHeaderView::Stretch);
    }

    auto* more = new QPushButton{"&Añadir"};
    auto* fewer = new QPushButton{"&Quitar"};
    connect(more, &QPushButton::clicked, this, [this] {
        // The blank row needs one string for each column, because add() indexes it by column.
        add(Row(columns_.size()));
        table_->setCurrentCell(table_->rowCount() - 1, 0);
        table_->setFocus();
    });
    // With no current cell the row is -1, which removeRow() ignores.
    connect(fewer, &QPushButton::clicked, this, [this] { table_->removeRow(table_->currentRow()); });
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {more, fewer}) {
        // Otherwise Enter could press one of these instead of the dialog's own default button.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* layout = new QVBoxLayout{this};
    layout->setContentsMargins({});
    layout->addWidget(table_);
    layout->addLayout(buttons);
}

// `row` must have at least as many strings as there are columns; the index is not checked.
void Grid::add(const Row& row) {
    const int last = table_->rowCount();
    table_->insertRow(last);
    for (int at = 0; at < table_->columnCount(); ++at) {
        const Column& column = columns_[at];
        auto* item = new QTableWidgetItem{column.kind == Kind::text ? qt(row[at]) : QString{}};
        // Only typing is turned off: a flag can still be ticked, and a choice is changed in the
        // list laid over its item.
        if (column.kind != Kind::text) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        if (column.kind == Kind::flag) item->setCheckState(row[at] == "1" ? Qt::Checked : Qt::Unchecked);
        if (column.kind == Kind::choice) table_->setCellWidget(last, at, drop_list(column.choices, row[at]));
        table_->setItem(last, at, item);
    }
}

std::vector<Grid::Row> Grid::rows() const {
    std::vector<Row> all(table_->rowCount());
    for (int row = 0; row < table_->rowCount(); ++row)
        for (int column = 0; column < table_->columnCount(); ++column) all[row].push_back(value(row, column));
    return all;
}

// Only choice cells hold a widget, so that test comes first. The item is not null because add()
// puts one in every cell.
std::string Grid::value(int row, int column) const {
    if (const auto* list = qobject_cast<QComboBox*>(table_->cellWidget(row, column)))
        return list->currentData().toString().toStdString();
    const QTableWidgetItem* item = table_->item(row, column);
    if (columns_[column].kind == Kind::flag) return item->checkState() == Qt::Checked ? "1" : "";
    return std::string{trim(item->text().toStdString())};
}

}  // namespace vorta::desktop
