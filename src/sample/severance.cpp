#include "sample/concepts.h"
#include "suite/zedra/reference.h"

namespace vorta::sample {

void add_severance(sql::Database& db) {
    add_concept(db, "CESA", "Cesantías", "SCEGN",
                {
                    {"Pmc:TipCld", "C"},
                    {"Pmc:Agrup_Cpt_BA", "VARI"},
                    {"Pmc:VlrSub", transport_allowance},
                    {"Pmc:Var_topSub", "1"},
                    {"Pmc:AnoFiscal", "S"},
                    {"Pmc:Cpto_i", "INTC"},
                    {"Pmc:MnjDiaSalpro", "U"},
                    {"Pmc:MnjFechasInf", "Anual"},
                    {"Pmc:FiniAcu", "99"},
                    {"Pmc:TipAu", "S"},
                    {"Pmc:APlicaAu", "A"},
                    {"Pmc:ApliAUInt", "S"},
                    // A payment lowers the balance without lowering the month's expense.
                    {"Pmc:TpApropiacion", "G"},
                    {"Pmc:ConsolidadoMes", "M"},
                    {"Pmc:Agrup_Cpt_Pag", "PCES"},
                    // A leaver's balance is closed against the final settlement, in the month of leaving.
                    {"Pmc:Retirados", "A"},
                    {"Pmc:ManejoRet", "S"},
                    {"Pmc:AgrCptRetiro", "PCES"},
                    {"Pmc:BusCesACU", "S"},
                    {"Pmc:Agrup_Cpt_CES", "PCES"},
                    {"Pmc:BusIntCesACU", "S"},
                    {"Pmc:Agrup_Cpt_INT", "PINT"},
                });
    // The old regime is never paid out at year's end, so its balance goes on into January.
    sql::insert<Cvr>(db, {{"CESA", "Pmc:AnoFiscal", "N", "RL", old_regime}});

    add_concept(
        db, "INTC", "Intereses a las cesantías", "",
        {{"Pmc:AnoFiscal", "S"}, {"Pmc:TpApropiacion", "G"}, {"Pmc:soloPagMes", "S"}, {"Pmc:AgrCptRetiro", "PINT"}});
}

}  // namespace vorta::sample
