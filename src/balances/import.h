#pragma once

// The import of opening balances, `VORT4:WINIMPECS`, without its window.

#include "frame/context.h"

namespace vorta::balances {

inline constexpr std::string_view winimpecs_proceso = "Vort4:WinImpECS";

/// What the user gives, besides the context's period and date.
struct Import {
    bool apr_epl = true;   ///< Each line carries its own period, concept and date.
    std::string concepto;  ///< Of every line, otherwise.
    std::filesystem::path arhc;
    std::string separador2;  ///< The amounts' decimal mark; blank when they have no decimals.
    bool trace = false;

    bool has_concept() const { return apr_epl || !concepto.empty(); }
    /// Whether there is enough to offer "Aceptar".
    bool complete() const;
};

/// The system variable that turns the trace rows on; it is created if missing.
bool read_trace_switch(sql::Database& db);

/// Every line that is not blank is added, a duplicate or refused.
struct ImportTally {
    std::int64_t added = 0, duplicates = 0, refused = 0;
    std::int64_t retired = 0;  ///< Lines of retired employees: an error, although they go in.
    std::int64_t deleted = 0;  ///< Rows that were there before.

    std::int64_t errors() const { return refused + retired; }
};

/// Replaces the open balances of the context's period (of the concept, if one is given) with the file's, once the user
/// agrees, and shows the log if it says anything. The period is deleted whichever periods the lines carry, unless no
/// line goes in: then, as after any failure, nothing changes. Answers nothing when it could not even start, so that
/// the user may mend the inputs.
std::optional<ImportTally> inicia_proceso(Context& ctx, const Import& import);

}  // namespace vorta::balances
