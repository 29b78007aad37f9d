#include "sample/concepts.h"
#include "sample/employees.h"
#include "suite/zedra/ledger.h"
#include "suite/zedra/reference.h"

namespace vorta::sample {
namespace {

constexpr auto voucher_type = "PRV";
constexpr std::size_t one_distributed_in = 20;

struct Provision {
    std::string concepto, name;
    std::string expense;  ///< The last two digits of its expense accounts.
    std::string liability;
};

/// The class of accounts that each cost centre charges its staff to.
std::string expense_class(int centre) { return centre <= 2 ? "5105" : centre <= 4 ? "5205" : "7205"; }

/// The expense by cost centre against the liability to the employee. The rule names the administration's account,
/// and the other centres substitute their own.
void add_rules(sql::Database& db, const Provision& provision) {
    const auto& [concepto, name, expense, liability] = provision;
    const std::string administration = "5105" + expense;
    sql::insert<Puc>(db, {{administration, "Gasto de administración: " + name},
                          {"5205" + expense, "Gasto de ventas: " + name},
                          {"7205" + expense, "Mano de obra: " + name},
                          {liability, "Por pagar: " + name}});
    Ccu rule{concepto, administration, "D", "L", "C", voucher_type, "E"};
    rule.ind_cco = "Movimiento";
    rule.estructura = "CCOSTO";
    sql::insert<Ccu>(db, {rule});
    rule.cuenta = liability;
    rule.tipo = "C";
    rule.ind_cco = "No";
    sql::insert<Ccu>(db, {rule});

    for (int centre = 3; centre <= ccosto_count; ++centre)
        sql::insert<Cps>(
            db, {{concepto, administration, std::to_string(centre * 100), 0, expense_class(centre) + expense}});
    db.execute({"INSERT INTO CVR (CONCEPTO, VARIABLE_, DATO) VALUES (?, 'Liq:CnsDNOMCont', 'S')", concepto});
}

/// Some employees give 30 % of their time to the warehouse, or those of the warehouse to the dye works.
void add_distributions(sql::Database& db) {
    sql::insert<Vsv>(
        db, {{"Liq:DistriDNOM_CPRECS", "M", "N", "Crear distribuir Nomina", "Alfanumerica", "VORTa:WicContECS"}});
    std::vector<Dnom> documents;
    std::vector<Dnox> lines;
    std::size_t seen = 0;
    db.query("SELECT EMPLEADO, CCOSTO, DPTO, AREA, SUC_CIA FROM EMP ORDER BY EMPLEADO", [&](const sql::Row& row) {
        if (++seen % one_distributed_in != 10) return;
        Dnox line{.cnsdnom = std::string{row.text(0)}, .codigodist = "1", .porcentaje = 70};
        line.ccosto = row.text(1);
        line.dpto = row.text(2);
        line.area = row.text(3);
        line.suc_cia = row.text(4);
        documents.push_back(
            {.cnsdnom = line.cnsdnom, .tipo = "MultipleEstEmp", .codigo = line.cnsdnom, .porcentaje = 100});
        lines.push_back(line);

        line.codigodist = "2";
        line.porcentaje = 30;
        line.dpto = line.ccosto == "800" ? "07" : "08";
        line.ccosto = line.ccosto == "800" ? "700" : "800";
        line.area = "03";
        lines.push_back(line);
    });
    sql::insert_all(db, documents);
    sql::insert_all(db, lines);
}

}  // namespace

void add_accounting(sql::Database& db) {
    db.execute(
        {"INSERT INTO CBT (CODIGO, DESCRIPCION) VALUES (?, 'Provisiones de nómina')", std::string{voucher_type}});
    add_rules(db, {"CESA", "cesantías", "30", "261005"});
    add_rules(db, {"INTC", "intereses a las cesantías", "33", "261010"});
    add_rules(db, {"VACA", "vacaciones", "39", "261015"});
    add_rules(db, {"PRIM", "prima de servicios", "36", "261020"});
    add_distributions(db);
}

}  // namespace vorta::sample
