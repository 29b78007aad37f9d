/*
 * Fills an empty database with a made-up company and then closes its month of May.
 * `create_company` writes parameters, calendars, codes and pay concepts, then the employees in
 * batches, then the benefit concepts, all in one transaction. After the commit it runs the real
 * consolidation for May, so that June has a previous month to build on.
 */
#include "sample/sample.h"

#include <fmt/format.h>
#include <unistd.h>

#include "launcher/launch.h"
#include "sample/concepts.h"
#include "sample/employees.h"

namespace vorta::sample {
namespace {

// Bounds the rows held in memory: 4,500 employees go in as 1 to 2000, 2001 to 4000 and 4001 to
// 4500.
constexpr int employees_at_a_time = 2000;

// A placeholder cannot stand for a table name, so `table` is joined into the text and must be a
// name fixed in the code. The values are bound.
void add_codes(sql::Database& db, const std::string& table, std::initializer_list<Variable> entries) {
    for (const auto& [codigo, descripcion] : entries)
        db.execute({"INSERT INTO " + table + " (CODIGO, DESCRIPCION) VALUES (?, ?)", codigo, descripcion});
}

void add_parameters(sql::Database& db) {
    sql::insert<Cia>(db, {{"01", "Textiles del Magdalena S.A.S.", "900481265-3"}});
    sql::insert<Vsy>(db, {{.rel_ley50 = ley50,
                           .rel_salin = integral_salary,
                           .sal_min_lega = 1'423'500,
                           .dias_cambio_sal = 90,
                           .dias_promedio = 360}});
    // Employees' salaries for each year start from these minimums, and the limit below is twice
    // the 2025 one: 2 * 1,423,500 = 2,847,000.
    sql::insert<Esso>(db, {{"2024", 1'300'000}, {"2025", 1'423'500}});
    sql::insert<Vsv>(
        db, {{"VRBSYS:1", "2847000", "2847000", "Dos salarios minimos: tope del auxilio de transporte", "Numerica"}});
    sql::insert<Pce>(db, {{"CESA", "S", Date{2024, 12, 31}, 360}});
    sql::insert<Apt>(db, {{"LNR", "Licencia no remunerada", "S"}, {"INC", "Incapacidad", "N"}});
}

void add_calendars(sql::Database& db) {
    sql::insert<Tnm>(db, {{"M", 30, 8, 240}, {"Q", 15, 8, 240}});
    sql::insert<Cnm>(db, {{"01", 15}, {"02", 15}});
    sql::insert<Nom>(db, {{"M", "01", "C", "Mensual de oficinas"}, {"Q", "02", "C", "Quincenal de planta"}});
    std::vector<Cpc> months;
    std::vector<Cpr> periods;
    // Covers the 24 months of 2024 and 2025. Each gives one monthly period and two fortnights,
    // split after the 15th just as `Story` splits its pay. Periods that end by `month_end` are
    // marked T; later ones stay blank.
    for (Date first{2024, 1, 1}; first.year() <= 2025; first = first.plus_months(1)) {
        const Date last = first.last_of_month();
        const std::string ano = first.ano(), mes = first.mes(), estado = last <= month_end ? "T" : "";
        months.push_back({"01", ano, mes, first, last});
        periods.push_back({"M", "01", ano, mes, "01", "", estado, first, last});
        periods.push_back({"Q", "02", ano, mes, "01", "", estado, first, first.with_day(15)});
        periods.push_back({"Q", "02", ano, mes, "02", "", estado, first.with_day(16), last});
    }
    sql::insert_all(db, months);
    sql::insert_all(db, periods);
}

// These codes must cover whatever `Story::place` can assign, so a new area, trade or city belongs
// in both places.
void add_structure(sql::Database& db) {
    add_codes(db, "REL", {{ley50, "Ley 50"}, {old_regime, "Régimen anterior"}, {integral_salary, "Salario integral"}});
    add_codes(db, "RSI", {{"NO", "No sindicalizado"}, {"SI", "Sindicalizado"}});
    add_codes(db, "ARE", {{"01", "Administración"}, {"02", "Ventas"}, {"03", "Planta"}});
    add_codes(db, "OFI",
              {{"01", "Auxiliar"},
               {"02", "Analista"},
               {"03", "Asesor comercial"},
               {"04", "Ejecutivo de cuenta"},
               {"05", "Operario"},
               {"06", "Técnico"},
               {"07", "Gerente"}});
    // A larger `ccosto_count` needs more names here: the array would still compile, with null
    // pointers at its end.
    const char* centres[ccosto_count] = {"Gerencia",   "Contabilidad", "Ventas nacionales", "Exportaciones",
                                         "Hilandería", "Tejeduría",    "Tintorería",        "Bodega"};
    for (int n = 1; n <= ccosto_count; ++n) {
        add_codes(db, "CCO", {{std::to_string(n * 100), centres[n - 1]}});
        add_codes(db, "DPT", {{fmt::format("{:02}", n), centres[n - 1]}});
    }
    // Copies the codes out of the tables themselves, so the three must have been filled above.
    for (const auto& [clasifica, table] : {std::pair{"Area", "ARE"}, {"Depto", "DPT"}, {"Ccosto", "CCO"}}) {
        sql::insert<Dtr>(db, {{clasifica}});
        db.execute(
            {std::string{"INSERT INTO DTS (CLASIFICA, CODIGO, DESCRIPCION) SELECT ?, CODIGO, DESCRIPCION FROM "} +
                 table,
             clasifica});
    }
    for (const char* clasifica : {"Sucursal", "Ubicacion"}) {
        sql::insert<Dtr>(db, {{clasifica}});
        sql::insert<Dts>(db,
                         {{clasifica, "BOG", "Bogotá"}, {clasifica, "MED", "Medellín"}, {clasifica, "CAL", "Cali"}});
    }
}

// What employees are paid with. These concepts have no policy, which is why they do not go through
// `add_concept`.
void add_pay_concepts(sql::Database& db) {
    sql::insert<Cpt>(db, {{"0001", "Sueldo"},
                          {"0010", "Horas extras"},
                          {"0011", "Comisiones"},
                          {"0100", "Pago de cesantías"},
                          {"0101", "Pago de intereses a las cesantías"},
                          {"0110", "Pago de prima de servicios"},
                          {"0120", "Pago de vacaciones"},
                          {"0121", "Pago de prima de vacaciones"},
                          {"0130", "Pago de bonificaciones"}});
    add_grouping(db, "SALA", "Sueldo", {"0001"});
    add_grouping(db, "EXTR", "Horas extras", {"0010"});
    add_grouping(db, "VARI", "Variables para cesantías y prima", {"0010", "0011"});
    add_grouping(db, "VARV", "Variables para vacaciones", {"0011"});
    add_grouping(db, "INGR", "Ingresos", {"0001", "0010", "0011"});
    add_grouping(db, "PCES", "Cesantías pagadas", {"0100"});
    add_grouping(db, "PINT", "Intereses pagados", {"0101"});
    add_grouping(db, "PPRI", "Prima pagada", {"0110"});
    add_grouping(db, "PVAC", "Vacaciones pagadas", {"0120"});
    add_grouping(db, "PPVA", "Prima de vacaciones pagada", {"0121"});
    add_grouping(db, "PBON", "Bonificaciones pagadas", {"0130"});
}

/// The earlier month's balances are the module's own work. Its listings and log are thrown away.
void consolidate_may(sql::Database& db, const std::string& usuario) {
    std::string scratch = std::filesystem::temp_directory_path() / "vorta-XXXXXX";
    // `mkdtemp` replaces the six X's inside the string, so from here on `scratch` is the real
    // folder.
    if (!mkdtemp(scratch.data())) cannot_write(scratch);
    std::string why;
    // Each message overwrites the one before, so the exception below carries the last one
    // reported.
    const Reporter reporter{[&](const std::string& text) { why = text; }};
    Context ctx{db, usuario, scratch};
    ctx.init(&reporter);
    // The day before the first of the closing month is the last day of May. Year and month are
    // taken from it so that the three agree.
    ctx.f_d = month_end.first_of_month() - 1;
    ctx.ano_a = ctx.f_d.ano();
    ctx.mes_m = ctx.f_d.mes();
    ctx.clock = [&] { return Moment{ctx.f_d}; };  // One policy computes at the day of the run.
    // The result is kept first, so the folder is removed whether or not the run failed.
    const bool failed = consolidar(ctx, {}).failed();
    std::filesystem::remove_all(scratch);
    if (failed) throw Failure{"No se pudo consolidar mayo en la compañía de ejemplo: " + why};
}

}  // namespace

void create_company(sql::Database& db, const std::string& usuario, int employees) {
    // The lock is taken before the check, so what the check finds still holds while the tables are
    // filled.
    sql::Transaction transaction{db, sql::Lock::exclusive};
    // One row in any of these is enough to refuse, before anything has been written.
    for (const std::string table : {"EMP", "CPT", "CIA"})
        if (db.exists("SELECT 1 FROM " + table))
            throw Refused{"La base de datos ya tiene datos: no se crea la compañía de ejemplo"};

    add_parameters(db);
    add_calendars(db);
    add_structure(db);
    add_pay_concepts(db);
    // Employees come before the benefits because `add_bonus` selects from `EMP` and `ACU`: run
    // earlier, it would find nobody to make a member and no salaries to base the school aid on.
    for (int first = 1; first <= employees; first += employees_at_a_time)
        add_employees(db, first, std::min(employees, first + employees_at_a_time - 1));

    add_other_benefits(db);
    add_severance(db);
    add_vacation_balances(db);
    add_vacation_premiums(db);
    add_older_severance(db);
    add_bonus(db);
    add_simple_vacations(db);
    add_accounting(db);

    // The company is permanent from here. If May then fails to consolidate, the data stay and
    // another call is refused.
    transaction.commit();

    // PostgreSQL plans by statistics, and reads an index without its table only once that has been vacuumed.
    const bool postgresql = db.engine() == sql::Engine::postgresql;
    // PostgreSQL does not allow `VACUUM` inside a transaction, so this has to follow the commit.
    // It comes before the consolidation, which can then profit from it.
    if (postgresql) db.execute("VACUUM (ANALYZE) EMP, HSL, ACU, APE, VAC, CES, LQE, LQD");
    consolidate_may(db, usuario);
    if (postgresql) db.execute("VACUUM (ANALYZE) ECS, CES");
}

}  // namespace vorta::sample
