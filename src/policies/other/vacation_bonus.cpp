/*
 * Prices an employee's pending vacation periods, in days and in money, as of the closing date.
 * Settings are read from the concept's variables, and a Case joins them to one employee with that
 * employee's calendar and length of year. vacation_bonus_of then walks the period rows: a pending_
 * function decides whether a row counts, a daily salary is found for it, and pag_prima returns the
 * totals grown by it. Walked passes the previous departure and the days run from row to row, so
 * the result depends on the order in which the rows arrive.
 */
#include "policies/other/vacation_bonus.h"

#include "policies/common/routines.h"
#include "runtime/day_count.h"
#include "runtime/legal.h"

namespace vorta::other::vacation_bonus {

// The days in prim_vac are stored in hundredths and divided here, so 1500 gives 15 days. The
// letters in `shown` serve the trace rows alone; decisions use the flags and the enum read beside
// them.
Settings::Settings(PolicyRun& run, const ConceptVariables& v)
    : prs{average_salary_settings(v)},
      absences{v},
      last_year_absences{v.is(pmc("Pmc:AUPromedio"), "U")},
      dias_minimos{v.integer(pmc("Pmc:Dias_Minimos"))},
      anticipos{v.is(pmc("Pmc:Anticipos"), "S")},
      porcion{v.is(pmc("Pmc:Porcion"), "S")},
      topesaldo{v.integer(pmc("Pmc:Topesaldo"))},
      average_to_leave{v.is(pmc("Pmc:SLrPrima"), "A")},
      fixed_value{v.is(pmc("Pmc:Tipo_Sal"), "F")},
      vlr_fijo{v.number(pmc("Pmc:VlrFijo"))},
      dia_ano{v.number(pmc("Pmc:DiaAno"))},
      tp_prim{meaning(v.code(pmc("Pmc:Tp_Prim")), {{"D", BonusKind::pending_days}, {"V", BonusKind::days_a_period}},
                      BonusKind::other)},
      prim_vac{v.number(pmc("Pmc:Prim_Vac")) / 100},
      tbl_antg{v.text(pmc("Pmc:tbl_antg"))},
      dias_antg{whole(v.number(pmc("Pmc:Dias_antg")))},
      shown{v.text(pmc("Pmc:Anticipos")), v.text(pmc("Pmc:Porcion")), v.code(pmc("Pmc:Tp_Prim"))} {
    // Without "S" the map stays empty, and average_end keeps the date it chose itself.
    if (!v.is(pmc("Pmc:UltPerCer"), "S")) return;
    // Periods with a blank estado, or ending after the closing date, stay out. Dates keep the
    // order of the Cpr rows, and average_end takes the last of them, not the greatest. The key is
    // the payroll record's address, so it matches by identity with the record that a Case refers
    // to.
    for (const Cpr& period : run.drumo.all<Cpr>())
        if (!period.estado.empty() && period.f_fin <= run.f_cierre)
            closed_period_ends[run.drumo.nom({period.tipo_nom, period.clase_nom})].push_back(period.f_fin);
}

namespace {

/// Without a calendar of its own, the concept's average takes the first letter of the payroll's.
Prs with_payroll_calendar(Prs prs, const Nom& nom) {
    // Only a blank letter is replaced, so a calendar set on the concept wins over the payroll's.
    // The copy is changed, because the settings serve employees of different payrolls.
    if (prs.tipcld.letter().empty())
        prs.tipcld = read_calendar(CalendarReader::average_salary, std::string{left(nom.calendario, 1)});
    return prs;
}

}  // namespace

// The payroll record is dereferenced at once, so its lookup must succeed before a Case is built.
// Members are initialised in the order the struct declares them: `prs` needs `nom`, `calendar`
// needs `prs`, and `dia_ano` needs both `calendar` and `f_consol`. Employee, settings and type are
// held by reference and must outlive the Case.
Case::Case(Employee& employee, const Settings& settings, const Tnm& type, Standing standing)
    : e{employee},
      pmc{settings},
      tnm{type},
      nom{*e.drumo.nom(e.emp)},
      active{standing == Standing::active},
      f_consol{e.run.f_cierre},
      prs{with_payroll_calendar(pmc.prs, nom)},
      // As stored, "C" alone counts months of 30: a lower-case "c" or an "X" counts calendar days here, and months of
      // 30 in the average salary.
      calendar{read_calendar(CalendarReader::vacation_bonus, prs.tipcld.letter())},
      dia_ano{positive_or(pmc.dia_ano, calendar.days_of_year(f_consol))} {
    // A concept that gives no positive length for the average's window gets a year of this
    // employee's calendar. It has to wait for the calendar, which itself comes from `prs`.
    if (prs.diaslrprm <= 0) prs.diaslrprm = calendar.year_days(f_consol);
}

namespace {

int days_since(const Case& c, Date from) { return c.calendar.days(from, c.f_consol); }

// Relies on the constructor having replaced a window length of 0 or less.
Date average_start(const Case& c, Date end) { return c.calendar.back(end, c.prs.diaslrprm); }

// The two figures can differ: under "Pmc:AUPromedio" "U", diasause holds the last year's absences
// while `days` was shortened by whichever count "Pmc:APlicaAu" chose.
struct Service {
    double days = 0;      ///< Less the absences taken off.
    double diasause = 0;  ///< The absences that the average is told of.
};

void trace_service(const Case& c, int days, double in_window, double subtracted) {
    c.e.trace(" Dias de Ausencia Total ", in_window, " Dias de Ausencia Para Restar ", subtracted);
    c.e.trace(" Dias Totales   ", days - subtracted, " restando ausencias   ", subtracted);
}

// One count is chosen and the two are never added. With 12 days in last_year and 20 in in_window,
// the result is 12, 20 or 0 according to aplica_au.
double absences_taken_off(const Case& c, double last_year, double in_window) {
    switch (c.pmc.absences.aplica_au) {
        case AbsenceCount::last_year: return last_year;
        case AbsenceCount::total: return in_window;
        case AbsenceCount::none: break;
    }
    return 0;
}

// Service runs from the seniority date to the consolidation date, less the chosen absences: 400
// days with 10 taken off leave 390, which the caller holds against the least service.
Service days_of_service(const Case& c) {
    const Settings& pmc = c.pmc;
    const Date hired = c.e.emp.f_antiguedad;
    const int days = days_since(c, hired);
    c.e.trace(" Dias Totales   ", days, " ENTRE ", c.f_consol, " EL ", hired);

    double in_window = 0, last_year = 0;
    // When absences are not counted both figures stay 0, so nothing is taken off whatever
    // aplica_au says.
    if (pmc.absences.counted) {
        // The window is the average's own, cut at the seniority date so that no absence from
        // before it is counted.
        const Date from = std::max(average_start(c, c.f_consol), hired);
        in_window = pmc.absences.days(c.e, {from, c.f_consol});
        last_year = c.e.drumo.o_revape(c.e.emp, from, c.f_consol, pmc.absences.agrup_cpt_au);
        c.e.trace(" Dias de Ausencia Ultimo Ano ", last_year, " Dias de Ausencia Total ", in_window);
    }
    const double subtracted = absences_taken_off(c, last_year, in_window);
    trace_service(c, days, in_window, subtracted);
    return {days - subtracted, pmc.last_year_absences ? last_year : subtracted};
}

/// What the walk over the periods carries from one to the next.
struct Walked {
    Date fecha_s;    ///< Planned departure of the period before.
    // Starts at 0 and is set only by pending_not_yet_due; a value above 0 is what makes a period
    // count in proportion.
    int dias_p = 0;  ///< Days run of the last period not yet due.
};

/// A period's pending days, if it counts, and what the walk carries on.
struct Pending {
    // Empty skips the period, while 0 still lets it be priced, as a fixed value on a period not
    // yet due needs.
    std::optional<double> sld_vac;
    Walked walked;
};

void trace_pending(const Case& c, const Vac& vac, double sld_vac) {
    c.e.trace(" ANO ", vac.ano, " SldVac$ ", sld_vac, " vac:dias_p ", vac.dias_p, " vac:dias_t ", vac.dias_t,
              label("Pmc:Topesaldo"), c.pmc.topesaldo);
}

// The limit itself does not qualify: with 15 days due, 10 taken and a limit of 5, the balance of 5
// is dropped, while 9 taken leave 6 and the period counts. The balance is traced in both cases.
std::optional<double> pending_above_limit(const Case& c, const Vac& vac) {
    vac.flaws.judge("DIAS_P");
    vac.flaws.judge("DIAS_T");
    const double sld_vac = vac.dias_p - vac.taken_days();
    trace_pending(c, vac, sld_vac);
    return sld_vac > c.pmc.topesaldo ? std::optional{sld_vac} : std::nullopt;
}

Pending pending_due(const Case& c, const Vac& vac, Walked walked) {
    // Set before the test on the year, so that a period that does not count still moves the
    // starting point of the next.
    walked.fecha_s = vac.f_sal_p;
    c.e.trace(" ANO ", vac.ano, " loc:fecha_s ", walked.fecha_s, " VAC:F_Sal_p ", vac.f_sal_p, " EMP:F_Antiguedad ",
              c.e.emp.f_antiguedad);
    // Only the years are compared: a departure planned for March of the hire year passes even if
    // the hire was in November.
    if (vac.f_sal_p.year() < c.e.emp.f_antiguedad.year()) return {std::nullopt, walked};
    return {pending_above_limit(c, vac), walked};
}

void trace_days_run(const Case& c, const Vac& vac, Date since, const Walked& walked) {
    const Settings& pmc = c.pmc;
    c.e.trace(" ANO ", vac.ano, " Dias restantes loc:dias_p ", walked.dias_p, " Dias de Tope minimo ", pmc.dias_minimos,
              label("Pmc:TipCld"), c.prs.tipcld.letter(), " loc:f_consol ", c.f_consol, " loc:fecha_s ", since);
    c.e.trace(" loc:fecha_s ", walked.fecha_s, " Dias restantes ", walked.dias_p, " Dias de Tope minimo ",
              pmc.dias_minimos, label("Pmc:TipCld"), c.prs.tipcld.letter());
}

// Such a period counts only under "Pmc:Porcion", and only once enough days have run since the
// departure before it. Without that setting, what the walk carries is handed back unchanged.
Pending pending_not_yet_due(const Case& c, const Vac& vac, Walked walked) {
    const Settings& pmc = c.pmc;
    c.e.trace(label("Pmc:Porcion"), pmc.shown.porcion, " VAC:f_sal_p ", vac.f_sal_p, " loc:f_consol ", c.f_consol);
    if (!pmc.porcion) return {std::nullopt, walked};
    c.e.trace(" Despues Fecha de salida programada ", vac.f_sal_p, " Fecha de Consolidacion ", c.f_consol,
              " fecha de salida anterior ", walked.fecha_s);
    // Must be taken before `walked` is overwritten below, which puts this period's own departure
    // in place of the previous one.
    const Date since = std::max(walked.fecha_s, c.e.emp.f_antiguedad);
    walked = {vac.f_sal_p, days_since(c, since)};
    trace_days_run(c, vac, since, walked);
    // Exactly the minimum is enough. A period turned down here still hands on its departure and
    // its days.
    if (walked.dias_p < pmc.dias_minimos) return {std::nullopt, walked};
    if (!pmc.fixed_value) return {pending_above_limit(c, vac), walked};
    // The fixed value is spread over its days, and counts them in proportion.
    vac.flaws.judge("DIAS_P");
    trace_pending(c, vac, 0);
    // No whole days are pending, so the balance is 0 and pag_prima adds the proportional days
    // itself.
    return {0, walked};
}

/// A day of the period's salary, and the monthly salary that the line shows, when there is one.
struct DailyValue {
    double prom_dia = 0;
    // Left empty when no salary was found, so that the total keeps the salary of an earlier
    // period.
    std::optional<double> slr_bse_liq;
};

DailyValue fixed_daily_value(const Case& c, const Vac& vac) {
    const double vlr_fijo = c.pmc.vlr_fijo;
    // A fixed value of 300000 over a period of 15 days gives 20000 a day. A period of 0 days gives
    // 0 instead of a division by zero.
    const double prom_dia = vac.dias_p != 0 ? vlr_fijo / vac.dias_p : 0;
    c.e.trace(label("Pmc:VlrFijo"), vlr_fijo, " loc:PromDia ", prom_dia);
    return {prom_dia, vlr_fijo};
}

void trace_average_window(const Case& c, Date end) {
    // The start is worked out for the trace alone, so the calendar work is skipped when tracing is
    // off.
    if (!c.e.trace) return;
    const Date start = average_start(c, end);
    if (c.pmc.average_to_leave)
        c.e.trace(" Fecha Ini para prima por año ", start, " Fecha Fin para prima por año ", end);
    c.e.trace(" Fecha Ini ", start, " Fecha Fin ", end);
    if (start < c.e.emp.f_antiguedad) c.e.trace(" Fecha por Antiguedad ", c.e.emp.f_antiguedad, " Fecha Fin ", end);
}

Date average_end(const Case& c, const Vac& vac) {
    const Date end = c.pmc.average_to_leave ? vac.f_sal_p : c.f_consol;
    trace_average_window(c, end);
    Date fch_fin_acm = end;
    // A closed period's date replaces either choice above. An entry is created only together with
    // its first date, so back() always has an element.
    if (const auto closed = c.pmc.closed_period_ends.find(&c.nom); closed != c.pmc.closed_period_ends.end()) {
        fch_fin_acm = closed->second.back();
        if (c.e.trace)
            for (const Date f_fin : closed->second)
                c.e.trace(" Fecha final de acumulado despues del ultimo perioso ", f_fin.number());
    }
    c.e.trace(" Fecha para Acumulados ", fch_fin_acm, " Fecha Consolidacion   ", end);
    return fch_fin_acm;
}

/// The period's daily salary; 0, with an error row, when an active employee has none.
DailyValue promedio_prima(const Case& c, const Vac& vac, const Service& service) {
    Employee& e = c.e;
    // A copy for this period, since the Case's own parameters are read again for the next one.
    Prs prs = c.prs;
    prs.diasause = service.diasause;
    prs.f_fin = average_end(c, vac);
    const double basic = e.o_promsal({.tipo_sal = "B", .f_fin = prs.f_fin, .tipcld = prs.tipcld}).value;
    // The basic salary is tested first, so an active employee with neither salary gets this error
    // row and not the second. The period is then priced at 0 a day. Someone not active goes on
    // without an error row.
    if (basic <= 0 && c.active) {
        report_no_basic_salary(e);
        return {};
    }
    e.trace(" Basico ", basic);

    const double prom_mes = e.o_promsal(prs).value;
    if (prom_mes <= 0 && c.active) {
        report_no_average_salary(e);
        return {};
    }
    const double prom_dia = daily(prom_mes, c.tnm);
    e.trace(" Promedio ", prom_mes);
    e.trace(" Promedio Dia loc:PromDia ", prom_dia);
    e.trace(" ");
    return {prom_dia, prom_mes};
}

// Takes the totals by value, so the caller's stay as they were. Rounding at each step shows in the
// sum: two periods worth 100.4 give 200, where their exact sum of 200.8 would round to 201.
VacationBonus plus(VacationBonus bonus, double days, double value) {
    bonus.dia_prm_emp += days;
    bonus.vlr_prm_emp += value;
    return bonus;
}

/// The seniority table's kind of value.
enum class TablePrice {
    other,              ///< It adds nothing.
    days,               ///< "D": days of salary, in proportion to the days run under "Pmc:Porcion".
    amount,             ///< "V"
    share_of_a_period,  ///< "P": a percentage of a pay period's salary.
};

// Trailing blanks and lower case are evened out first, so "d " reads as days.
TablePrice price_of(const Tag& tag) {
    return meaning(upper(trim_right(tag.tp_prim)),
                   {{"D", TablePrice::days}, {"V", TablePrice::amount}, {"P", TablePrice::share_of_a_period}},
                   TablePrice::other);
}

void trace_table_price(const Case& c, const Tag& tag, const VacationBonus& bonus, bool in_proportion) {
    c.e.trace(" FIN ctl_prim TAG:Tp_Prim ", tag.tp_prim, " TAG:Var_AntG_01 ", tag.var_antg_01, " Dias Ano DiaAno$ ",
              c.dia_ano, "  RPT:Dia_Prm_Emp ", bonus.dia_prm_emp, " por# ", in_proportion);
}

/// What the seniority class gives for the period.
VacationBonus ctl_prim(const Case& c, const Vac& vac, double sld_vac, double prom_dia, int dias_p,
                       const VacationBonus& bonus) {
    c.e.trace(" INI ctl_prim SldVac$ ", sld_vac, " loc:PromDia ", prom_dia, " Dias Ano DiaAno$ ", c.dia_ano,
              "  loc:dias_p ", dias_p);
    const Tag* tag = c.e.drumo.o_tbantg(c.pmc.tbl_antg, vac.f_sal_p, c.e.emp.f_antiguedad, c.pmc.dias_antg);
    // With no class for this seniority the period adds nothing and the totals come back unchanged.
    if (!tag) return bonus;
    const TablePrice price = price_of(*tag);
    // A period already due has no days run and earns the table's days whole. An amount or a
    // percentage is not reduced.
    const bool in_proportion = price == TablePrice::days && c.pmc.porcion && dias_p > 0;
    VacationBonus priced = bonus;
    switch (price) {
        case TablePrice::days: {
            // 15 days in the table with 180 run of a year of 360 give 7.5 days.
            const double days = in_proportion ? tag->var_antg_01 * dias_p / c.dia_ano : tag->var_antg_01;
            priced = plus(bonus, days, days * prom_dia);
            break;
        }
        case TablePrice::amount: priced = plus(bonus, sld_vac, tag->var_antg_01); break;
        case TablePrice::share_of_a_period:
            // 50 in the table, at 20000 a day and a pay period of 15 days, gives 0.5 * 20000 * 15
            // = 150000. The pending days are added to the day total but do not change the value.
            priced = plus(bonus, sld_vac, tag->var_antg_01 / 100 * prom_dia * c.tnm.dias_p);
            break;
        case TablePrice::other: break;
    }
    trace_table_price(c, *tag, priced, in_proportion);
    return priced;
}

void trace_period_bonus(const Case& c, double sld_vac, double proportional, const VacationBonus& bonus, double prom_dia,
                        int dias_p) {
    const Settings& pmc = c.pmc;
    c.e.trace(" FIN pag_prima Pmc:Tp_Prim ", pmc.shown.tp_prim, " SldVac$ ", sld_vac, " DiasP$ ", proportional,
              " RPT:Dia_Prm_Emp ", bonus.dia_prm_emp, " loc:PromDia ", prom_dia, " loc:dias_p ", dias_p,
              label("Pmc:tbl_antg"), pmc.tbl_antg, label("Pmc:Tipo_Sal"), c.prs.tipo_sal.letter(),
              label("Pmc:Prim_Vac"), pmc.prim_vac);
    c.e.trace(" ");
}

/// Adds what the period earns, by the bonus kind.
VacationBonus pag_prima(const Case& c, const Vac& vac, double sld_vac, double prom_dia, int dias_p,
                        const VacationBonus& bonus) {
    const Settings& pmc = c.pmc;
    // A period of 15 days with 180 run of 360 gives 7.5. Only the fixed value below uses it, and
    // it is 0 for a period met before any days have run.
    const double proportional = pmc.porcion ? vac.dias_p * dias_p / c.dia_ano : 0;
    VacationBonus earned = bonus;
    // The order is the precedence: the kinds "D" and "V" win over a fixed value, and that over the
    // seniority table; with none of them the period earns nothing. Under "V" days and value part
    // ways: 6 pending days, 15 bonus days and 20000 a day add 6 days and 300000.
    if (pmc.tp_prim == BonusKind::pending_days)
        earned = plus(bonus, sld_vac, sld_vac * prom_dia);
    else if (pmc.tp_prim == BonusKind::days_a_period)
        earned = plus(bonus, sld_vac, pmc.prim_vac * prom_dia);
    else if (pmc.fixed_value)
        earned = plus(bonus, sld_vac + proportional, (sld_vac + proportional) * prom_dia);
    else if (!pmc.tbl_antg.empty())
        earned = ctl_prim(c, vac, sld_vac, prom_dia, dias_p, bonus);
    trace_period_bonus(c, sld_vac, proportional, earned, prom_dia, dias_p);
    return earned;
}

void trace_walk(const Case& c) {
    const Settings& pmc = c.pmc;
    c.e.trace(" En DiaVacR Pmc:Tp_Prim ", pmc.shown.tp_prim, label("Pmc:Prim_Vac"), pmc.prim_vac, label("Pmc:DiaAno"),
              pmc.dia_ano, label("Pmc:TipCld"), c.prs.tipcld.letter());
    c.e.trace("DiaAno$ ", c.dia_ano, label("Pmc:Porcion"), pmc.shown.porcion, " loc:f_consol ", c.f_consol,
              label("Pmc:Anticipos"), pmc.shown.anticipos);
}

}  // namespace

VacationBonus vacation_bonus_of(const Case& c) {
    const Settings& pmc = c.pmc;
    c.e.trace(" Tipo Salario (Pmc:Tipo_Sal) ", c.prs.tipo_sal.letter(), " Tipo de Calendario (Pmc:TipCld) ",
              c.prs.tipcld.letter(), label("Pmc:VlrFijo"), pmc.vlr_fijo);
    const Service service = days_of_service(c);
    // Exactly the least service is enough. The test comes before the walk, so no period is traced
    // or priced for anyone below it.
    if (service.days < pmc.dias_minimos) return {};

    trace_walk(c);
    VacationBonus bonus;
    Walked walked;
    for (const Vac& vac : c.e.rows(vacations_judged_by_reader)) {
        // Every period is placed by its planned departure.
        vac.planned_departure();
        // Only the year counts, so a departure later in the consolidation year goes on to the next
        // test. A period skipped here leaves no mark on what the walk carries.
        if (!pmc.anticipos && vac.f_sal_p.year() > c.f_consol.year()) continue;
        // A departure planned for the consolidation date itself is already due.
        const Pending pending =
            vac.f_sal_p > c.f_consol ? pending_not_yet_due(c, vac, walked) : pending_due(c, vac, walked);
        // Stored before the period can be skipped, because the next one counts from this departure
        // in either case.
        walked = pending.walked;
        if (!pending.sld_vac) continue;
        // A fixed value needs no average, so employees priced that way get no error row for lack
        // of a salary.
        const DailyValue daily_value = pmc.fixed_value ? fixed_daily_value(c, vac) : promedio_prima(c, vac, service);
        if (daily_value.slr_bse_liq) bonus.slr_bse_liq = *daily_value.slr_bse_liq;
        bonus = pag_prima(c, vac, *pending.sld_vac, daily_value.prom_dia, walked.dias_p, bonus);
        c.e.trace(" Dias Pendientes SldVac$ ", *pending.sld_vac, " Dias prima ", bonus.dia_prm_emp,
                  " Valor de la Prima RPT:Vlr_Prm_Emp ", bonus.vlr_prm_emp);
    }
    return bonus;
}

}  // namespace vorta::other::vacation_bonus
