#include "sample/concepts.h"
#include "suite/zedra/reference.h"

namespace vorta::sample {
namespace {

/// The legal indemnity of an indefinite contract: 30 days for the first year and 20 for each later one, or 20 and 15
/// for salaries above ten minimum ones.
void add_indemnity(sql::Database& db) {
    sql::insert<Tag>(db,
                     {{"IL", 0, 1, "D", 30}, {"IL", 1, 99, "D", 20}, {"IA", 0, 1, "D", 20}, {"IA", 1, 99, "D", 15}});
    add_concept(db, "INDM", "Indemnización por despido", "SINDM",
                {
                    {"Pmc:TipCld", "C"},
                    {"Pmc:Agrup_Cpt_BA", "VARI"},
                    {"Pmc:Tabla", "IL"},
                    {"Pmc:Nslmin", "10"},
                    {"Pmc:OtrTbl", "IA"},
                    // An estimate, not an expense: the policy would appropriate all of it every month.
                    {"Pmc:TpApropiacion", "N"},
                });
}

void add_seniority_bonuses(sql::Database& db) {
    sql::insert<Tag>(db, {{"PA", 1, 5, "P", 50}, {"PA", 6, 10, "P", 75}, {"PA", 11, 99, "P", 100}});
    add_concept(db, "PANT", "Prima de antigüedad", "SPRAN",
                {{"TablaAntg", "PA"}, {"Pmc:Agrup_Cpt_BA", "VARV"}, {"Pmc:TipAu", "S"}, {"Pmc:Retirados", "L"}});

    sql::insert<Tag>(db, {{"PD", 1, 5, "D", 3}, {"PD", 6, 10, "D", 5}, {"PD", 11, 99, "D", 7}});
    add_concept(db, "PANV", "Prima de aniversario", "SPRV1", {{"TablaAntg", "PD"}, {"Pmc:Retirados", "L"}});
}

}  // namespace

void add_other_benefits(sql::Database& db) {
    add_concept(db, "AUXE", "Auxilio educativo: medio salario mínimo al año", "SCPTG",
                {{"Pmc:TipPago", "M"}, {"Pmc:porc_Pag", "50"}, {"Pmc:SaldoAnterior", "N"}});
    add_concept(db, "PESP", "Prima especial: un día por año de servicio", "SPREP",
                {{"Pmc:TipCld", "C"}, {"Pmc:TipConsol", "A"}, {"Pmc:Dias_Pag", "100"}, {"Pmc:Dias_Minimos", "1"}});
    add_concept(db, "BVAC", "Bonificación de vacaciones", "SPGEN",
                {{"Pmc:Tp_Prim", "V"}, {"Pmc:Prim_Vac", "500"}, {"Pmc:Retirados", "S"}});
    add_indemnity(db);
    add_seniority_bonuses(db);
}

}  // namespace vorta::sample
