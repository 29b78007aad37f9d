// The older half-yearly bonus. Its day counts and its letters are close to SPRGN's, and differ on purpose.

#include "policies/bonus/bonus.h"
#include "policies/bonus/line.h"
#include "runtime/day_count.h"
#include "runtime/number.h"

namespace vorta::bonus::half_yearly {
namespace {

// Who is consolidated.

void trace_previous(const Case& c, bool found, const StoredRow& previous) {
    if (found) c.e.trace("FILTRO ECS ", c.e.last_statement());
    c.e.trace(" VlrSalActAnt$ ", previous.vlrsldact, " PrdSalActAnt$ ", previous.prdsldact);
}

/// Last month's last row, or a blank one.
StoredRow buscar_ecs_ant(const Case& c) {
    // The query runs for the month before the consolidation date. An employee with no row there
    // gets a blank one, so callers read a balance of 0 and never handle a missing row.
    const std::vector<StoredRow> rows = c.e.balances<StoredRow>(c.e.run.concepto, month_before(c.loc.f_consol));
    StoredRow previous = rows.empty() ? StoredRow{} : rows.back();
    // Only the balance starts again; the days of the row stay as stored. With "S", a June balance
    // of 500 reads as 0 in a July run. This also reaches admit_leaver and carry_balance, which
    // take a 0 here as nothing left to carry.
    if (c.pmc.row.ano_fiscal == FiscalYear::half_year && opens_half_year(c.loc.f_consol)) previous.vlrsldact = 0;
    trace_previous(c, !rows.empty(), previous);
    return previous;
}

/// Sets the standing of someone who leaves in this month or later. False for someone who is left out.
bool admit_leaver(Case& c) {
    using enum Retirados;
    const Retirados letter = c.pmc.leavers.retirados;
    const Emp& emp = c.e.emp;
    c.e.trace(" ATENCION Empleado Retirado ", emp.empleado, named("Pmc:Retirados"), c.pmc.leavers.shown.retirados,
              " EMP:F_Retiro ", emp.f_retiro);
    // Under any letter not listed here the leaver gets no row at all, whatever balance last month
    // held.
    if (!among(letter, {against_settlement_not_negative, settled_in_year, settled_in_month, against_settlement,
                        against_accumulated, against_month_or_accumulated, cleared_to_leaving, emptied}))
        return false;
    // Returning before the standing is set keeps this person as an active employee through the
    // whole calculation, since the leaving lies after the consolidation date.
    if (among(letter, {against_settlement_not_negative, settled_in_year}) && emp.f_retiro > c.loc.f_consol) return true;
    c.standing = {.retirado = Retirado::terminated, .inretiro = true};
    // A leaving in a later month is admitted only if there is a previous balance to close.
    return c.left_this_month() || buscar_ecs_ant(c).vlrsldact != 0;
}

// Expects consolidar_empleado to have diverted those who left in an earlier month. It sets the
// standing that later decides between active_value and leaver_value, so it must run before
// liquida.
bool admit(Case& c) {
    const Emp& emp = c.e.emp;
    if (!emp.estado.empty()) {
        if (!admit_leaver(c)) return false;
    } else if (emp.f_jubilado) {
        if (!admits_pensioner(emp, c.pmc.leavers, c.loc.f_consol)) return false;
        c.standing.retirado = Retirado::pensioned;
    }
    c.e.trace(" DESPUES DE VER RETIRADO Para el Empleado ", emp.empleado, " retirado# ", c.standing.number());
    // Seniority that starts on the consolidation date itself still counts; one day later leaves
    // the employee out.
    return emp.f_antiguedad <= c.loc.f_consol;
}

// Stops with BadData at the first missing payroll definition. The payroll type is tested for null
// before its days are read, and a period of 0 days or fewer is refused too.
void require_payroll(Employee& e) {
    if (!e.drumo.cnm(e.emp)) throw BadData{"Clase de nomina no definida"};
    const Tnm* tnm = e.drumo.tnm(e.emp);
    if (!tnm) throw BadData{"tipo de nomina no definida"};
    if (!e.drumo.nom(e.emp)) throw BadData{"Nomina no definida"};
    if (tnm->dias_p.stored() <= 0) throw BadData{"tipo de nomina sin # de dias del periodo"};
}

// The bonus accrued.

Date up_to_leaving(const Case& c, Date date) { return c.standing.inretiro ? std::min(date, c.e.emp.f_retiro) : date; }

// Gives the last day of the averaged pay and the divisor of the average. Without a start date for
// that pay, the divisor stays as the concept states it.
Window average_window(const Case& c, int sumdiafebrero) {
    const DaySettings& pmc = c.pmc.days;
    Window window{up_to_leaving(c, c.loc.f_finacu), c.pmc.salary.prs.diaslrprm};
    if (!pmc.f_ini_acu) return window;

    // "Pmc:MnjFebrero" reaches only this count: the bonus days always complete February.
    const int dias_febrero = pmc.no_febrero ? 0 : sumdiafebrero;
    const DayCount half_year = c.loc.tip_cld_prom.average_uncapped();
    const int dia_sem = half_year.days(pmc.f_ini_acu, window.f_finacu) + half_year.on_months_of_30(dias_febrero);
    // The count can shorten the divisor but never lengthen it: with 180 stated, 120 counted days
    // give 120, while 184 leave 180. A count of 0 or less is ignored, so it never becomes the
    // divisor.
    if (dia_sem > 0) window.diaslrprm = std::min(window.diaslrprm, dia_sem);
    c.e.trace(" Dias del Semestre ", dia_sem, named("Pmc:DiaSlrPrm"), window.diaslrprm, " LOC:F_FINACU ",
              window.f_finacu);
    return window;
}

Date last_day(const Case& c) {
    const Emp& emp = c.e.emp;
    const Date end = up_to_leaving(c, c.loc.tip_cld.ends_on_last_day() ? end_of_pay_period(c) : c.loc.f_consol);
    // Someone leaving after the consolidation date under "P" was admitted as active, so
    // up_to_leaving does not cut the period. The pay period may end after that leaving, and this
    // second cut covers that case.
    const bool by_letter =
        emp.estado == "R" && emp.f_retiro && c.pmc.leavers.retirados == Retirados::against_settlement_not_negative;
    return by_letter ? std::min(end, emp.f_retiro) : end;
}

/// "Pmc:SalFijo": a fixed bonus for the whole half-year, if there is one.
std::optional<double> fixed_base(const Case& c) {
    const double sal_fijo = c.pmc.salary.sal_fijo;
    return sal_fijo > 0 ? std::optional{sal_fijo} : std::nullopt;
}

// Two separate tests, both passed by an exact match. With a minimum of 15, an employee with 14
// days of service fails the first; one with 40 days of service but 10 bonus days after absences
// fails the second.
bool reaches_minimum(const Case& c, const Accrual& a) {
    const double minimum = c.pmc.days.dias_minimos;
    Employee& e = c.e;
    // Service is measured up to the closing date of the run, not to the consolidation date used
    // elsewhere.
    const int dias_ant = c.loc.tip_cld.service().days(e.emp.f_antiguedad, e.run.f_cierre);
    e.trace(" Dias Antiguedad ", dias_ant);
    if (dias_ant < minimum) {
        e.log(" Empleado ", e.emp.empleado, " LOC:DIASANT ", dias_ant, " Menores que", named("Pmc:Dias_Minimos"),
              minimum);
        return false;
    }
    if (a.dias_prima >= minimum) return true;
    e.log(" Empleado ", e.emp.empleado, " Dias_Prima$ ", a.dias_prima, " Menores que", named("Pmc:Dias_Minimos"),
          minimum);
    e.log(" Dias de Prima ", a.dias_prima, named("Pmc:TipCld"), c.loc.tip_cld.letter(), " del ", a.period.f_prim,
          " al ", a.period.fch_fnl);
    return false;
}

// The steps depend on each other: the window fixes the period, the period's start fixes the
// absences, and the salary base needs both window and absences. An empty result makes
// consolidar_empleado write no row.
std::optional<Accrual> liquida(const Case& c) {
    if (c.pmc.gates.npag) {
        c.e.trace(" Concepto no Liquidado  por", named("Pmc:Npag"), "S");
        return std::nullopt;
    }

    // The qualifier is needed because the local variable of the same name already hides the
    // function inside its own initializer.
    const int sumdiafebrero = bonus::sumdiafebrero(c);
    const Window window = average_window(c, sumdiafebrero);
    Accrual a{.period = since_hiring(c, period_start(c, c.pmc.days.f_ul_pag, window), last_day(c))};
    a.dia_aus = absences(c, a.period.f_prim);
    const double slr_bsc_mes = require_basic(c, monthly_basic(c));
    a.salary = salary_base(c, slr_bsc_mes, fixed_base(c), window, a.dia_aus);
    // Absences longer than the period give 0 days, not a negative count: 10 days less 12 absences
    // is 0.
    a.dias_prima = not_below_zero(count_days(c, a.period, sumdiafebrero) - a.dia_aus);
    if (!reaches_minimum(c, a)) return std::nullopt;

    a = valor_prima(c, a);
    // For anyone not active the printed value becomes 0, and appropriate later receives that 0.
    // Under "I" it also becomes the balance in consolidated_value.
    a.valor = c.standing.active() ? round_to(a.valor) : 0;
    return a;
}

// Payments and the row.

/// With "Pmc:BsqAnticipos", all that the period has paid takes the place of the month's payments.
Paid pagosmes(const Case& c, Date f_prim) {
    const PaymentSettings& pmc = c.pmc.payments;
    const Paid month = bonus_paid(c, {date_or(pmc.f_ini_pag, c.loc.f_inimes), c.loc.f_consol});
    c.e.trace(" Valores Pagados mes VlrPagAct$  ", month.valor, " diasPagAct$ ", month.dias);
    if (!pmc.bsq_anticipos) return month;
    const Paid advance = bonus_paid(c, {f_prim, c.loc.f_consol});
    c.e.trace(" Valores VlraNTICIPO$ ", advance.valor, " DiaANTICIPO$ ", advance.dias);
    // The wider search replaces the month's figures instead of adding to them. An advance of 300
    // with no days, in a month that shows 5 days, gives 300 and 5 days; an advance of 0 leaves the
    // month's figures alone.
    return advance.valor > 0 ? Paid{advance.valor, positive_or(advance.dias, month.dias)} : month;
}

Figures leaver_value(const Case& c, Figures f) {
    const Retirados letter = c.pmc.leavers.retirados;
    // The balance is net of what the month paid and stops at 0: 800 less 300 leaves 500, and 800
    // less 1000 leaves 0.
    f.vlr_cons = letter == Retirados::emptied ? 0 : not_below_zero(f.vlr_cons - f.vlr_pag_act);
    if (letter != Retirados::cleared_to_leaving) return f;
    // Cleared before kept_days is called, because that call receives these figures.
    f.dias_pag_act = 0;
    f.dias_p = kept_days(c, f).value_or(0);
    return f;
}

Figures active_value(const Case& c, Figures f) {
    using enum Retirados;
    const Retirados letter = c.pmc.leavers.retirados;
    // Without a payment in the month, no letter changes an active employee's balance.
    if (f.vlr_pag_act <= 0) return f;
    if (letter == emptied) f.vlr_cons = 0;
    // This difference is not held at 0: a balance of 400 with 500 paid becomes -100.
    if (letter == against_settlement && c.pmc.payments.mes_pago == 12) f.vlr_cons -= f.vlr_pag_act;
    if (!among(letter, {cleared, cleared_to_leaving, settled_in_month})) return f;

    // With May or November as the month of payment, the bonus is netted off and the days stay; in
    // other months the balance is emptied below.
    if (c.pmc.payments.paid_in({5, 11})) {
        f.vlr_cons = not_below_zero(f.vlr_cons - f.vlr_pag_act);
        return f;
    }
    // Both are zeroed before kept_days sees the figures. If it returns no value, the bonus days
    // are cleared as well.
    f.vlr_cons = f.dias_pag_act = 0;
    if (const std::optional<double> kept = kept_days(c, f))
        f.dias_p = *kept;
    else
        f.dias_p = f.dias_prima = 0;
    return f;
}

Figures consolidated_value(const Case& c, const Accrual& a) {
    Figures f = Figures::of(a);
    f.vlr_pag_mes_lqd = c.pmc.payments.ver_emr ? ver_emr(c) : 0;
    note_earlier_settlement(c.e, c.e.run.concepto, c.pmc.payments.agr_cpt_retiro, c.pmc.payments.ver_emr);
    // A settlement of an earlier period of employment takes precedence: once one is found, the
    // month's payments are not searched.
    if (f.vlr_pag_mes_lqd <= 0) {
        const Paid paid = pagosmes(c, a.period.f_prim);
        f.vlr_pag_act = paid.valor;
        f.dias_pag_act = paid.dias;
    }
    f = c.standing.active() ? active_value(c, f) : leaver_value(c, f);
    // Runs after the leaver letters on purpose, so the accrued value replaces whatever they left
    // in the balance.
    if (c.pmc.row.tp_apropiacion == Appropriation::accrued_value) f.vlr_cons = a.valor;
    c.e.trace(" DESPUES VALOR CONSOLIDADO  vlr_cons$ ", f.vlr_cons, " RPT:Vlr_Sld_Emp ", a.valor);
    return f;
}

// The first source that applies wins: the year's payments by grouping, then the month's payments
// under "C" or "A", then the closing balance of the last half-year, and otherwise 0.
double accumulated_payments(const Case& c, double vlr_pag_act) {
    const PaymentSettings& pmc = c.pmc.payments;
    if (!pmc.agr_pag_prm.empty()) {
        const Date from = date_or(pmc.fch_ini_pag, {c.loc.f_consol.year(), 1, 1});
        const double paid = c.e.drumo.o_salpro(c.e.emp, pmc.agr_pag_prm, from, c.loc.f_consol);
        c.e.trace(" Valores Pagados Ano ", paid, " del Fecha Ini ", from, " Fecha Fin ", c.loc.f_consol);
        return paid;
    }
    if (c.pmc.row.appropriates({Appropriation::printed_value, Appropriation::month_payments_accumulated}))
        return vlr_pag_act;
    return c.pmc.row.tp_inf_cnsl ? buscarecsconperant(c, c.loc.f_consol.month()) : 0;
}

// The early payment is reviewed first because it can change the balance from which the
// appropriation is worked out. The previous balance must already be in the figures.
Figures appropriate(const Case& c, double printed, Figures f) {
    if (heeds_early_payment(c.pmc)) {
        // With November as the month of payment, leavers are reviewed like active employees. In
        // other months a terminated employee's balance goes to 0 before the appropriation is
        // computed.
        if (c.standing.active() || c.pmc.payments.mes_pago == 11)
            f = revpagmes(c, printed, f);
        else if (c.standing.terminated())
            f.vlr_cons = 0;
    }
    f.apropiacion = appropriation(c, printed, f);
    if (c.pmc.row.apropia_posit) f.apropiacion = not_below_zero(f.apropiacion);
    f.vlr_pag_acu = accumulated_payments(c, f.vlr_pag_act);
    return f;
}

// Runs after appropriate, because several letters replace or adjust the appropriation computed
// there. The balance closes at 0 under every letter.
Figures settle_leaver(const Case& c, Figures f) {
    using enum Retirados;
    const Retirados letter = c.pmc.leavers.retirados;
    f.vlr_cons = 0;
    if (among(letter, {settled_in_year, settled_in_month, cleared_to_leaving})) {
        f = with_settlement_paid(f, false);
        if (letter != cleared_to_leaving) f.vlr_pag_acu = f.vlr_pag_act;
    } else if (letter == against_settlement) {
        f = f.closed_against(positive_or(buscarliqdef(c), f.vlr_sal_act_ant));
    } else if (letter == against_accumulated) {
        f = f.closed_against(f.vlr_pag_acu);
    } else if (letter == against_month_or_accumulated) {
        // The month's payments win if there are any: 200 in the month and 900 accumulated close
        // against 200; with 0 in the month, against 900.
        f = f.closed_against(positive_or(f.vlr_pag_act, f.vlr_pag_acu));
    } else if (letter == against_settlement_not_negative) {
        const double settled = c.left_this_month() ? buscarliqdef(c) : 0;
        // Takes the settlement as found, even 0, before the previous balance stands in for it in
        // the next step.
        if (c.pmc.row.pagos_acu) f.vlr_pag_acu = settled;
        f = f.closed_against(positive_or(settled, f.vlr_sal_act_ant));
        f.apropiacion = not_below_zero(f.apropiacion);
    } else if (letter != emptied) {
        // Terminated employees with the remaining letters were already turned away by
        // admit_leaver, so this serves other standings, such as a pensioner's.
        f.apropiacion = 0;
    }
    return f;
}

/// A leaver's row, and a re-hire's, follows the ledger of leavers.
void write_row(const Case& c, const Figures& f, const Accrual& a, double vlrcontt) {
    Employee& e = c.e;
    const std::string& found_later =
        c.pmc.leavers.agrupa.empty() ? c.pmc.payments.agr_cpt_retiro : c.pmc.leavers.agrupa;
    // An empty status is not enough to skip the ledger: someone re-hired has one too, but also a
    // stored earlier leaving.
    const bool ledger = !e.emp.estado.empty() || e.stored.left_an_earlier_period();
    Ecs& row = move_ecs(e, ledger ? counted_once(c, f, a, "SPRES", found_later, std::nullopt) : f, a);
    row.vlrcontt = vlrcontt;
    // This policy's snapshot has never held these two, and balances are grouped by what it holds.
    row.oficio.clear();
    row.clase_emp.clear();
    trace_row(e, row);
}

/// The line of a balance carried unchanged: last month's row, with its days as the days to pay.
Line carried_line(Employee& e, const StoredRow& previous) {
    Line line{Who{e}};
    line.prom_mes = previous.sal_pro;
    line.slr_bsc_mes = previous.sal_bas;
    line.vlr_sld_emp = round_to(previous.vlrsldact);
    line.dia_ttl_emp = round_to(previous.prdsldact, 2);
    line.dias_pag = previous.prdsldact;
    return line;
}

/// Whether the month's pay holds a payment to a leaver: in the grouping that shows it or, without one, the
/// settlement's.
bool paid_in_month(const Case& c) {
    const std::string& grouping = c.pmc.leavers.agrupa.empty() ? c.pmc.payments.agr_cpt_retiro : c.pmc.leavers.agrupa;
    const Date f_consol = c.loc.f_consol;
    // Any total other than 0 counts as a payment, a negative one included. With no grouping set,
    // the pay is not searched.
    return !grouping.empty() && c.e.drumo.o_salpro(c.e.emp, grouping, f_consol.first_of_month(), f_consol) != 0;
}

/// Someone who left in an earlier month keeps the balance, unchanged, for as long as there is one; month by month, a
/// month that pays them shows the payment.
std::optional<Line> carry_balance(const Case& c) {
    const StoredRow previous = buscar_ecs_ant(c);
    const double balance = previous.vlrsldact;
    // The pay is searched only when the balance is 0 and mode "M" is on; a payment then still
    // produces a row, with a balance of 0.
    if (balance == 0 && !(c.pmc.leavers.consolidado_mes && paid_in_month(c))) return std::nullopt;

    // The same amount goes in as new and previous balance, so 750 stays 750 with no growth.
    // Neither appropriate nor settle_leaver runs on this path.
    const Figures carried{.vlr_cons = balance,
                          .vlr_sal_act_ant = balance,
                          .dias_prima = previous.prdsldact,
                          .dias_p = in_five_characters(previous.prdsldact)};
    write_row(c, carried, {.salary = {.slr_bsc_mes = previous.sal_bas, .prom_mes = previous.sal_pro}}, balance);
    return carried_line(c.e, previous);
}

std::optional<Line> consolidar_empleado(Employee& e, const Settings& pmc) {
    // Must come before set_dates and the case are built, so that both work from the adjusted
    // seniority.
    if (pmc.gates.emp_sena_ley50) count_seniority_from_ley50(e);
    Case c{e, pmc, set_dates(e, pmc)};
    // Compares months, not days: in a run for 31 March, a leaving on 2 March goes on to admit,
    // while one on 28 February only carries its balance.
    if (!e.emp.estado.empty() && e.emp.f_retiro.year_month() < c.loc.f_consol.year_month()) return carry_balance(c);
    if (!admit(c)) return std::nullopt;
    require_payroll(e);

    const std::optional<Accrual> accrual = liquida(c);
    if (!accrual) return std::nullopt;
    Figures f = consolidated_value(c, *accrual);
    // Filled in before appropriate and settle_leaver, which both rely on the previous balance.
    f.vlr_sal_act_ant = buscar_ecs_ant(c).vlrsldact;
    f = appropriate(c, accrual->valor, f);
    f = c.standing.active() ? with_settlement_paid(f, true) : settle_leaver(c, f);
    write_row(c, f, *accrual, 0);
    return line_of(c, *accrual, intereses_prima(c, f));
}

}  // namespace
}  // namespace vorta::bonus::half_yearly

void vorta::spres(PolicyRun& run) {
    using namespace bonus;
    run.o_getdev("SPRES");
    const Settings pmc = spres_settings(run.variables);
    // A concept that is not liquidated may lack these days, since liquida returns before it needs
    // them. Balances of earlier leavers are still carried in such a run.
    if (!pmc.gates.npag) require_above_zero(run, bonus::pmc("Pmc:Dias_Pag"), pmc.days.dias_pag);
    Listing<Line> listing = bonus_listing(run);
    listing.text.syt_headless = true;
    run.consolidate(listing, {run.criteria_order(), TraceSwitch::by_employee(run.variables)},
                    [&](Employee& e) { return half_yearly::consolidar_empleado(e, pmc); });
}
