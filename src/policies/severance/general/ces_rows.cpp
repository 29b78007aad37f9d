/*
 * Builds an employee's `History` from the paid `CES` rows and later writes the `CES` row of the
 * run's date. `ces_paga` reads the rows once; each must pass `counts`, is cut down by
 * `counted_payments`, and is then added up by `add_payment`, while the annual row dated
 * `f_ult_cons` also goes through `carry_last_year`. These steps read the bounds in `c.loc`, so the
 * dates must be set before. `grab_ces` decides whether a row may be written, lets `cre_ces` fill
 * it, and returns the figures for the caller to go on with.
 */
#include "policies/severance/general/liquidation.h"
#include "policies/severance/general/variables.h"
#include "policies/severance/history.h"

namespace vorta::severance {
namespace {

// Strict in both forms: a date equal to the limit is not before it. By year, the whole year of the
// limit passes: 10 March 2020 is before 1 August 2020 by date, but not by year.
bool before(Date date, Date limit, bool by_year) { return by_year ? date.year() < limit.year() : date < limit; }

/// Whether the run may write over the row stored for its date. A paid row is never written over.
bool may_write_over(const Ces& stored, bool annual, bool monthly_payment) {
    // An annual run or a monthly payment is stopped only by a paid row; the other partial runs are
    // stopped by `settled()`.
    if (annual || monthly_payment) return !stored.paid();
    return !stored.settled();
}

/// Under Ley 50 each year is paid out, so earlier years are no history. Last year's row counts under every
/// "Pmc:ConsolidadoAnt" but "C" and the letters it does not know.
bool counts_under_ley50(const Case& c, const PaidCes& row) {
    const HistorySettings& pmc = c.pmc.history;
    using enum ConsolidadoAnt;
    c.trace(" Ley 50 Empleado ", c.emp.empleado, " CES:F_Liq ", row.f_liq, label("Pmc:ConsolidadoAnt"),
            pmc.consolidado_ant_shown);
    // Rows older than the last consolidation drop out here, so for a Ley 50 employee the later
    // steps see only rows dated `f_ult_cons` or after.
    if (row.f_liq < c.loc.f_ult_cons) return false;
    if (row.f_liq == c.loc.f_ult_cons && among(pmc.consolidado_ant, {old_regime, other})) return false;
    // Without a Ley 50 date there is no further lower bound.
    if (!c.emp.fch_l50) return true;
    c.trace(" Empleado ", c.emp.empleado, label("Pmc:RevAnoL50"), pmc.rev_ano_l50, " EMP:Fch_L50 ", c.emp.fch_l50,
            " YEAR(CES:F_Liq) ", row.f_liq.year(), " YEAR(EMP:Fch_L50) ", c.emp.fch_l50.year());
    // With a Ley 50 date of 15 June 2019, a row of 31 March 2019 counts when `rev_ano_l50`
    // compares years, and is left out when it compares dates.
    return !before(row.f_liq, c.emp.fch_l50, pmc.rev_ano_l50);
}

/// Whether the row is part of the history.
bool counts(const Case& c, const History& h, const PaidCes& row) {
    const HistorySettings& pmc = c.pmc.history;
    using enum ConsolidadoAnt;
    const ConsolidadoAnt mode = pmc.consolidado_ant;
    if (c.trace.level() == 2)
        c.trace(" Tabla CES Empleado ", c.emp.empleado, " CES:Estado 3 Pmc:ConsolidadoAnt ", pmc.consolidado_ant_shown,
                " CES:Ces_Con ", row.ces_con, " CES:F_Liq ", row.f_liq, " EMP:F_ANTIGUEDAD ", c.emp.f_antiguedad,
                label("Pmc:RevAnoAnt"), pmc.rev_ano_ant, " LOC:EMPLEY50 ", h.emp_ley50);
    // Only `old_regime` takes rows without a positive consolidated amount, such as a row that
    // holds nothing but interest.
    if (mode != old_regime && row.ces_con <= 0) return false;
    if (before(row.f_liq, c.emp.f_antiguedad, pmc.rev_ano_ant)) return false;

    // An employee outside Ley 50 skips the bound at `f_ult_cons`, so their history reaches back to
    // `f_antiguedad`, or to the start of its year under `rev_ano_ant`.
    if (h.emp_ley50) {
        if (!counts_under_ley50(c, row)) return false;
    } else if (mode == old_regime) {
        c.trace(" Regimen anterior Empleado ", c.emp.empleado, " CES:F_Liq ", row.f_liq, " CES:Int_Pag ", row.int_pag);
    }
    // The end of the payments bounds the history under these four modes only; under the others a
    // row dated after `fch_fnl_cns_pag` still counts.
    return !(among(mode, {carried_in_january, last_year_unpaid, interest_paid_kept, old_regime}) &&
             row.f_liq > c.loc.fch_fnl_cns_pag);
}

/// The payments of a row that counts, as the history takes them. Under Ley 50 last year's row is no payment of this
/// one, nor is its interest under "P", "X" or a blank letter. Under the old regime's "C" the interest paid up to the
/// last annual consolidation does not count, nor under "A" that paid before it.
PaidCes counted_payments(const Case& c, const History& h, const PaidCes& row) {
    using enum ConsolidadoAnt;
    const ConsolidadoAnt mode = c.pmc.history.consolidado_ant;
    const Date last = c.loc.f_ult_cons;
    // Only the paid amounts of the copy are changed. `ces_con` and `int_con` stay as stored,
    // because `carry_last_year` takes the balances from this same copy.
    PaidCes counted = row;
    if (h.emp_ley50 && row.f_liq == last) {
        if (among(mode, {last_year_unpaid, carried_in_january, last_year_not_carried})) counted.int_pag = 0;
        // Cleared under every mode, so for a Ley 50 employee `last_year_paid_this_year` brings
        // only the interest of this row into the year's figures.
        counted.ces_pag = 0;
    }
    if (!h.emp_ley50 && mode == old_regime && row.f_liq <= last) counted.int_pag = 0;
    // Ley 50 employees have no such rows left after `counts`, so in practice this touches the
    // others.
    if (mode == last_year_interest_counted && row.f_liq < last) counted.int_pag = 0;
    return counted;
}

// Runs before `carry_last_year` for the same row, which may add to or replace the interest totals
// built here.
void add_payment(const Case& c, History& history, const PaidCes& row) {
    using enum ConsolidadoAnt;
    const ConsolidadoAnt mode = c.pmc.history.consolidado_ant;
    const Dates& loc = c.loc;
    const bool this_year = row.f_liq > loc.f_ult_cons;

    history.ces_con_pag += row.ces_pag;
    if (this_year || (mode == last_year_paid_this_year && row.f_liq == loc.f_ult_cons)) {
        // The two totals of the year differ in precision: two payments of 100.4 make 200.8 in a
        // plain `double` such as `int_pag_act`, but 200 in a `Rounded<0>` such as `ces_pag_act`.
        history.int_pag_act += row.int_pag;
        history.ces_pag_act += row.ces_pag;
        // Under `payments` the month runs from `f_inimes` to the end of the payments; otherwise it
        // is the calendar month of that end, whatever the day. Either way the row must already
        // count as paid this year.
        const bool this_month = c.pmc.gates.to_period_end == ToPeriodEnd::payments
                                    ? Period{loc.f_inimes, loc.fch_fnl_cns_pag}.holds(row.f_liq)
                                    : row.f_liq.year_month() == loc.fch_fnl_cns_pag.year_month();
        if (this_month) {
            history.ces_pag_a_mes += row.ces_pag;
            history.int_pag_a_mes += row.int_pag;
        }
    }
    // Interest of an annual row is kept out of this total; it can enter only through
    // `carry_last_year`, under `last_year_interest_counted`. Under `interest_paid_after_last`,
    // payments up to the last consolidation are left out too.
    if (!row.annual() && (mode != interest_paid_after_last || this_year)) history.int_con_pag += row.int_pag;
    // Both dates are assigned without a comparison, so the last row read decides them. A payment
    // of 15 May restarts the interest on 16 May; an annual row can restart it as well, but never
    // sets `f_ul_pag_ces`.
    if (this_year && row.ces_pag > 0) {
        if (!row.annual()) history.f_ul_pag_ces = row.f_liq;
        if (c.data.payment_restarts_interest) history.fch_ctl_int = row.f_liq + 1;
    }
}

// Takes the row as `counted_payments` left it, so its paid amounts may already be 0.
void carry_last_year(const Case& c, History& history, const PaidCes& row) {
    const HistorySettings& pmc = c.pmc.history;
    using enum ConsolidadoAnt;
    const ConsolidadoAnt mode = pmc.consolidado_ant;

    if (mode != last_year_not_carried) history.ces_con_ant = row.ces_con;
    // Replaces the value set above, and applies even under `last_year_not_carried`: 5,000,000
    // consolidated with 1,200,000 paid leaves 3,800,000.
    if (pmc.cons_reg_ant && !history.emp_ley50) history.ces_con_ant = row.ces_con - row.ces_pag;
    c.trace(" Empleado ", c.emp.empleado, label("Pmc:ConsRegAnt"), pmc.cons_reg_ant, " RPT:Ces_Con_Ant ",
            history.ces_con_ant, " CES:Int_Con ", row.int_con);

    if (history.emp_ley50) {
        // When the payments end in any month but January, this mode leaves `ces_ant_l50` and
        // `int_ant_l50` at 0.
        const bool in_january = mode == carried_in_january && c.loc.fch_fnl_cns_pag.month() == 1;
        if (mode == last_year_paid_this_year || mode == last_year_interest_counted || in_january)
            history.ces_ant_l50 = row.ces_con;
        if (in_january) history.int_ant_l50 = row.int_con;
        // Under Ley 50 the totals are replaced, so interest added from rows read before this one
        // is dropped and only later rows add to it. Outside Ley 50, below, the amount is added to
        // what is there.
        if (mode == last_year_interest_counted) history.int_con_pag = history.int_pag_act = row.int_con;
    } else if (mode == last_year_interest_counted) {
        history.int_con_pag += row.int_con;
        history.int_pag_act += row.int_con;
    }
    // `counted_payments` clears no interest of a row dated `f_ult_cons` under these three modes,
    // so this is the amount as stored.
    if (among(mode, {interest_paid_after_last, last_year_paid_this_year, last_year_interest_counted}))
        history.int_con_ant = row.int_pag;
}

// Called before anything is stored: the `CES` amounts are those the row held, and the `RPT` ones
// are rounded but not yet emptied for a leaver.
void trace_stored(const Case& c, bool retirado, const Ces& ces, const Figures& rpt) {
    c.trace(" EN CRE_CES Empleado ", c.emp.empleado, " Retirado# ", retirado, label("Pmc:GrabarRet"),
            c.pmc.leavers.grabar_ret, " RPT:Int_Con_Act ", rpt.int_con_act, " RPT:Ces_Con_Act ", rpt.ces_con_act,
            " CES:Int_Con ", ces.int_con, " CES:Ces_Con ", ces.ces_con, " PMC:REDONDEO ", c.pmc.payments.redondeo);
}

void trace_amounts(const Case& c, const Ces& ces, const Figures& rpt) {
    const bool sum_ces_acu = c.pmc.history.sum_ces_acu;
    c.trace(" EN CRE_CES Empleado ", c.emp.empleado, label("Pmc:SumCesAcu"), sum_ces_acu, " CES:Ces_Con ", ces.ces_con,
            " CES:Int_Con ", ces.int_con, " CES:Sal_Pro_Ces ", ces.sal_pro_ces);
    c.trace(" Empleado ", c.emp.empleado, label("Pmc:SumCesAcu"), sum_ces_acu, " CES:Int_Pag ", ces.int_pag,
            " RPT:Int_Con_Pag ", rpt.int_con_pag);
}

void trace_state(const Case& c, bool retirado, const Ces& ces) {
    c.trace(" Empleado ", c.emp.empleado, " Retirado# ", retirado, " Loc:TipCns  ", ces.tipo, " CES:Ces_Pag ",
            ces.ces_pag);
    c.trace(" Empleado ", c.emp.empleado, " Pmc:IntPag  CES:Int_Pag ", ces.int_pag, " CES:Estado ", ces.estado,
            " CES:Tipo ", ces.tipo, " Loc:TipCns ", ces.tipo);
}

void log_row(const Case& c, const Ces& ces, const Figures& rpt) {
    c.e.log(" FIN CRE_CES Empleado ", c.emp.empleado, " CES:F_LIQ ", c.f_cierre, label("Pmc:IntPag"),
            c.pmc.history.int_pag ? "S" : "", " CES:Int_Pag ", ces.int_pag, " RPT:Int_Con_Pag ", rpt.int_con_pag,
            " CES:Estado ", ces.estado, " CES:Tipo ", ces.tipo, " Loc:TipCns ", ces.tipo);
}

/// The line's figures rounded as the history row stores them.
Figures rounded_for_row(const Case& c, const Figures& figures) {
    // 1,234.6 is stored as 1,200 when the payments are in hundreds, and as 1,235 otherwise.
    const auto rounded = [&](double value) { return round_to(round_to(value), c.pmc.payments.hundreds() ? -2 : 0); };
    Figures stored = figures;
    stored.ces_con_act = rounded(figures.ces_con_act);
    stored.int_con_act = rounded(figures.int_con_act);
    stored.sal_pro_r = rounded(figures.sal_pro_r);
    return stored;
}

/// A leaver's figures, where "Pmc:GrabarRet" does not keep the amounts.
Figures without_amounts(const Figures& figures) {
    // The average salary, the days and the earlier payments remain, so the row still shows them.
    Figures emptied = figures;
    emptied.int_con_act = emptied.ces_con_act = 0;
    emptied.int_con_pag = 0;
    return emptied;
}

/// `CRE_CES`: fills the row from the line's figures, and returns them rounded to what is stored. A leaver's row keeps
/// no amounts unless "Pmc:GrabarRet" says so, and "Pmc:SumCesAcu" adds a row written again to what it held.
Figures cre_ces(const Case& c, bool retirado, double dia_aus, Ces& ces, const Figures& figures, bool monthly_payment) {
    const HistorySettings& pmc = c.pmc.history;
    // With 300,000 in the row and a new value of 50,000, the field ends at 350,000 under
    // `sum_ces_acu` and at 50,000 without it.
    const auto store = [&](double& field, double value) { field = pmc.sum_ces_acu ? field + value : value; };
    const Figures rounded = rounded_for_row(c, figures);
    trace_stored(c, retirado, ces, rounded);

    // `grab_ces` turns leavers away in partial runs, so this can be true only in an annual run.
    const bool emptied = retirado && !c.pmc.leavers.grabar_ret;
    const Figures rpt = emptied ? without_amounts(rounded) : rounded;
    store(ces.ces_con, rpt.ces_con_act);
    store(ces.int_con, rpt.int_con_act);
    store(ces.sal_pro_ces, rpt.sal_pro_r);
    store(ces.int_pag, pmc.int_pag ? double{rpt.int_con_pag} : double{rpt.int_con_act});
    trace_amounts(c, ces, rpt);
    // Under `sum_ces_acu` the stores above merely added zeros to what the row held; this clears
    // the held amounts too.
    if (emptied) ces.int_pag = ces.ces_con = ces.int_con = 0;

    // A partial row holds its balance as paid: the suite pays from it, and only then sets its state to "3".
    store(ces.ces_pag, rpt.ces_con_act);
    // An annual row holds a balance and no payment, so the amount just stored is taken out again.
    if (c.anual()) ces.ces_pag = 0;
    ces.estado = (c.anual() || monthly_payment) ? "2" : "1";
    ces.tipo = tip_cns(c.e.run);
    trace_state(c, retirado, ces);

    // From here on the fields are replaced on each write, whatever `sum_ces_acu` says.
    ces.ces_pag_ant = rpt.ces_con_pag;
    ces.sal_bas = rpt.slr_bsc_mes;
    ces.dias = rpt.dias_t_t;
    ces.dias_aus = dia_aus;
    ces.ces_cau = rpt.ces_con_cau;
    ces.ces_pag_ano = rpt.ces_pag_act;
    ces.f_ini_int = rpt.f_ult_pag;
    log_row(c, ces, rpt);
    return rpt;
}

void trace_regime(const Case& c, const History& history) {
    const Emp& emp = c.emp;
    const Dates& loc = c.loc;
    c.trace(" Ces_paga Empleado ", emp.empleado, " Ces_Paga, Loc:FchCtlInt ", history.fch_ctl_int, " PCE:F_Ult_Cons ",
            loc.f_ult_cons, " Loc:FchFnlCnsPag ", loc.fch_fnl_cns_pag, " Loc:FchFnlCns ", loc.fch_fnl_cns);
    c.trace(" 1-.Empleado ", emp.empleado, " LOC:EMPLEY50 ", history.emp_ley50, label("Pmc:Ley50"), c.pmc.history.ley50,
            " EMP:Rel_Laboral ", emp.rel_laboral, " VSY:Rel_Ley50 ", c.e.run.vsy.rel_ley50, label("Pmc:ConsolidadoAnt"),
            c.pmc.history.consolidado_ant_shown, label("Pmc:Debug"), c.trace.level());
}

void trace_row(const Case& c, const PaidCes& row) {
    c.trace(" **Empleado  CES:F_Liq ", row.f_liq, " CES:Ces_Pag ", row.ces_pag, " CES:Int_Pag ", row.int_pag);
    c.trace("   Empleado  CES:F_Liq ", row.f_liq, " LOC:F_INIMES ", c.loc.f_inimes, label("Pmc:LiqFechaFinMes"),
            c.pmc.gates.liq_fecha_fin_mes);
}

void trace_history(const Case& c, const History& history) {
    c.trace(" FINAL CES_PAGA Empleado ", c.emp.empleado, " Loc:FchCtlInt ", history.fch_ctl_int, " PCE:Pag_Int ",
            c.data.pce.pag_int, " RPT:Ces_Con_Pag ", history.ces_con_pag, " RPT:Int_Con_Pag ", history.int_con_pag,
            " CesPagAMES$ ", history.ces_pag_a_mes, " LOC:CesAntL50 ", history.ces_ant_l50, " RPT:CesPagAct ",
            history.ces_pag_act, " LOC:IntAntL50 ", history.int_ant_l50, " Rpt:IntConAnt ", history.int_con_ant,
            " IntPagAct$ ", history.int_pag_act, " IntPagAMES$ ", history.int_pag_a_mes, " CesPagAMES$ ",
            history.ces_pag_a_mes, " Loc:FchFnlCnsPag ", c.loc.fch_fnl_cns_pag);
}

}  // namespace

History ces_paga(const Case& c) {
    const Emp& emp = c.emp;
    // `emp_ley50` must be set before the loop, since `counts` and the steps after it read it from
    // here. Interest starts at the latest of the three dates: after a consolidation on 31 December
    // 2022, an `f_antiguedad` of 1 March 2023 moves the start to 1 March, unless `fch_l50` is
    // later still.
    History history{
        .emp_ley50 = c.pmc.history.ley50 || emp.rel_laboral == c.e.run.vsy.rel_ley50,
        .fch_ctl_int = std::max({c.loc.f_ult_cons + 1, emp.fch_l50, emp.f_antiguedad}),
    };
    trace_regime(c, history);

    const auto rows = paid_history(c.e);
    c.trace(" ---Empleado ", emp.empleado, " FILTRADO CES ", c.e.last_statement(), label("Pmc:ConsolidadoAnt"),
            c.pmc.history.consolidado_ant_shown);
    for (const PaidCes& stored : rows) {
        if (!counts(c, history, stored)) continue;
        const PaidCes row = counted_payments(c, history, stored);
        trace_row(c, row);
        add_payment(c, history, row);
        // Only the annual row on exactly this date gives opening balances; any other annual row
        // that counts has had its payments added and is just traced.
        if (row.annual() && row.f_liq == c.loc.f_ult_cons)
            carry_last_year(c, history, row);
        else if (row.annual())
            c.trace(" EMPLEADO ", emp.empleado, " CES:F_Liq ", row.f_liq);
    }
    trace_history(c, history);
    return history;
}

// Returns the figures unchanged when no row is written, and otherwise as `cre_ces` rounded or
// emptied them, so that what follows agrees with the stored row.
Figures grab_ces(const Case& c, const Figures& figures, bool retirado, double dia_aus) {
    const std::string tipo = tip_cns(c.e.run);
    c.trace(" --EN GRAB_CES Loc:TipCns ", tipo, " Retirado# ", retirado, " Glo:F_cierre ", c.f_cierre);
    if (!c.anual() && retirado) return figures;

    const Ces* stored = c.e.stored_ces(c.f_cierre);
    // Starting from a copy of the stored row keeps the fields that `cre_ces` does not set, and
    // gives it the held amounts to add to.
    Ces ces = stored ? *stored : Ces{};
    if (stored)
        c.trace(" PARA MODIFICAR Loc:TipCns ", tipo, " CES:Estado ", ces.estado, " PMC:RESTAPAGACU ",
                c.pmc.payments.resta_pag_acu);
    else
        c.trace(" PARA CREAR Loc:TipCns ", tipo, " CES:Estado ", ces.estado);

    // The option is read in partial runs only, and counts when its first character after trimming
    // is "2".
    const bool monthly_payment = !c.anual() && trim(c.e.drumo.o_varemp(c.emp, "PROC_PAGO_CESANTIAS")).starts_with('2');
    if (monthly_payment) c.trace(" ** por procedimiento de pago mensual loc:ProcPagoCes 2 CES:Estado ", ces.estado);
    // A new, empty row passes through the same test. A refusal leaves both the stored row and the
    // caller's figures as they were.
    if (!may_write_over(ces, c.anual(), monthly_payment)) return figures;

    const Figures stored_figures = cre_ces(c, retirado, dia_aus, ces, figures, monthly_payment);
    c.trace(stored ? " MODIFICANDO" : " INSERTANDO", " CES EMPLEADO ", c.emp.empleado, " CES:F_Liq ", c.f_cierre,
            " CES:Estado ", ces.estado, " CES:Int_Pag ", ces.int_pag, " CES:Ces_Pag ", ces.ces_pag, " CES:Estado ",
            ces.estado, " CES:Tipo ", ces.tipo, " Loc:TipCns ", tipo);
    // The row is moved from here, so the trace that reads it has to come first.
    c.e.write_ces(c.f_cierre, std::move(ces));
    return stored_figures;
}

}  // namespace vorta::severance
