/*
 * Works out one employee's severance as days times a daily salary times the concept's factor, and
 * then what is still owed after earlier payments. A `Case` fixes the dates, the calendar and the
 * averaging window first, and the later steps read them from it. `calculo_cesantias` runs those
 * steps in order: earlier payments, daily salary, days, amount, interest, settlement, and last the
 * `CES` row. The absences counted for the salary are used again for the days. Two spans must be
 * kept apart: the severance period starts at `f_ini`, the average's window at `window.from`.
 */
#include "policies/severance/older/sce05_rule.h"

#include "policies/common/system_variables.h"
#include "policies/severance/older/variables.h"
#include "policies/severance/older/weighted_salary.h"
#include "runtime/day_count.h"

namespace vorta::severance::older {
namespace {

constexpr int whole_units = 0;

std::optional<Calendar> calendar_or_blank(std::string letter) {
    // A blank letter stays distinct from a real calendar, so that the reader of the setting can
    // fall back on another: the payroll's for `tip_cld`, the severance's for `cld_int`.
    if (letter.empty()) return std::nullopt;
    return read_calendar(CalendarReader::older_severance, std::move(letter));
}

// `dias_ing` stays 0 for a full window, and `average_over_days` takes that as the sign to divide
// by the concept's days.
struct Window : Period {
    int dias_ing = 0;  ///< Its days, when the hire date has cut it short.
};

void trace_window(Employee& e, const Sce05Settings& settings, const Parameters& parameters, const Window& window,
                  Date fch_fin_acm, bool hired_within) {
    const Emp& emp = e.emp;
    const Date f_fin = window.to;
    e.trace(" F_FIN$ ", f_fin, " f_antiguedad ", emp.f_antiguedad, " Glo:f_cierre ", e.run.f_cierre, " Pmc:VLR_2 ",
            settings.vlr_2, Shown{parameters.variables, pmc("Pmc:UltPerCer")}, " loc:FchFinAcm ", fch_fin_acm);
    if (hired_within) e.trace(" Dias INGRESO ", window.dias_ing, " F_cierre$ ", f_fin, " F_Ini$ ", window.from);
    e.trace(" ");
    e.trace(" Antes de TomarSlrBsc F_FIN$ ", f_fin, " f_ini$ ", window.from, " f_antiguedad ", emp.f_antiguedad,
            " Glo:f_cierre ", e.run.f_cierre, " Pmc:VLR_2 ", settings.vlr_2, " CPT:Valor ", parameters.cpt.valor);
}

/// The window of the average: `vlr_2` days up to the end of the last pay period that was processed, when the concept
/// asks for it, or else to the date. For someone hired within it, it starts with the hire date, and the average
/// divides by its days.
Window average_window(Employee& e, const Sce05Settings& settings, const Parameters& parameters,
                      const Calendar& calendar) {
    const Emp& emp = e.emp;
    const auto found = settings.last_periods.find({emp.tipo_nom, emp.clase_nom});
    const Date fch_fin_acm = found == settings.last_periods.end() ? Date{} : found->second;
    const Date f_fin = date_or(fch_fin_acm, e.run.f_cierre);
    // Both ends count, hence the 1: with `vlr_2` 30 and an end on the 30th, the window starts on
    // the 1st. `calendar` has no part in this subtraction.
    const Date from = f_fin - settings.vlr_2 + 1;
    // The comparison is strict, so someone hired on the very first day of the window has a full
    // one and `dias_ing` stays 0.
    const bool hired_within = from < emp.f_antiguedad;
    const Window window = hired_within ? Window{{emp.f_antiguedad, f_fin}, calendar.days(emp.f_antiguedad, f_fin)}
                                       : Window{{from, f_fin}};
    trace_window(e, settings, parameters, window, fch_fin_acm, hired_within);
    return window;
}

/// One employee's case under SCE05: set up and gated by the policy, and only read from then on.
struct Case {
    // Members are initialised in the order in which they are declared below, and later ones need
    // earlier ones: the calendar and `f_ini` need `basis`, and the window needs the calendar.
    // Reordering the declarations would read members not yet built. `value_or` has its argument
    // evaluated in any case, so the payroll's letter is read even when `tip_cld` holds a calendar.
    Case(Employee& employee, const Sce05Settings& settings, const Parameters& parameters)
        : e{employee},
          emp{employee.emp},
          trace{employee.trace},
          f_cierre{employee.run.f_cierre},
          pmc{settings},
          parameters{parameters},
          basis{basis_of(employee, parameters, Spelling::plain)},
          calendar{settings.tip_cld.value_or(
              read_calendar(CalendarReader::older_severance, std::string{left(basis.nom.calendario, 1)}))},
          f_ini{period_start(emp, basis, parameters.pce)},
          window{average_window(employee, settings, parameters, calendar)} {}

