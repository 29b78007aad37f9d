/*
 * Adds five severance concepts, each under a policy of its own and all marked with the same
 * variable. The first carries its own settings; those of the other four are put on CESA, the
 * concept that `add_parameters` names in `Pce`.
 */
#include "sample/concepts.h"
#include "suite/zedra/reference.h"

namespace vorta::sample {

void add_older_severance(sql::Database& db) {
    // They share `CES` with SCEGN, so a General run leaves them out.
    const Variable only_on_request{"Pmc:NoGenerar", "S"};
    // Variable pay comes from the grouping VARI, which `add_pay_concepts` creates.
    add_concept(db, "CES1", "Cesantías por reglas de salario", "SCE01",
                {
                    only_on_request,
                    {"BaseCST", "INGR"},
                    {"Agrup_CPT_AH", "VARI"},
                    {"Pm2Ps4", "A"},
                    {"N_Var_Sys", "1"},
                    {"Vlr_1", transport_allowance},
                });
    // These four carry nothing but the mark, so a change to the CESA rows below reaches them
    // together.
    add_concept(db, "CES2", "Cesantías por horas", "SCE02", {only_on_request});
    add_concept(db, "CES3", "Cesantías por horas y nómina", "SCE03", {only_on_request});
    add_concept(db, "CES4", "Cesantías por horas y jornada", "SCE04", {only_on_request});
    add_concept(db, "CES5", "Cesantías con salario ponderado", "SCE05", {only_on_request});

    // The last four read their settings on the concept that `PCE` names.
    db.execute("UPDATE CPT SET VALOR = 360, FACTOR = 8.33 WHERE CONCEPTO = 'CESA'");
    // `Rel_Sindical` appears twice, once for each code that employees can hold, NO and SI. The
    // `UPDATE` above alters an existing row and creates none, so CESA must be in `CPT` before this
    // function runs.
    sql::insert<Cvr>(db, {
                             {"CESA", "Vlr_1", "360"},
                             {"CESA", "Vlr_2", "366"},
                             {"CESA", "F_Top_Acm", std::to_string(Date{2025, 12, 31}.number())},
                             {"CESA", "Rel_Sindical", "NO", "RS", "NO"},
                             {"CESA", "Rel_Sindical", "SI", "RS", "SI"},
                             {"CESA", "Tipo_Sal", "M"},
                             {"CESA", "Pm1Ps3", "C"},
                             {"CESA", "Agrup_Cpt_AC", "INGR"},
                             {"CESA", "Agrup_Cpt_AH", "SALA"},
                             {"CESA", "Agrup_Cpt_BA", "VARI"},
                             {"CESA", "Dias_Minimos", "90"},
                         });
}

}  // namespace vorta::sample
