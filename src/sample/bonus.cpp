#include "sample/concepts.h"
#include "suite/zedra/reference.h"

namespace vorta::sample {
namespace {

std::string day_number(Date date) { return std::to_string(date.number()); }

void add_service_bonus(sql::Database& db) {
    add_concept(db, "PRIM", "Prima de servicios", "SPRGN",
                {
                    {"Pmc:TipCld", "C"},
                    {"Pmc:Agrup_Cpt_BA", "VARI"},
                    {"Pmc:VlrSub", transport_allowance},
                    {"Pmc:Var_topSub", "1"},
                    {"Pmc:AnoFiscal", "S"},
                    {"Pmc:Dias_Pag", "1500"},
                    {"Pmc:MnjFechasInf", "Semestre"},
                    {"Pmc:F_UlPag", "99"},
                    {"Pmc:F_IniAcu", "99"},
                    // What the half-year has paid lowers the balance without lowering the month's expense.
                    {"Pmc:AgrPagPrmAct", "PPRI"},
                    {"Pmc:BsqAnticipos", "S"},
                    // A leaver's balance is closed against the final settlement, in the month of leaving.
                    {"Pmc:Retirados", "S"},
                    {"Pmc:CtrolRet", "S"},
                    {"Pmc:AgrCptRetiro", "PPRI"},
                    {"Pmc:Asociacion", "LEY"},
                    {"Pmc:CptAse", "PRIM"},
                });
    // An integral salary already holds the bonus. The policy does not look at the labour relation, so everybody else
    // is made a member of the concept's association.
    db.execute(
        {"INSERT INTO ASE (EMPLEADO, CONCEPTO, ASOCIACION) SELECT EMPLEADO, 'PRIM', 'LEY' FROM EMP"
         " WHERE REL_LABORAL <> ?",
         integral_salary});
}

void add_extralegal_bonus(sql::Database& db) {
    add_concept(db, "PSEM", "Prima extralegal de junio", "SPRES",
                {
                    {"Pmc:TipCld", "C"},
                    {"Pmc:Dias_Pag", "5"},
                    {"Pmc:F_UlPag", day_number({2024, 12, 30})},
                    {"Pmc:F_IniAcu", day_number({2025, 1, 1})},
                    {"Pmc:AnoFiscal", "S"},
                    {"Pmc:Retirados", "S"},
                    {"Pmc:CtrolRet", "S"},
                });
}

/// One employee in ten gets half a month's pay for schooling in May, and another in June.
void add_deferral(sql::Database& db) {
    sql::insert<Cpt>(db, {{"0150", "Auxilio educativo"}});
    add_grouping(db, "AEDU", "Auxilios educativos pagados", {"0150"});
    add_concept(db, "DIFE", "Auxilio educativo diferido", "SDIFE", {{"Pmc:Agrup_Cpt_Pag", "AEDU"}});
    db.execute(
        "INSERT INTO ACU (EMPLEADO, CONCEPTO, ANO, MES, VALOR, FECHA)"
        " SELECT EMPLEADO, '0150', ANO, MES, ROUND(SUM(VALOR) / 2000) * 1000, MIN(FECHA) FROM ACU"
        " WHERE CONCEPTO = '0001' AND ANO = '2025'"
        " AND (MES = '05' AND EMPLEADO LIKE '%1' OR MES = '06' AND EMPLEADO LIKE '%6') GROUP BY EMPLEADO, ANO, MES");
}

}  // namespace

void add_bonus(sql::Database& db) {
    add_service_bonus(db);
    add_extralegal_bonus(db);
    add_deferral(db);
}

}  // namespace vorta::sample
