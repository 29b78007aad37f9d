#pragma once

#include "posting/posting.h"

namespace vorta {

/// A headless host's request for a posting: 39 characters in fixed positions.
struct PostingRequest {
    static constexpr std::size_t prd_width = 2;
    static constexpr std::size_t comprobante_width = 20;

    std::string ano, mes;
    Date fecha;
    bool prdnomina = false;
    std::string prd;  ///< The payroll period. It counts whatever `prdnomina` says.
    bool clasifica = false;
    std::string comprobante_filtro;
    bool consol_cia = false;

    /// A short text counts as filled with blanks, and a long one as cut. Throws `Refused` on a malformed one.
    static PostingRequest parse(std::string_view text);
    static bool is_period(std::string_view text);
    std::string text() const;
};

/// The posting window on a headless host: it takes its inputs from the request, and its criteria from the context.
std::optional<Posted> wiccontecs(Context& ctx, std::string_view request);

}  // namespace vorta