    // References, not copies: a `Case` must not outlive the employee, settings and parameters it
    // was built from.
    Employee& e;
    const Emp& emp;
    const Trace& trace;
    // The severance days and the interest run to this date, while pay and absences run to
    // `window.to`, which is earlier when the last processed pay period ended before it.
    const Date f_cierre;
    const Sce05Settings& pmc;
    const Parameters& parameters;
    const Basis basis;
    const Calendar calendar;
    const Date f_ini;     ///< Start of the period that earns severance.
    const Window window;  ///< Of the average.
};

double variable_pay(const Case& c) { return c.e.drumo.o_salpro(c.emp, c.pmc.agrup_cpt_ba, c.window.from, c.window.to); }

std::string first_month_of_pay(const Case& c) {
    const Date from = c.pmc.pay_from_hire_date ? c.emp.f_antiguedad : c.window.from;
    return " GLO:ACUANOINI & GLO:ACUMESINI " + (c.pmc.loads_pay() ? from.ano() + from.mes() : "");
}

void time_reading_of_pay(const Case& c) {
    Employee& e = c.e;
    const Time start = e.run.now();
    e.log(" Inicia liq:CargaAcu ", c.pmc.carga_acu, " Antes    de Cargar ACU horaini$ ", e.run.started,
          Shown{c.parameters.variables, pmc("Liq:TipCargaAcu")}, " f_ini$ ", c.window.from, " EMP:F_ANTIGUEDAD ",
          c.emp.f_antiguedad);
    // The total is thrown away; `daily_salary` asks for it again, so switching the timing on does
    // not alter the formula.
    variable_pay(c);
    const Time end = e.run.now();
    e.log(" Despues liq:CargaAcu ", c.pmc.carga_acu, " Despues de Cargar ACU lochraINI$ ", start, " locHraFIN$ ", end,
          " tiempo = ", end - start);
    e.log(first_month_of_pay(c), " emp:f_antiguedad ", c.emp.f_antiguedad);
}

struct Absences {
    double w_aus;      ///< In the period that earns severance.
    double w_aus_tot;  ///< In the window of the average.
};

double absences_since(const Case& c, Date from, const char* name) {
    // One lambda serves the timed and the untimed path, so both count alike. The count ends at
    // `window.to` for either start date.
    const auto count = [&] { return c.e.drumo.o_revapeacu(c.emp, c.pmc.agrup_cpt_bh, from, c.window.to); };
    if (!c.pmc.debug_all) return count();

    Employee& e = c.e;
    const Time start = e.run.now();
    e.log("         ");
    e.log(" Antes   o_RevApeACU locHraini$ ", start, " ", c.pmc.carga_acu, first_month_of_pay(c));
    const double absent = count();
    const Time end = e.run.now();
    e.log(" Despues o_RevApeACU ", name, " ", absent, " locHraini$ ", start, " locHraFIN$ ", end,
          " tiempo = ", end - start, " ", c.pmc.carga_acu, first_month_of_pay(c));
    return absent;
}

void trace_absences_start(const Case& c) {
    const Pce& pce = c.parameters.pce;
    c.trace(" F_IniAus$ ", c.f_ini, " PCE:F_Ult_Cons ", pce.f_ult_cons, " EMP:Rel_Laboral ", c.emp.rel_laboral,
            " VSY:Rel_Ley50 ", c.e.run.vsy.rel_ley50);
    c.trace(" Antes de Ausencias F_IniAus$ ", c.f_ini, " PCE:F_Ult_Cons ", pce.f_ult_cons, " EMP:F_Antiguedad ",
            c.emp.f_antiguedad, " EMP:Fch_L50 ", c.emp.fch_l50, " CPT:Valor ", c.parameters.cpt.valor);
    c.trace("");
    c.trace(" Inicia HallarAusEnk w_Aus$ 0 F_IniAus$ ", c.f_ini, " F_FIN$ ", c.window.to, " PMC:AGRUP_CPT_BH ",
            c.pmc.agrup_cpt_bh);
}

void trace_absences_of_period(const Case& c, double w_aus) {
    c.trace(" Contin HallarAusEnk w_Aus$ ", w_aus, " F_Ini$ ", c.window.from, " F_FIN$ ", c.window.to,
            " PMC:AGRUP_CPT_BH ", c.pmc.agrup_cpt_bh);
}

void trace_absences(const Case& c, const Absences& absences) {
    c.trace("");
    c.trace(" Fin HallarAusEnk w_Aus$ ", absences.w_aus, " F_IniAus$ ", c.f_ini, " F_FIN$ ", c.window.to, " w_AusTot$ ",
            absences.w_aus_tot, " F_INI$ ", c.window.from, " F_FIN$ ", c.window.to);
}

/// `HallarAusEnk`: the absences of the period that earns severance, and those of the window of the average.
Absences hallar_aus_enk(const Case& c) {
    trace_absences_start(c);
    const double w_aus = absences_since(c, c.f_ini, "w_Aus$");
    trace_absences_of_period(c, w_aus);
    // Counted separately because the two spans start on different dates: the first count shortens
    // the days of severance, this one the divisor of the average.
    const Absences absences{w_aus, absences_since(c, c.window.from, "w_AusTot$")};
    trace_absences(c, absences);
    return absences;
}

/// Over the days since hiring when the window starts then; else over the concept's days, which the window's absences
/// shorten unless the concept says not to.
double average_over_days(const Case& c, double w_vlr, double net_days) {
    // A window cut by the hire date is divided by its own days, and absences play no part. For pay
    // of 3,600,000: with `dias_ing` 90 the day is worth 40,000. With `dias_ing` 0 and `valor` 360
    // it is worth 10,000 when `resta_aus` is off; when it is on and 10 days were absent, the
    // divisor is 350 and the result about 10,286.
    if (c.window.dias_ing > 0) return w_vlr / c.window.dias_ing;
    if (!c.pmc.resta_aus) return divide(w_vlr, c.parameters.cpt.valor, "CPT:VALOR");
    return divide(w_vlr, net_days, "CPT:VALOR - ausencias");
}

void trace_average(const Case& c, double w_vlr, const Absences& absences, double net_days, double w_prom) {
    const int dias_ing = c.window.dias_ing;
    c.trace(" Despues de Ausencias W_VLR$(ACU) ", w_vlr, " CPT:Valor ", c.parameters.cpt.valor, " w_prom$ ", w_prom,
            " w_Aus$ ", absences.w_aus, " w_AusTot$ ", absences.w_aus_tot, " Dias_Ing$ ", dias_ing,
            Shown{c.parameters.variables, pmc("Pmc:RestaAus")});
    c.trace(" W_VLR$(ACU) ", w_vlr, " Dias_Ing$ ", dias_ing, " w_prom$ ", w_prom, " DIAS ", net_days);
}

double daily_average(const Case& c, double w_vlr, const Absences& absences) {
    // Worked out even when another divisor applies, because the trace shows it in each case.
    const double net_days = c.parameters.cpt.valor - absences.w_aus_tot;
    const double w_prom = average_over_days(c, w_vlr, net_days);
    trace_average(c, w_vlr, absences, net_days, w_prom);
    return w_prom;
}

/// A day of basic salary and of variable pay, and the absences that the average heeds.
struct Salary {
    double sal_pro_cpt;
    Absences absences;
};

void trace_basic_salary(const Case& c, double sal_pro_liq) {
    c.trace("  Despues de TomarSlrBsc F_Ini$ ", c.window.from, " F_FIN$ ", c.window.to, " Sal_Pro_LIQ$ ", sal_pro_liq,
            " F_cierre$ ", c.window.to, " CPT:Valor ", c.parameters.cpt.valor);
    c.trace(" ");
}

void trace_variable_pay(const Case& c, double w_vlr) {
    c.trace(" W_VLR$ ", w_vlr, " Pmc:Agrup_CPT_BA ", c.pmc.agrup_cpt_ba, " F_Ini$ ", c.window.from, " F_FIN$ ",
            c.window.to);
}

void trace_salary(const Case& c, double sal_pro_liq, double w_prom) {
    // `W_VLR$` here is the average for a day; in the earlier rows it is the total of the window.
    c.trace(" W_VLR$ ", w_prom, " Sal_Pro_LIQ$ ", sal_pro_liq, " Sal_Pro_CPT$ ", sal_pro_liq + w_prom);
}

Salary daily_salary(const Case& c) {
    if (c.pmc.debug_all) time_reading_of_pay(c);
    // The minimum days depend on the union relation. The basic salary is weighed back from the
    // date of the run, not over the window, so a change of `vlr_2` moves only the variable part.
    const double sal_pro_liq = tomar_slr_bsc(c.e, c.basis, c.calendar, c.pmc.by_union[c.emp.rel_sindical].dias_minimos);
    trace_basic_salary(c, sal_pro_liq);
    const double w_vlr = variable_pay(c);
    trace_variable_pay(c, w_vlr);
    const Absences absences = hallar_aus_enk(c);
    const double w_prom = daily_average(c, w_vlr, absences);
    trace_salary(c, sal_pro_liq, w_prom);
    return {sal_pro_liq + w_prom, absences};
}

void trace_severance_days(const Case& c, int served, double worked, double w_aus) {
    const Emp& emp = c.emp;
    c.trace(" F_Ini$ ", c.f_ini, " PCE:F_Ult_Cons ", c.parameters.pce.f_ult_cons, " EMP:F_Antiguedad ",
            emp.f_antiguedad, " EMP:Fch_L50 ", emp.fch_l50);
    c.trace(" Dias totales antes restar ausencias ", served, " F_Ini ", c.f_ini, " F_Cierre ", c.f_cierre);
    c.trace(" Dias totales antes restar ausencias ", worked, " W_AUS$ ", w_aus, " pmc:Vlr_1 ", c.pmc.vlr_1,
            " EMP:Rel_Laboral ", emp.rel_laboral, " VSY:Rel_Ley50 ", c.e.run.vsy.rel_ley50);
}

/// The days served less the absences; under Ley 50 at most `vlr_1`.
double severance_days(const Case& c, double w_aus) {
    const int served = c.calendar.days(c.f_ini, c.f_cierre);
    const double worked = served - w_aus;
    trace_severance_days(c, served, worked, w_aus);
    // Absences come off before the cap. With `vlr_1` 360 and 365 days served, 3 days absent give
    // 362, cut to 360, so they cost nothing; 10 days absent give 355, which stands. Outside Ley 50
    // no cap applies.
    return c.basis.ley50 ? std::min<double>(worked, c.pmc.vlr_1) : worked;
}

void trace_severance(const Case& c, const Paid& paid, double dias_t_t, double sal_pro, double vlr_cst_cns) {
    c.trace(" Loc:VlrCstCns = Dias_T_T$ * Sal_Pro_CPT$ * CPT:Factor ", vlr_cst_cns, " Dias_T_T$ ", dias_t_t,
            " Sal_Pro_CPT$ ", sal_pro, " CPT:Factor ", c.parameters.cpt.factor, " CesPgdL50$ 0");
    c.trace(" RPT:Ces_Con_Ant ", paid.ces_con_ant, " CesAntL50$ ", c.basis.ley50 ? paid.ces_con_ant : 0,
            " RPT:CesPagAct ", paid.ces_pag_act, " CesPgdL50$ 0");
}

void trace_interest_start(const Case& c, const Paid& paid, Date usual) {
    if (!c.trace) return;
    c.trace(" Pmc:IntUltFec ", c.parameters.variables.text(pmc("IntUltFec")), " loc:fechaant ", paid.fechaant,
            " EMP:Fch_L50 ", c.emp.fch_l50, " Loc:FchPagInt ", usual);
}

Date start_of_interest(const Case& c, const Paid& paid) {
    // The control date serves when it lies after `f_ini`; otherwise the candidate is the day after
    // the last consolidation. Either goes to `interest_start` together with `f_ini`.
    const Date usual =
        interest_start(c.f_ini < paid.fch_ctl_int ? paid.fch_ctl_int : c.parameters.pce.f_ult_cons + 1, c.f_ini);
    trace_interest_start(c, paid, usual);
    if (!c.pmc.int_ult_fec) return usual;
    // Without a paid row it runs as usual, but not before the Ley 50 date.
    if (!paid.fechaant) return std::max(usual, c.emp.fch_l50);
    // With a last paid row of 30 June and a Ley 50 date of 1 January, 1 July is passed on; with a
    // Ley 50 date of 1 September, that date itself. On equal dates the day after the paid row is
    // taken.
    return interest_start(paid.fechaant < c.emp.fch_l50 ? c.emp.fch_l50 : paid.fechaant + 1, c.f_ini);
}

void trace_interest_months(const Case& c, Date from, const Calendar& calendar, double months) {
    if (!c.trace) return;
    c.trace(" Intereses ", months, " Glo:f_cierre ", c.f_cierre, " Loc:FchPagInt ", from, " Loc:DiaMes ",
            legal::commercial_month.only(), " Loc:IntJul 0 Loc:DiaLiq ",
            calendar.convention().actual() ? 0 : c.f_cierre.at_most_30th().day());
}

double interest_months(const Case& c, Date from) {
    const Calendar& calendar = c.pmc.cld_int ? *c.pmc.cld_int : c.calendar;
    const double months = months_of(calendar.days(from, c.f_cierre));
    trace_interest_months(c, from, calendar, months);
    return months;
}

void trace_totals(const Case& c, double dias_t_t, double w_aus, double vlr_cst_cns, const Line& line) {
    c.trace(" Dias totales ", dias_t_t, " W_AUS$ ", w_aus, " RPT:Sal_Pro ", line.sal_pro, " Loc:VlrCstCns ",
            vlr_cst_cns, " RPT:CesPagAct ", line.ces_pag_act, " RPT:Cst_Cau_Ttl ", line.cst_cau_ttl);
}

void write_ces(const Case& c, const Line& line, double w_aus, Date fch_pag_int) {
    // No row may come back; then nothing is written, yet the caller still returns the line.
    std::optional<Ces> row = cre_ces(c.e, line);
    if (!row) return;
    row->ces_pag_ant = line.ces_con_pag;
    row->dias_aus = w_aus;
    row->ces_cau = line.ces_con_cau;
    row->ces_pag_ano = line.ces_pag_act;
    row->f_ini_int = fch_pag_int;
    c.e.write_ces(c.f_cierre, *std::move(row));
}

Line calculo_cesantias(const Case& c) {
    const Paid paid = ces_paga(c.e, c.basis, c.parameters, {.decimals = whole_units});
    const Salary salary = daily_salary(c);
    const double w_aus = salary.absences.w_aus;
    const double dias_t_t = severance_days(c, w_aus);
    // Rounded before it is multiplied, so the amount follows from the salary that is listed. The
    // days go in unrounded and are rounded for the line alone.
    const double sal_pro = round_to(salary.sal_pro_cpt);
    // The factor is a per cent: 360 days at 50,000 with a factor of 8.33 give 1,499,400.
    const double vlr_cst_cns = dias_t_t * sal_pro * c.parameters.cpt.factor / 100;
    trace_severance(c, paid, dias_t_t, sal_pro, vlr_cst_cns);

    const Date fch_pag_int = start_of_interest(c, paid);
    // Worked out even when the settlement then takes 0 months, which happens when the amount is no
    // more than what has been paid. The start date goes to the `CES` row either way.
    const double prc_int = interest_months(c, fch_pag_int);
    // Whoever has drawn more than is due owes no interest on it.
    const Settlement owed =
        settle(paid, vlr_cst_cns, vlr_cst_cns > paid.ces_con_pag ? prc_int : 0, whole_units, c.f_cierre);
    const Line line = line_of(c.e, c.basis, paid,
                              {.f_ini = c.f_ini,
                               .dias_t_t = round_to(dias_t_t),
                               .dias_r = round_to(w_aus),
                               .sal_pro = sal_pro,
                               .slr_bsc_mes = c.basis.slr_bsc_mes,
                               .cst_cau_ttl = round_to(vlr_cst_cns)},
                              owed);
    trace_totals(c, dias_t_t, w_aus, vlr_cst_cns, line);
    write_ces(c, line, w_aus, fch_pag_int);
    return line;
}

}  // namespace

// Blank letters leave the "S" and "A" switches off, whereas `resta_aus` is on unless "N" is read.
// Only the first character of "liq:CargaAcu" is kept.
Sce05Settings::Sce05Settings(PolicyRun& run, const ConceptVariables& v)
    : npag{v.is(pmc("Pmc:Npag"), "S")},
      emp_sena_ley50{v.text(pmc("Pmc:EmpSenaLey50"))},
      agrup_cpt_ba{v.text(pmc("Agrup_Cpt_BA"))},
      agrup_cpt_bh{v.text(pmc("Agrup_Cpt_BH"))},
      vlr_1{v.integer(pmc("Vlr_1"))},
      vlr_2{v.integer(pmc("Vlr_2"))},
      tip_cld{calendar_or_blank(v.text(pmc("TipCld")))},
      cld_int{calendar_or_blank(v.code(pmc("CldInt")))},
      int_ult_fec{v.is(pmc("IntUltFec"), "S")},
      resta_aus{!v.is(pmc("Pmc:RestaAus"), "N")},
      by_union{v, "RS"},
      debug_all{v.integer(pmc("DebugAll")) != 0},
      carga_acu{left(run.drumo.leervsv(vsv("liq:CargaAcu")), 1)},
      pay_from_hire_date{v.is(pmc("Liq:TipCargaAcu"), "A")} {
    // Without the switch the map stays empty, and each window ends at `f_cierre`.
    if (!v.is(pmc("Pmc:UltPerCer"), "S")) return;
    // Takes a period that has a state, no period type and an end no later than `f_cierre`. A later
    // row for the same payroll type and class replaces the earlier one, so the outcome rests on
    // the order in which the rows are read.
    for (const Cpr& period : run.drumo.all<Cpr>())
        if (!period.estado.empty() && period.tipoperiodo.empty() && period.f_fin <= run.f_cierre)
            last_periods[{period.tipo_nom, period.clase_nom}] = period.f_fin;
}

Line sce05_rule(Employee& e, const Sce05Settings& settings, const Parameters& parameters) {
    return calculo_cesantias(Case{e, settings, parameters});
}

}  // namespace vorta::severance::older
