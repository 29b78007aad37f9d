/*
 * Builds the small company that tests share, and wraps the writes, runs and reads they need. The
 * constructor stores the fixed rows and prepares the context; the helpers then put employees, pay,
 * balances and variables straight into the tables. run() sets the period in the context and
 * launches the consolidation, consolidate() adds a check on its outcome, and ecs(), ces(), log()
 * and lines() read back what a run has left.
 */
#include "support/company.h"

#include "runtime/windows_1252.h"

namespace vorta {

Company::Company(sql::Engine engine) : sandbox{engine}, db{sandbox.db()}, ctx{db, Sandbox::user, sandbox.folder()} {
    add(Cia{"01", "Pruebas S.A.S.", "900123456-7"});
    add(Vsy{.rel_ley50 = "L50", .rel_salin = "INT"});
    add(Pce{.f_ult_cons = 2024y / 12 / 31});
    add(Esso{"2025", 1'423'500});
    add(Tnm{"M", 30, 8, 240});
    add(Cnm{"01", 15});
    add(Nom{"M", "01", "C", "Mensual"});
    add(Apt{"SUSP", "Suspension", "S"});
    for (Date first{2015, 1, 1}; first.year() <= 2030; first = first.plus_months(1))
        add(Cpc{"01", first.ano(), first.mes(), first, first.last_of_month()});
    ctx.clock = [] { return Moment{2025y / 7 / 3, Time{9 * 360'000}}; };
    // Comes last, with the rows above stored and the clock already fixed.
    ctx.init();
}

void Company::hire(const std::string& empleado, Date hired, double salary, const std::function<void(Emp&)>& adjust) {
    Emp emp{.empleado = empleado, .apellido = "Perez " + empleado, .nombre = "Luz", .f_antiguedad = hired};
    emp.tipo_nom = "M";
    emp.clase_nom = "01";
    emp.rel_laboral = "L50";
    // Calling an empty function would throw. The salary row below takes the arguments, not what
    // adjust has changed in emp.
    if (adjust) adjust(emp);
    add(emp);
    add(Hsl{empleado, 1, hired, salary});
}

void Company::retire(const std::string& empleado, Date left) {
    db.execute({"UPDATE EMP SET ESTADO = 'R', F_RETIRO = ? WHERE EMPLEADO = ?", left, empleado});
}

void Company::settle(const std::string& empleado, Date left, const std::vector<std::pair<std::string, double>>& lines) {
    // One past the count of those stored, which stays unique as long as none is deleted.
    const std::int64_t cns = db.integer("SELECT COUNT(*) FROM LQE") + 1;
    add(Lqe{cns, empleado, left, "2", left.ano() + left.mes() + "01"});
    for (const auto& [concepto, valor] : lines) add(Lqd{cns, concepto, valor});
}

void Company::pay(const std::string& empleado, const std::string& concepto, Date fecha, double valor, double horas) {
    add(Acu{empleado, concepto, fecha.ano(), fecha.mes(), valor, horas, fecha});
}

void Company::absent(const std::string& empleado, Date from, double days) {
    // Hours at the payroll's 8 a day: 4.5 days are stored as 36.
    add(Ape{empleado, from, "SUSP", 1, days * 8, days * 8});
}

void Company::carry(const std::string& empleado, const std::string& concepto, Date f_cons, double vlrsldact) {
    add(Ecs{.empleado = empleado,
            .ano = f_cons.ano(),
            .mes = f_cons.mes(),
            .concepto = concepto,
            .f_cons = f_cons,
            .vlrsldact = vlrsldact});
}

void Company::define(const std::string& concepto, const std::string& politica,
                     std::initializer_list<sample::Variable> variables) {
    sample::add_concept(db, concepto, "Concepto " + concepto, politica, variables);
}

void Company::set(const std::string& concepto, const std::string& name, const std::string& value) {
    // The name is matched in any case. Qualifiers are not looked at, so qualified rows of the
    // variable go too.
    db.execute({"DELETE FROM CVR WHERE CONCEPTO = ? AND UPPER(VARIABLE_) = ?", concepto, upper(name)});
    add(Cvr{concepto, name, value});
}

void Company::set_system(const std::string& name, const std::string& value) {
    db.execute({"DELETE FROM VSV WHERE UPPER(IDVARIABLE) = ?", upper(name)});
    add(Vsv{name, value});
}

void Company::group(const std::string& agrupacion, std::initializer_list<std::string> concepts) {
    sample::add_grouping(db, agrupacion, agrupacion, concepts);
}

RunOutcome Company::run(Date fecha, const Launch& launch) {
    // The period and date stay in the context after the run, until the next one sets them.
    ctx.ano_a = fecha.ano();
    ctx.mes_m = fecha.mes();
    ctx.f_d = fecha;
    return consolidar(ctx, launch);
}

Tally Company::consolidate(const std::string& concepto, Date fecha) {
    const RunOutcome outcome = run(fecha, {.concepto = concepto});
    EXPECT_FALSE(outcome.failed()) << log();
    // A run that reports no concept gives a default Tally, since front() needs at least one
    // element.
    return outcome.concepts.empty() ? Tally{} : outcome.concepts.front().tally;
}

std::optional<Ecs> Company::ecs(const std::string& empleado, const std::string& concepto, Date f_cons) {
    return sql::select_first<Ecs>(db,
                                  {" WHERE EMPLEADO = ? AND CONCEPTO = ? AND F_CONS = ?", empleado, concepto, f_cons});
}

std::optional<Ces> Company::ces(const std::string& empleado, Date f_liq) {
    return sql::select_first<Ces>(db, {" WHERE EMPLEADO = ? AND F_LIQ = ?", empleado, f_liq});
}

std::string Company::log() {
    // Flushed first, so that the file holds what the log still buffers.
    ctx.log.flush();
    return read_file(ctx.log.path());
}

std::vector<std::string> Company::lines(const std::string& file) const {
    const std::string bytes = read_file(sandbox.folder() / file);
    // A listing is in Windows-1252 with CR LF, the run log in UTF-8 with LF.
    const bool listing = bytes.ends_with("\r\n");
    std::vector<std::string> all = split(listing ? from_windows_1252(bytes) : bytes, '\n');
    // Splitting after the last LF leaves an empty piece, dropped here: "a", "b", "" becomes "a",
    // "b". The file must therefore end with a line end.
    all.pop_back();
    if (!listing) return all;
    for (std::string& line : all) {
        // A line without its CR is reported and kept whole, and the remaining lines are still
        // checked.
        EXPECT_TRUE(line.ends_with('\r')) << file << " mixes its line ends, at: " << line;
        if (line.ends_with('\r')) line.pop_back();
    }
    return all;
}

}  // namespace vorta
