/*
 * Helpers for a policy's run, some called once per run and others once per employee. The seniority
 * and section steps change the employee's record in place, so they must come before whatever in
 * the rule reads `f_antiguedad` or `seccion`. The period, balance and settlement helpers return
 * what they find instead. `PostponedSettlements` is filled by one load with two queries over the
 * run's scope and then answers from its sets, so loading must precede the first lookup.
 */
#include "policies/common/routines.h"

#include "policies/common/system_variables.h"
#include "policies/common/variables.h"
#include "runtime/number.h"

namespace vorta {
// "Pmc:Por_Exceso" is the one number rescaled here: a stored 2500 reaches the request as 0.25.
Prs average_salary_settings(const ConceptVariables& v) {
    return {
        .tipo_sal = v.text(shared("Pmc:Tipo_Sal")),
        .agrup_cpt_ba = v.text(shared("Pmc:Agrup_Cpt_BA")),
        .diaslrprm = v.integer(shared("Pmc:DiaSlrPrm")),
        .tipcld = read_calendar(CalendarReader::average_salary, v.text(shared("Pmc:TipCld"))),
        .var_topsub = v.integer(shared("Pmc:Var_topSub")),
        .vlrsub = v.number(shared("Pmc:VlrSub")),
        .clasesal = v.text(shared("Pmc:ClaseSal")),
        .agrup_cpt_bh = v.text(shared("Pmc:Agrup_Cpt_BH")),
        .agrup_cpt_bsv = v.text(shared("Pmc:Agrup_Cpt_BsV")),
        .agrup_cpt_pry = v.text(shared("Pmc:Agrup_Cpt_Pry")),
        .ext_agrup = v.text(shared("Pmc:Ext_Agrup")),
        .tipo_prom = v.text(shared("Pmc:Tipo_Prom")),
        .diaschgsal = v.number(shared("Pmc:DiasChgSal")),
        .diasmenos = v.number(shared("Pmc:DiasMenos")),
        .por_exceso = v.number(shared("Pmc:Por_Exceso")) / 10'000,
        .vlr_exceso = v.number(shared("Pmc:Vlr_Exceso")),
    };
}

// Whichever source is used, its first character decides: a setting of "comercial" gives "C",
// whatever the payroll's calendar is.
std::string calendar_letter(const std::string& tip_cld, const Nom& nom) {
    return upper(left(tip_cld.empty() ? nom.calendario : tip_cld, 1));
}

// The date only ever moves forward: a seniority date of 2005 with a Ley 50 date of 2006 becomes
// the latter, while an equal or earlier Ley 50 date changes nothing. The judgement comes first so
// that an unreadable date is refused before it is compared.
void count_seniority_from_ley50(Employee& e) {
    e.emp.flaws.judge("FCH_L50");
    if (e.emp.f_antiguedad >= e.emp.fch_l50) return;
    e.trace(" Cambiar la Fecha por GLO:EMPSenaLEY50 ", 1, " Emp:f_antiguedad ", e.emp.fch_l50,
            " ORIGINAL EmpF_Antiguedad$ ", e.emp.f_antiguedad);
    // Assigned after the trace, which still has to show the original date.
    e.emp.f_antiguedad = e.emp.fch_l50;
}

void apply_emp_sena_ley50(Employee& e, const Ley50Seniority& setting) {
    e.trace(" **EMPLEADO ", e.emp.empleado, " Pmc:EmpSenaLey50 ", setting.shown, " GLO:EMPSenaLEY50 ",
            setting.applies(), " EMP:F_ANTIGUEDAD ", e.emp.f_antiguedad);
    if (setting.applies()) count_seniority_from_ley50(e);
}

Period payroll_month(Employee& e, Date f_cierre) {
    const std::optional<Period> found = e.drumo.o_prdact(e.emp, f_cierre);
    e.trace(" INICIA BUSCAR_QFFIN RECORDS(QFFIN) ", found.has_value(), " EMP:TIPO_NOM ", e.emp.tipo_nom,
            " EMP:CLASE_NOM ", e.emp.clase_nom);
    // Each end has its own fallback. With no period found and a closing date of 15 June, the
    // result is 1 June to 15 June.
    const Period period{date_or(found.value_or(Period{}).from, f_cierre.first_of_month()),
                        date_or(found.value_or(Period{}).to, f_cierre)};
    e.trace(found ? " FIN BUSCAR_QFFIN QFFIN PARA EL EMPLEADO " : " ADD QFFIN EL EMPLEADO ", e.emp.empleado,
            " LOC:F_INIMES ", period.from, " LOC:F_FINMES ", period.to);
    return period;
}

// Takes the last row, so it relies on `balances` returning them in date order. No row gives
// nullopt, which the caller can tell from a stored balance of 0.
std::optional<double> last_balance(Employee& e, const std::string& concepto, Period window) {
    const std::vector<Balance> rows = e.balances(concepto, window);
    if (rows.empty()) return std::nullopt;
    return rows.back().vlrsldact;
}

double earlier_settlements(Employee& e, std::string_view agrupacion, Date end, const Calendar& calendar) {
    if (agrupacion.empty()) return 0;
    const Period month{end.first_of_month(), end};
    double total = 0;
    for (const EarlierPeriod& period : e.rows<EarlierPeriod>()) {
        const Date left_on = calendar.closing(period.f_retiro);
        e.trace(" VerEMR Finimes$ ", month.from, " EMR:F_RETIRO ", period.f_retiro, " Loc:FchFnlCns ", end);
        if (left_on != period.f_retiro) e.trace(" Ver retiro en el dia 31 EMRF_Retiro ", left_on);
        // The window is tested with the adjusted date: if `closing` turns 31 January into the
        // 30th, a period that ended on the 31st counts in a window ending on the 30th. A period
        // with the employee's current leaving date is skipped, since it is not an earlier one.
        if (!month.holds(left_on) || period.f_retiro == e.emp.f_retiro) continue;
        // The amount is asked for with the date as stored, not the adjusted one.
        total += e.drumo.o_baseld(e.emp, period.f_retiro, agrupacion);
        e.trace(" Encontro VerEMR Finimes$ ", month.from, " EMR:F_RETIRO ", period.f_retiro, " VlrPagmESlQD$ ", total);
    }
    return total;
}

void UnionSections::apply(Employee& e) const {
    e.trace(" **--INICIO EMVVARIABLE Pmc:EMVVariable ", emv_variable, " Pmc:EMVSeccion ", emv_seccion, " EMP:SECCION ",
            e.emp.seccion);
    if (emv_variable.empty() || emv_seccion.empty()) return;

    const std::string_view value = e.drumo.o_varemp(e.emp, trim(emv_variable));
    e.trace(" LEER_EMV Variable ", emv_variable, " LOC:EMVVariable ", value);
    // An empty variable yields no sections, so the employee ends with "NA" and does not keep the
    // old section.
    const std::vector<std::string> sections = value.empty() ? std::vector<std::string>{} : split(value, ',');
    e.trace(" RECORDS(QSIND) ", sections.size(), " Pmc:EMVSeccion ", emv_seccion, " EMP:SECCION ", e.emp.seccion);

    const std::string list = upper(emv_seccion);
    std::optional<std::string> known;
    for (auto next = sections.begin(); next != sections.end() && !known; ++next) {
        const std::string section = upper(trim(*next));
        // An empty piece, as in "A,,B", must be skipped: an empty text is found inside any list
        // and would pass as known.
        if (section.empty()) continue;
        e.trace(" BUSCAR LOC:SINDICATO ", section, " Pmc:EMVSeccion ", list, " EMP:SECCION ", e.emp.seccion,
                " Pmc:EMVVariable ", emv_variable);
        // Both sides are upper-cased, so case does not matter, but the section is kept as written
        // in the variable, only trimmed.
        if ((match == Match::section_in_list ? list.find(section) : section.find(list)) != std::string::npos)
            known = trim(*next);
    }
    e.trace(" EMP:SECCION ", known.value_or(e.emp.seccion), " CONTINUAEMV# ", known.has_value());
    e.emp.seccion = known.value_or("NA");
}

void PostponedSettlements::load(PolicyRun& run, const std::string& rev_liq_aplaz, const Trace& trace) {
    if (!same(rev_liq_aplaz, "S")) return;
    run.log(" CARGAR_LQE_APLAZ PMC:RevLiqAplaz ", rev_liq_aplaz);
    if (rev_liq_aplaz != "S") return;

    // An employee with several matching rows enters the set once, and the "ADD" trace appears only
    // that first time.
    const auto fill = [&](std::set<std::string>& queue, std::string_view added, const sql::Statement& statement) {
        for (const std::string& empleado : run.ctx.db.texts(statement)) {
            trace(" EMPLEADO ", empleado);
            if (queue.insert(empleado).second) trace(added, empleado);
        }
    };
    const sql::Statement in_scope = "SELECT LQE.EMPLEADO FROM LQE WHERE " + run.scope.includes("LQE.EMPLEADO");
    const sql::Statement in_order = " ORDER BY LQE.EMPLEADO";

    const sql::Statement postponed = in_scope + " AND LQE.ESTADO = 'X' AND LQE.INDRELIQ = ''" + in_order;
    run.log(" FILTRADO CARGAR_LQE_APLAZ ", postponed);
    fill(qlqea_, " ADD QLQEA QLQEA:EMPLEADO ", postponed);

    // Year and month joined, such as "2024" and "06" into "202406", to match the first six
    // characters of `PER_PRO_ACUM`.
    const std::string period = run.ctx.ano_a + run.ctx.mes_m;
    // Someone who also has a row in state '2' with a blank `INDRELIQ` in the same month is left
    // out. The period is bound twice, once for the outer row and once for the subquery.
    const sql::Statement resettled =
        in_scope +
        sql::Statement{
            " AND LQE.ESTADO IN ('2', 'X') AND LQE.INDRELIQ = '1' AND SUBSTR(LQE.PER_PRO_ACUM, 1, 6) = ?"
            " AND NOT EXISTS (SELECT 1 FROM LQE AS PAID WHERE PAID.EMPLEADO = LQE.EMPLEADO"
            " AND PAID.ESTADO = '2' AND PAID.INDRELIQ = '' AND SUBSTR(PAID.PER_PRO_ACUM, 1, 6) = ?)",
            period, period} +
        in_order;
    run.log(" FILTRADO RELIQUIDACIONES EN EL MES, GLO:ANO_A ", run.ctx.ano_a, " GLO:MES_M ", run.ctx.mes_m, " FILTRO ",
            resettled);
    fill(qlqer_, " ADD QLQER QLQER:EMPLEADO ", resettled);

    run.log(" RECORDS(QLQEA) ", qlqea_.size(), " RECORDS(QLQER) ", qlqer_.size());
}

int limite_retiro(Catalog& catalog) { return whole_int(catalog.number(vsv("Pmc:limiteRetiro"))); }

// The clock is read once, so the end time and the duration in the row agree. Call it after the
// work it is meant to measure.
void log_total_time(PolicyRun& run) {
    const Time end = run.now();
    run.log(" Fin Tiempo de liquidacion TOTAL horaini$ ", run.started, " horaFIN$ ", end,
            " tiempo = ", end - run.started);
}

}  // namespace vorta
