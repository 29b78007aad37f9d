/*
 * Gives an entry the account that stands for another and the structure its line carries.
 */
#include "posting/share.h"

namespace vorta::posting {

std::string Entry::par_sust(const std::string& account, const std::string& centre, std::string_view fuente) const {
    // A blank account falls back on the rule's, so the lookup below starts from that one.
    const std::string& original = account.empty() ? rule.ccu.cuenta : account;
    if (account.empty()) trace(" Restituye la cuenta  ", original);
    trace(" --PAR_SUST CONCEPTO ", concepto(), " cuenta ", original, " EMPCCOSTO ", centre, " loc:salin ", salin,
          " LOC:FUENTE ", fuente);
    std::string substitute = job.kesta.o_vercpsrt(concepto(), original, centre, salin);
    trace(" DESPUES PAR_SUST CONCEPTO ", concepto(), " cuenta ", substitute);
    return substitute;
}

Structure Entry::own_structure(const Structure& employee, const Structure& balance) const {
    // The cast keeps just the `Classification` part; whatever `Structure` adds to it starts at its
    // default.
    return {static_cast<const Classification&>(job.settings.tipo_estruc ? balance : employee)};
}

}  // namespace vorta::posting
