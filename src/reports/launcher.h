#pragma once

// What the window "Informes de Consolidaciones" does, without the window.

#include "reports/run.h"

namespace vorta::reports {

inline constexpr std::string_view winconsolrpt_proceso = "pelk:WinConsolRpt";

enum class Choice { normal, acumulado, especial, especial1, general };

/// The period, the date, the concept and the criteria are the context's.
struct Request {
    Choice choice = Choice::normal;
    std::optional<Scope::Range> range;
    /// When set, lets the user choose the criteria first. False if they cancel.
    std::function<bool()> ask_criteria;
};

class Launcher {
public:
    /// Reads "Vort4:RptECS2", creating it if need be. Throws `Failure`.
    explicit Launcher(Context& ctx);

    /// As `run`.
    bool lanzar_informe(const Request& request);
    Report report_for(Choice choice) const;

private:
    Context& ctx_;
    bool especial1_from_own_figures_;
};

}  // namespace vorta::reports
