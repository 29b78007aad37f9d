#pragma once

#include "posting/settings.h"
#include "suite/kesta/kesta.h"

namespace vorta::posting {

/// One field of a structure.
using Field = std::string Structure::*;

/// The field that a rule or a document names, whatever its case; null for an unknown name.
Field field_named(std::string_view name);

/// Copies those fields, and leaves the others alone.
void copy_fields(Structure& to, const Structure& from, std::initializer_list<Field> fields);

/// Where a rule takes a line's cost centre from.
enum class IndCco { no, empleado, movimiento, particular, other };

/// An accounting rule, with its words looked up once.
struct Rule {
    Rule(Ccu row, Catalog& catalog, const Kesta& kesta);

    /// The value that the line carries in the rule's `structure`. For all its name, it may be an area or a project.
    std::string cost_centre(const Structure& employee, const Structure& balance, const std::string& otherwise) const;

    Ccu ccu;
    ConceptSettings pmc;
    IndCco ind_cco;
    Field structure;      ///< Null when the rule names none.
    std::string tercero;  ///< The third party of `ccu.nit`.
};

/// The statement that selects the rules of the provisions, of one voucher type or of all, in posting order.
sql::Statement rules_selection(const std::string& comprobante);

}  // namespace vorta::posting
