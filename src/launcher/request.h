#pragma once

#include "launcher/launch.h"

namespace vorta {

/// A headless host's request for a run: 73 characters in fixed positions.
struct RunRequest {
    static constexpr std::size_t concept_width = 4;
    static constexpr std::size_t employee_width = 20;

    std::string ano, mes;
    Date fecha;
    std::string tipo_csl;  ///< "Global", in any case, for a General run.
    std::string cpt_ecs;
    bool slc_emp = false;  ///< Only the employees from `e_d` to `e_h`.
    bool clasifica = false;
    bool consol_cia = false;
    std::string e_d, e_h;

    /// A short text counts as filled with blanks, and a long one as cut. Throws `Refused` on a malformed one.
    static RunRequest parse(std::string_view text);
    std::string text() const;
};

/// The launch window on a headless host: it takes its inputs from the request, and its criteria from the context.
/// `finished` is the launch's.
RunOutcome winconsol(Context& ctx, std::string_view request,
                     const std::function<void(const ConceptOutcome&)>& finished = {});

}  // namespace vorta
