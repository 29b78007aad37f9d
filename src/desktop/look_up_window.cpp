/*
 * Shows a modal, searchable list and hands back the row that the user chose. A change in the
 * search box starts the search again, and the rows come from the database a page at a time as the
 * table asks for them. The window keeps the rows fetched so far in the order in which the table
 * shows them, so the view's row number is also the index of the chosen row.
 */
#include "desktop/look_up_window.h"

#include <QApplication>
#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

#include "desktop/table.h"
#include "desktop/window.h"

namespace vorta::desktop {
namespace {

constexpr std::size_t page_size = 200;

// Keeps the order of list.columns, which the cells of a row must follow to fall under their own
// headings.
std::vector<LazyTable::Column> headings(const LookUp& list) {
    std::vector<LazyTable::Column> columns;
    for (const LookUp::Column& column : list.columns) columns.push_back({qt(column.heading)});
    return columns;
}

class LookUpWindow : public QDialog {
public:
    LookUpWindow(QWidget* parent, Context& ctx, const LookUp& list, Choice choice)
        : QDialog{parent}, ctx_{ctx}, list_{list}, choice_{choice} {
        setWindowTitle(qt(list.title));
        words_->setPlaceholderText("Escriba para buscar");
        words_->setClearButtonEnabled(true);
        words_->installEventFilter(this);
        share_width();
        select_->setDefault(true);
        auto* cancel = new QPushButton{"Cancelar"};
        connect(words_, &QLineEdit::textChanged, this, [this] { search(); });
        // The double click goes through the button and not straight to accept, so it does nothing
        // while the button is disabled, as with Choice::view_only.
        connect(view_, &QTableView::doubleClicked, select_, &QPushButton::click);
        connect(select_, &QPushButton::clicked, this, &QDialog::accept);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

        auto* layout = new QVBoxLayout{this};
        layout->addWidget(words_);
        layout->addWidget(view_);
        layout->addLayout(button_row({select_, cancel}));
        resize(620, 460);
        words_->setFocus();
    }

    std::optional<LookUp::Row> run(const std::string& current) {
        open_on(current);
        if (exec() != Accepted || !view_->currentIndex().isValid()) return std::nullopt;
        return rows_[view_->currentIndex().row()];
    }

private:
    /// The second column, the description, takes what the others leave.
    void share_width() {
        QHeaderView* header = view_->horizontalHeader();
        header->setDefaultSectionSize(140);
        header->setStretchLastSection(false);
        header->setSectionResizeMode(1, QHeaderView::Stretch);
    }

    /// A value that is not in the list is searched for, and stays in the search box even when nothing holds it, so
    /// that the user sees what was not found; selected, it goes as soon as they type.
    void open_on(const std::string& current) {
        // Runs first, since highlight looks just at the rows fetched so far. A code further down
        // is not found there, so it is put into the search box, which runs search through
        // textChanged, and is then looked for again.
        search();
        if (highlight(current)) return;
        words_->setText(qt(current));
        words_->selectAll();
        highlight(current);
    }

    bool highlight(const std::string& code) {
        const auto found = std::ranges::find(rows_, code, &LookUp::Row::code);
        if (found != rows_.end()) view_->selectRow(static_cast<int>(found - rows_.begin()));
        return found != rows_.end();
    }

    void search() {
        // Emptied before the restart, because next_page goes on from the code of the last row; old
        // rows would make the new search start in the middle.
        rows_.clear();
        model_->restart([this] { return next_page(); });
        view_->selectRow(0);
        select_->setEnabled(choice_ == Choice::allowed && !rows_.empty());
    }

    std::vector<QStringList> next_page() {
        // A page that came back short was the last one: 350 rows leave a remainder of 150 and end
        // the list, while a list of exactly 400 leaves none and costs one more search, which finds
        // nothing.
        if (rows_.size() % page_size != 0) return {};
        const auto after = rows_.empty() ? std::nullopt : std::optional{rows_.back().code};
        std::vector<QStringList> page;
        for (LookUp::Row& row : list_.search(ctx_.db, words_->text().toStdString(), after, page_size)) {
            QStringList& shown = page.emplace_back();
            for (const std::string& cell : row.cells) shown << qt(cell);
            rows_.push_back(std::move(row));
        }
        return page;
    }

    /// The arrows walk the list while the cursor stays in the search box.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != words_ || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_PageUp && key != Qt::Key_PageDown) return false;
        QApplication::sendEvent(view_, event);
        return true;
    }

    Context& ctx_;
    const LookUp& list_;
    Choice choice_;
    std::vector<LookUp::Row> rows_;
    QLineEdit* words_ = new QLineEdit;
    // Reads ctx_ and list_, and view_ reads model_, so these members must stay declared in this
    // order.
    LazyTable* model_ = new LazyTable{ctx_, headings(list_), this};
    QTableView* view_ = list_view(model_);
    QPushButton* select_ = new QPushButton{"Seleccionar"};
};

}  // namespace

std::optional<LookUp::Row> choose(QWidget* parent, Context& ctx, const LookUp& list, const std::string& current,
                                  Choice choice) {
    return LookUpWindow{parent, ctx, list, choice}.run(current);
}

}  // namespace vorta::desktop
