#include "sample/concepts.h"

namespace vorta::sample {

void add_simple_vacations(sql::Database& db) {
    // Two of them ask questions on the screen and one is for a single employee, so a General run leaves them out.
    const Variable only_on_request{"Pmc:NoGenerar", "S"};
    const Variable commercial{"sCPTCampo_1", "C"};
    const Variable pay{"sCPTAGRUP_CPT_BA", "INGR"}, hours{"sCPTAGRUP_CPT_BH", "SALA"};
    add_concept(db, "VA01", "Listado de vacaciones", "SVA01",
                {only_on_request, commercial, {"sCPTVlr_1", "365"}, {"sCPTAGRUP_CPT_AC", "VARV"}, pay, hours});
    add_concept(db, "VA02", "Listado de vacaciones del año", "SVA02",
                {only_on_request, commercial, {"sCPTVlr_1", "12"}, {"sCPTAGRUP_CPT_AC", "INGR"}, pay, hours});
    add_concept(db, "VA03", "Saldo de vacaciones a hoy", "SVA03",
                {commercial, {"sCPTVlr_1", "365"}, {"sCPTAGRUP_CPT_AC", "VARV"}});
    add_concept(db, "VAWE", "Días de vacaciones de un empleado", "SVAWE",
                {only_on_request, commercial, {"Tnc:RevAnosAnt", "1"}});
}

}  // namespace vorta::sample
