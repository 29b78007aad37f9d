/*
 * Adds the concepts that keep vacation balances to the sample database, each with its policy code
 * and settings. VACA, VACP and VACB share the grouping VARV for their base and PVAC for leavers,
 * so changing either grouping touches all three.
 */
#include "sample/concepts.h"

namespace vorta::sample {

void add_vacation_balances(sql::Database& db) {
    // "Pmc:Retirados" "A" needs "Pmc:ConsolidadoMes" "M": alone, it books a settlement again every month.
    add_concept(db, "VACA", "Vacaciones", "SVGEN",
                {{"Pmc:TipCld", "C"},
                 {"Pmc:Agrup_Cpt_BA", "VARV"},
                 {"Pmc:TipAu", "S"},
                 {"Pmc:APlicaAu", "T"},
                 {"Pmc:AUPromedio", "U"},
                 {"Pmc:Anticipos", "F"},
                 {"Pmc:RevAnoAntig", "S"},
                 {"Pmc:Agr_Pag_Vac", "PVAC"},
                 {"Pmc:AgrPagVacAct", "PVAC"},
                 {"Pmc:AgrCptRetiro", "PVAC"},
                 {"Pmc:Retirados", "A"},
                 {"Pmc:ConsolidadoMes", "M"},
                 {"Pmc:CtrolRet", "S"}});

    // Unlike VACA, it names a second concept in Pmc:cpto_p, so PRVA has to exist under exactly
    // that code.
    add_concept(db, "VACP", "Vacaciones con prima", "SPVGA",
                {{"Pmc:TipCld", "C"},
                 {"Pmc:Agrup_Cpt_BA", "VARV"},
                 {"Pmc:Anticipos", "F"},
                 {"Pmc:RevAnoAntig", "S"},
                 {"Pmc:Agr_Pag_Vac", "PVAC"},
                 {"Pmc:AgrPagVacAct", "PVAC"},
                 {"Pmc:AgrCptRetiro", "PVAC"},
                 {"Pmc:Retirados", "A"},
                 {"Pmc:ConsolidadoMes", "M"},
                 {"Pmc:CtrolRet", "S"},
                 {"Pmc:Tp_Prim", "D"},
                 {"Pmc:Prim_Vac", "500"},
                 {"Pmc:cpto_p", "PRVA"}});
    // The concept VACP refers to. Its groupings are PPVA, which keeps the premium apart from the
    // vacation pay in PVAC.
    add_concept(db, "PRVA", "Prima de vacaciones", "", {{"Pmc:Agr_Pag_Vac", "PPVA"}, {"Pmc:AgrPagVacAct", "PPVA"}});

    // Pmc:Retirados is "L" here, so the pairing with Pmc:ConsolidadoMes that "A" needs does not
    // arise.
    add_concept(db, "VACB", "Vacaciones, regla anterior", "SPRVG",
                {{"Pmc:TipCld", "C"},
                 {"Pmc:Agrup_Cpt_BA", "VARV"},
                 {"Pmc:Anticipos", "F"},
                 {"Pmc:Agr_Pag_Vac", "PVAC"},
                 {"Pmc:AgrPagPVacAct", "PVAC"},
                 {"Pmc:AgrCptRetiro", "PVAC"},
                 {"Pmc:Retirados", "L"},
                 {"Pmc:CtrolRet", "S"}});
}

}  // namespace vorta::sample
