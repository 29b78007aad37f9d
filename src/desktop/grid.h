#pragma once

#include <QTableWidget>

namespace vorta::desktop {

/// A short table edited in place, with buttons to add and remove rows.
class Grid : public QWidget {
public:
    enum class Kind { text, flag, choice };
    struct Choice {
        std::string value;
        QString caption;
    };
    struct Column {
        QString heading;
        Kind kind = Kind::text;
        std::vector<Choice> choices;
    };
    /// A flag is "1" when it is on, and a choice is its value.
    using Row = std::vector<std::string>;

    explicit Grid(std::vector<Column> columns);

    void add(const Row& row);
    std::vector<Row> rows() const;

private:
    std::string value(int row, int column) const;

    std::vector<Column> columns_;
    QTableWidget* table_ = new QTableWidget;
};

}  // namespace vorta::desktop
