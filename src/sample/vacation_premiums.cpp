#include "sample/concepts.h"

namespace vorta::sample {

void add_vacation_premiums(sql::Database& db) {
    // Each vacation taken uses up a period of the premium: 5 days of pay in one concept, 3 in the other.
    for (const auto& [concepto, descripcion, politica, dias_vac] :
         {std::tuple{"PVCO", "Prima de vacaciones convencional", "SPRVA", "500"},
          {"PVPA", "Prima de vacaciones del pacto", "SVPRG", "300"}})
        add_concept(db, concepto, descripcion, politica,
                    {{"Pmc:TipCld", "C"},
                     {"Pmc:Dias_Vac", dias_vac},
                     {"Pmc:SaldoPer", "P"},
                     {"Pmc:Anticipos", "F"},
                     {"Pmc:Agr_Pag_Vac", "PPVA"},
                     {"Pmc:AgrPagVacAct", "PPVA"},
                     {"Pmc:AgrCptRetiro", "PPVA"},
                     {"Pmc:Retirados", "L"}});

    add_concept(db, "VEXT", "Vacaciones extralegales", "SVEXT",
                {{"Pmc:TipCld", "C"}, {"Pmc:Dias_Vac", "100"}, {"Pmc:Anticipos", "F"}, {"Pmc:Retirados", "S"}});
}

}  // namespace vorta::sample
