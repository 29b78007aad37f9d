#pragma once

// The lists that a code can be chosen from. They are read in key order and a page at a time, so that their size does
// not matter to whoever opens one.

#include "frame/context.h"

namespace vorta {

struct LookUp {
    struct Column {
        std::string heading, expression;
        bool is_date = false;
    };
    struct Row {
        std::string code;
        std::vector<std::string> cells;  ///< As they are shown.
    };

    std::string title, table;
    std::string key;  ///< The expression that gives a row's code.
    std::vector<Column> columns;
    sql::Statement condition;

    static LookUp concepts();
    static LookUp policies();
    static LookUp employees();
    static LookUp groupings();
    /// The company's accounting periods; a code is year and month, "202506".
    static LookUp periods(const Context& ctx);
    /// One of `code_lists`.
    static LookUp code_list(std::string table, std::string title);
    /// The values that a criterion may take.
    static LookUp values_of(const Context& ctx, const Classifier& by);

    /// The row of that code, typed in either case.
    std::optional<Row> find(sql::Database& db, const std::string& code) const;
    /// Up to `count` rows after the code `after` that hold every word of `words`, whatever the case and the accents.
    std::vector<Row> search(sql::Database& db, std::string_view words, const std::optional<std::string>& after,
                            std::size_t count) const;
};

/// Whether a criterion's values can be browsed: those of a classification only once it is defined in `DTR`.
bool can_browse(sql::Database& db, const Classifier& by);

/// The company's accounting period with that code of `LookUp::periods`.
std::optional<Cpc> find_period(const Context& ctx, const std::string& code);
/// Whether the company has accounting periods in that year.
bool has_periods(const Context& ctx, const std::string& ano);

}  // namespace vorta
