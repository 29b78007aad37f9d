/*
 * Works out what was paid, what was carried over and what the month costs for one balance row,
 * then copies the result to an `Ecs` row. The functions share a mutable `BalanceRow`, so order
 * matters: the previous balance has to be in `vlr_sal_act_ant`, and the payments in their fields,
 * before a step that subtracts them or falls back on them. The admission functions come first and
 * decide whether an employee gets a row at all. `move_ecs` comes last and stores whatever the
 * earlier steps left.
 */
#include "policies/vacation_balance/balance_row.h"

namespace vorta::vacation_balance {
namespace {

Date new_year(Date date) { return {date.year(), 1, 1}; }

Period whole_month(Date date) { return {date.first_of_month(), date.last_of_month()}; }

// Gives the first day of the accumulated payments. With `f_consol` on 31 May 2024, `month` starts
// on 1 May 2024 and `year` on 1 January 2024. The other two kinds take a configured date,
// `fini_acu_p` or `fini_acu`, and without one go back `average_days` from `f_consol`.
Date accumulation_start(const Case& c, PaymentsFrom from) {
    const Date fch_ini = c.f_consol - average_days(c);
    switch (from) {
        case PaymentsFrom::month: return c.f_consol.first_of_month();
        case PaymentsFrom::year: return new_year(c.f_consol);
        case PaymentsFrom::fixed_date: return date_or(c.pmc.payments.fini_acu_p, fch_ini);
        case PaymentsFrom::usual: break;
    }
    return date_or(c.pmc.payments.fini_acu, fch_ini);
}

// Asked by `buspagano` once its search has found nothing: true means that the empty result
// withholds the row.
bool needs_payments_to_be_written(const Case& c) {
    const LeaverSettings& leavers = c.pmc.leavers;
    // For a leaver only the control date decides, whatever the hire date.
    if (c.standing == Standing::leaver) return static_cast<bool>(leavers.fctrol_ret);
    return c.hired_later() && leavers.nctrol_ant == LateHire::payments_only;
}

// Needs `vlr_sal_act_ant` to be filled already. With no settlement and a previous balance of 500,
// the month's payment becomes 500, so a later subtraction of that balance gives 0.
void pay_settlement_or_balance(BalanceRow& row) {
    row.vlr_pag_act = positive_or(buscarliqdef(row), row.vlr_sal_act_ant);
}

}  // namespace

void BalanceRow::trace(std::string_view label) const {
    // Returning here also spares the work in the arguments below, which C++ evaluates before the
    // call even if nothing is written.
    if (!c.trace) return;
    c.trace(label, c.emp.empleado, " Consolidado Total loc:consolidadototal ", consolidado_total, "  VlrSalActAnt$ ",
            vlr_sal_act_ant, " Apropiacion$ ", apropiacion, " VlrPagAct$ ", vlr_pag_act, " VlrPagAcU$ ", vlr_pag_acu,
            " Retirado# ", c.retirado(), " vlr_cons$ ", vlr_cons, " VlrPagmESlQD$ ", vlr_pag_mes_lqd,
            " Pmc:TpApropiacion ", cpt.tp_apropiacion, " dias_cons$ ", dias_cons);
    if (!c.active()) c.trace("    Ano Mes Retiro ", c.emp.f_retiro.year_month(), c.pmc[pmc("Pmc:Retirados")]);
}

double pagosano(const Case& c, const RowConcept& cpt, PaymentsFrom from) {
    c.trace(" Pagosano Pmc:Agr_Pag_Vac ", cpt.agr_pag_vac);
    // Without a grouping there is nothing to search for, so the year counts as unpaid and no
    // payroll is read.
    if (cpt.agr_pag_vac.empty()) return 0;
    // The month starts at `f_inimes`, which the `Case` constructor takes from the closing date,
    // while the year starts at the January of `f_consol`. Any kind other than `month` is read as
    // the year here. A configured last payment date replaces `f_consol` as the end of either
    // window.
    const Period window{from == PaymentsFrom::month ? c.f_inimes : new_year(c.f_consol),
                        date_or(c.pmc.payments.fch_ult_pag, c.f_consol)};
    c.trace(" Pmc:TipoPag ", cpt.tipo_pag, " Fecha Ini ", window.from);
    const double paid = c.e.drumo.o_salpro(c.emp, cpt.agr_pag_vac, window.from, window.to);
    c.trace(" Valores Pagados pagosano RPT:Vlr_Pag_Emp ", paid, " Agrupacion Pmc:Agr_Pag_Vac ", cpt.agr_pag_vac,
            " del Fecha Ini ", window.from, " Fecha Fin ", window.to);
    return paid;
}

// Unlike `pagosano`, this reads `agr_pag_vac_act` and leaves both ends of the window to the
// caller.
double month_payments(const BalanceRow& row, Period window) {
    const Case& c = row.c;
    const double paid = c.e.drumo.o_salpro(c.emp, row.cpt.agr_pag_vac_act, window.from, window.to);
    c.trace("    Valores Pagados pagosmes ", paid, " del Fecha Ini ", window.from, " Fecha Fin ", window.to);
    return paid;
}

double ver_emr(const Case& c, const RowConcept& cpt, Day31 day31) {
    c.trace(" VerEMR Pmc:AgrCptRetiro ", cpt.agr_cpt_retiro);
    // An empty settlement grouping gives 0 before any earlier period is visited.
    if (cpt.agr_cpt_retiro.empty()) return 0;
    const Period month{c.f_consol.first_of_month(), c.f_consol};
    double total = 0;
    for (const EarlierPeriod& period : c.e.rows<EarlierPeriod>()) {
        c.trace(" VerEMR Finimes$ ", month.from, " EMR:F_Retiro ", period.f_retiro, " loc:f_consol ", month.to,
                " Pmc:AgrCptRetiro ", cpt.agr_cpt_retiro);
        // Capping matters when `f_consol` is the 30th of a month with 31 days: a period that ended
        // on 31 May falls outside 1 to 30 May as stored, but inside it once read as 30 May.
        if (!month.holds(day31 == Day31::as_30th ? period.f_retiro.at_most_30th() : period.f_retiro)) continue;
        // The settlement is looked up by the stored leaving date, even if the test above used the
        // 30th. Several periods that ended in the month add up.
        total += c.e.drumo.o_baseld(c.emp, period.f_retiro, cpt.agr_cpt_retiro);
        c.trace(" Encontro VerEMR Finimes$ ", month.from, " EMR:F_Retiro ", period.f_retiro, " loc:f_consol ", month.to,
                " Pmc:AgrCptRetiro ", cpt.agr_cpt_retiro, " VlrPagmESlQD$ ", total);
    }
    return total;
}

// Looks the settlement up by the employee's present `f_retiro`, without checking that it lies in
// the month; callers that need this test `left_this_month` first. Steps that change `f_retiro`,
// such as `reinstate_if_unpaid`, therefore change what is found here.
double buscarliqdef(const BalanceRow& row) {
    const Case& c = row.c;
    const double paid = c.e.drumo.o_baseld(c.emp, c.emp.f_retiro, row.cpt.agr_cpt_retiro);
    c.trace(" buscarliqdef Valor Vacaciones Pagadas por Definitiva ", paid, " Pmc:AgrCptRetiro ",
            row.cpt.agr_cpt_retiro, " Fecha RETIRO ", c.emp.f_retiro, " loc:cpt_cns ", row.cpt.cpt_cns);
    return paid;
}

void buspagano(BalanceRow& row, Date end) {
    const Case& c = row.c;
    const PaymentSettings& payments_settings = c.pmc.payments;
    c.trace(" BUSPAGANO", c.pmc[pmc("Pmc:BusPagAno")], " Pmc:Agrup_Cpt_VAC ", payments_settings.agrup_cpt_vac,
            " Loc:FchIni ", c.f_consol - average_days(c), " Pmc:FiniAcu ", payments_settings.fini_acu, " Fecha Final ",
            end);
    // Leaves the row untouched, so payments found by an earlier step stay in place.
    if (!payments_settings.bus_pag_ano || payments_settings.agrup_cpt_vac.empty()) return;

    const Date start = accumulation_start(c, row.cpt.payments_from);
    c.trace(" Pmc:TipoPag ", row.cpt.tipo_pag, " Fecha Ini ", start, " Pmc:FiniAcuP ", payments_settings.fini_acu_p);
    // The grouping is the run's even on the premium's row, which thus shows the vacation payments.
    const double paid = c.e.drumo.o_salpro(c.emp, payments_settings.agrup_cpt_vac, start, end);
    c.trace(" BUSPAGANO Valor Vacaciones Pagadas por Definitiva ", paid, " Pmc:Agrup_Cpt_VAC ",
            payments_settings.agrup_cpt_vac, " Fecha inicial ", start, " Fecha Final ", end);
    c.trace(" Nuevas Vacaciones Pagadas ", paid, " VlrPCagAcU$ ", paid);
    // Both figures are replaced even if nothing was found, so a 0 here overwrites an earlier
    // amount.
    row.vlr_pag_acu = paid;
    row.vlr_pag_emp = paid;
    // The flag is only ever raised here; a search that finds payments doesn't lower it again.
    if (paid <= 0 && needs_payments_to_be_written(c)) row.withheld = true;
}

Admission admit_by_hire_date(const Case& c, Date end) {
    c.trace(" Empleado ", c.emp.empleado, " Fecha Antiguedad ", c.emp.f_antiguedad, " Fecha Calculos ", c.f_consol,
            c.pmc[pmc("Pmc:NctrolAnt")], " loc:AnoMesANTG ", c.emp.f_antiguedad.year_month(), " loc:AnoMesConsol ",
            c.f_consol.year_month());
    if (!c.hired_later()) return Admission::liquidate;
    // Only the `payments_only` setting lets a late hire go on to the payment search; under any
    // other the employee is dropped.
    if (c.pmc.leavers.nctrol_ant != LateHire::payments_only) return Admission::skip;

    // A temporary row on the concept's own settings, used just for its `withheld` flag. Its
    // payments are lost on return, so the row that gets written has to run `buspagano` itself.
    BalanceRow row{c, c.pmc.own_row};
    buspagano(row, end);
    return row.withheld ? Admission::skip : Admission::payments_only;
}

Admission admit(Case& c, const std::function<bool(Case&)>& admit_leaver, Date end, HiredOn31st hired_on_31st) {
    const Emp& emp = c.emp;
    c.trace(" EMP:F_Retiro ", emp.f_retiro, " EMP:Estado ", emp.estado);
    // Any status that isn't blank takes the leaver route, whatever its letter, so the pension date
    // is looked at only for a blank status. `admit_leaver` may change the case, which is why the
    // hire date gate runs after it.
    if (!emp.estado.empty()) {
        if (!admit_leaver(c)) return Admission::skip;
    } else if (emp.f_jubilado && !admit_pensioner(c)) {
        return Admission::skip;
    }
    const Admission admission = admit_by_hire_date(c, end);
    // The cap comes after the gate, which thus judges the hire date as it stood. It applies only
    // to a full liquidation; an employee admitted for payments alone keeps the date unchanged.
    if (admission == Admission::liquidate && hired_on_31st == HiredOn31st::as_30th_if_commercial &&
        c.tip_cld.ends_on_30th())
        c.emp.f_antiguedad = c.emp.f_antiguedad.at_most_30th();
    return admission;
}

Period previous_balance_month(const Case& c, Date date) {
    // For 15 March 2024 this gives 1 to 29 February 2024, or 1 to 31 March 2023 with
    // `bus_con_ano_ant`.
    return whole_month(date.plus_months(c.pmc.payments.bus_con_ano_ant ? -12 : -1));
}

double buscar_ecs_ant(const BalanceRow& row, Period month) {
    const Case& c = row.c;
    c.trace(" antes del select Empleado ", c.emp.empleado, " FctlIni$ ", month.from, " Fcltfin$ ", month.to);
    double balance = 0;
    for (const Balance& stored : c.e.balances(row.cpt.cpt_cns, month)) {
        // Each row overwrites the one before, so the balances are not added up: rows of 100 and
        // then 250 give 250.
        balance = stored.vlrsldact;
        c.trace(" Empleado ", c.emp.empleado, " VlrSalActAnt$ ", balance, " del ", month.from, " Al ", month.to,
                " loc:f_consol ", c.f_consol.number(), " loc:cpt_cns ", row.cpt.cpt_cns);
        c.trace(c.pmc[pmc("Pmc:LiqFechaFinMes")], " ECS:F_CONS ", stored.f_cons, " Loc:FchFnlCns ", c.fch_fnl_cns);
    }
    c.trace(" FIN Buscar_ecs_ant Empleado ", c.emp.empleado, " VlrSalActAnt$ ", balance, " del ", month.from, " Al ",
            month.to, " loc:f_consol ", c.f_consol, " loc:cpt_cns ", row.cpt.cpt_cns);
    return balance;
}

double buscarecsconperant(const BalanceRow& row) {
    const Case& c = row.c;
    // Going back a month from January lands in December of the previous year. In other months the
    // period stays empty, and its missing start date is what ends the function below.
    const Period december = c.f_consol.month() == 1 ? whole_month(c.f_consol.plus_months(-1)) : Period{};
    c.trace(" Empleado ", c.emp.empleado, " Consolidado Periodo anterior ", " del ", december.from, " Al ", december.to,
            " loc:f_consol ", c.f_consol, " loc:cpt_cns ", row.cpt.cpt_cns);
    if (!december.from) return 0;
    const double balance = last_balance(c.e, row.cpt.cpt_cns, december).value_or(0);
    c.trace(" Empleado ", c.emp.empleado, " VlrPagAcU$ ", balance, " del ", december.from, " Al ", december.to,
            " loc:f_consol ", c.f_consol, " loc:cpt_cns ", row.cpt.cpt_cns);
    return balance;
}

// With a balance of 1200 in both `consolidado_total` and `vlr_cons`, a previous balance of 1000,
// `payments` of 300 and earlier settlements of 50, the three kinds give 500, 250 and 200. The
// first kind works from `consolidado_total`, the others from `vlr_cons`, so they also part ways if
// a step has changed just one of the two.
double appropriation(const BalanceRow& row, double payments) {
    switch (row.cpt.appropriation) {
        case Appropriation::payments: return row.growth() + payments;
        case Appropriation::settlements: return row.vlr_cons - row.vlr_sal_act_ant + row.vlr_pag_mes_lqd;
        case Appropriation::nothing: return row.vlr_cons - row.vlr_sal_act_ant;
        case Appropriation::unknown: break;
    }
    // An unknown kind doesn't stop the run: it leaves a warning that names the concept and costs
    // the month at 0.
    row.c.e.run.warn_once(concat("Concepto ", row.cpt.cpt_cns, ": Pmc:TpApropiacion ", row.cpt.tp_apropiacion,
                                 " no se conoce, la apropiacion es 0"));
    return 0;
}

void pay_settlement_of_month(BalanceRow& row) {
    // If the employee didn't leave this month, the payment already in the row is kept, and it is
    // this that gets copied to the accumulated figure.
    if (row.c.left_this_month()) row.vlr_pag_act = buscarliqdef(row);
    row.vlr_pag_acu = row.vlr_pag_act;
}

void pay_settlement_of_month_or_balance(BalanceRow& row) {
    // Under this setting the accumulated payments belong to `buspagano`, and going on would
    // overwrite them.
    if (row.c.pmc.payments.bus_pag_ano) return;
    pay_settlement_of_month(row);
    // Runs after the copy to `vlr_pag_acu`, so the fallback shows only in the month. With no
    // payment and a previous balance of 800, the month shows 800 and the accumulated figure 0.
    row.vlr_pag_act = positive_or(row.vlr_pag_act, row.vlr_sal_act_ant);
}

void appropriate_settlement(BalanceRow& row) {
    pay_settlement_or_balance(row);
    // May be negative: a settlement of 900 against a previous balance of 1000 gives -100.
    row.apropiacion = row.vlr_pag_act - row.vlr_sal_act_ant;
}

void appropriate_payroll_or_settlement(BalanceRow& row) {
    const Case& c = row.c;
    pay_settlement_or_balance(row);
    const Date first = c.f_consol.first_of_month();
    const double in_payroll = c.e.drumo.o_salpro(c.emp, row.cpt.agr_cpt_retiro, first, c.f_consol);
    if (in_payroll > 0) {
        // The accumulated figure is added to the appropriation below, so it is cleared to let the
        // payroll amount stand alone. Payroll pay of 700 against a previous balance of 600 gives
        // 100, whatever had accumulated.
        row.vlr_pag_acu = 0;
        row.vlr_pag_act = in_payroll;
    }
    c.trace("Apropiacion por W  Empleado ", c.emp.empleado, " Ano Mes Retiro ", c.emp.f_retiro.year_month(),
            " VlrPagAcUmulado$ ", in_payroll, " del FchIni$ ", c.f_consol.first_of_month(), " al FchFnl$ ", c.f_consol,
            " VlrPagAct$ ", row.vlr_pag_act, " VlrSalActAnt$ ", row.vlr_sal_act_ant);
    row.apropiacion = row.vlr_pag_act + row.vlr_pag_acu - row.vlr_sal_act_ant;
    c.trace("     Apropiacion$ ", row.apropiacion, " VlrPagAcU$ ", row.vlr_pag_acu, " VlrPagAct$ ", row.vlr_pag_act,
            " VlrSalActAnt$ ", row.vlr_sal_act_ant);
}

void appropriate_excess(BalanceRow& row) {
    // The reset is needed because the next call may leave this field alone, as it does under
    // `bus_pag_ano`, and an older payment would then count. A settlement of 900 against a previous
    // balance of 700 appropriates 200; one of 500 appropriates 0.
    row.vlr_pag_act = 0;
    pay_settlement_of_month_or_balance(row);
    row.apropiacion = std::max(0.0, row.vlr_pag_act - row.vlr_sal_act_ant);
}

Line line_of(const Case& c, const Liquidation& liq, const Written& last) {
    return {last.shown, &c.e, liq.salary.prom_mes, last.vlr_pag_emp, last.vlr_sal_act_ant, c.fch_retiro};
}

bool keeps_own_figures(const Case& c, std::initializer_list<Retirados> letters) {
    return among(c.pmc.leavers.retirados, letters) || c.pmc.leavers.cons_norm_ret == LeaverTreatment::keep_balance;
}

LeaverSource leaver_source(const BalanceRow& row, std::string_view politica, std::string_view month_payments) {
    // Static because the returned source holds a span over it, which has to stay valid after the
    // return. The letter is likewise a view into the settings, so the source must not outlive
    // them.
    static constexpr std::string_view val_pago_mes[] = {"Pmc:ValPagoMes"};
    const LeaverSettings& leavers = row.c.pmc.leavers;
    // A premium's row without a settlement grouping of its own reads its concept's settlement all the same.
    const bool premium = &row.cpt != &row.c.pmc.own_row;
    // The premium's row is told apart by address, not by content: a row built on a copy of
    // `own_row` would be taken for the premium's.
    return {.politica = politica,
            .letter = {&leavers.retirados_letter, 1},
            .settings = leavers.val_pago_mes ? val_pago_mes : std::span<const std::string_view>{},
            .settlement = row.cpt.agr_cpt_retiro,
            .main_settlement = premium ? std::string_view{row.c.pmc.own_row.agr_cpt_retiro} : std::string_view{},
            .shows_paid = leavers.agrupa,
            .month_payments = month_payments,
            .found_later = leavers.agrupa,
            .month_by_month = leavers.consolidado_mes,
            .decimals = stored_value_decimals(row.c)};
}

void count_once(BalanceRow& row, const LeaverSource& source) {
    const LeaverRow figures{row.vlr_sal_act_ant, row.apropiacion, row.vlr_pag_act, row.vlr_cons};
    // This branch returns without setting `counted`, so `move_ecs` still rounds the appropriation
    // of a re-hire's row.
    if (row.c.e.stored.left_an_earlier_period()) {
        // The earlier period's settlement that the row counts shows as paid, beside what the payroll paid before
        // it; the month's payments hold the settlement's lines too.
        if (row.vlr_pag_mes_lqd > 0)
            row.vlr_pag_act =
                row.vlr_pag_mes_lqd +
                paid_beside_settlement(row.c.e, row.c.e.stored, row.cpt.agr_pag_vac_act, row.vlr_pag_mes_lqd);
        return rehire_counted_once(row.c.e, row.cpt.cpt_cns, source, figures);
    }
    // Once this is true, `move_ecs` stores the appropriation without rounding it.
    row.counted = counted_once(row.c.e, row.cpt.cpt_cns, source, figures);
    if (row.counted) row.trace(" Retirado contado una vez Empleado ");
}

Ecs& move_ecs(const BalanceRow& row, const Liquidation& liq, std::optional<int> decimals) {
    const Case& c = row.c;
    // Keyed by the closing date, not by `f_consol`, which may have been moved to the 30th or to a
    // leaving date.
    Ecs& ecs = c.e.ecs(row.cpt.cpt_cns, c.f_cierre);
    ecs.prdsldact = row.dias_cons;
    // Only the balance and the appropriation are rounded. With 0 decimals, a balance of 1000.4 and
    // a previous one of 900.3, the row stores 1000, an appropriation of 100 and still 900.3, so
    // the stored figures need not add up exactly.
    ecs.vlrsldact = decimals ? round_to(row.vlr_cons, *decimals) : row.vlr_cons;
    ecs.vlrapract = decimals && !row.counted ? round_to(row.apropiacion, *decimals) : row.apropiacion;
    ecs.vlrsldant = row.vlr_sal_act_ant;
    ecs.vlrpagant = 0;
    ecs.vlrpagacu = row.vlr_pag_acu;
    ecs.vlrpagact = row.vlr_pag_act;
    ecs.dias_t_t = liq.accrual.dias_servicio;
    ecs.diar_r = liq.accrual.dia_aus;
    ecs.sal_pro = Rounded<0>{liq.salary.prom_mes};  // As the line lists it.
    ecs.sal_bas = liq.salary.slr_bsc_mes;
    if (decimals)
        c.trace(" Despues Redondeo ECS:Vlrsldact ", ecs.vlrsldact, " ECS:Vlrcontt ", ecs.vlrcontt, " ECS:VlrAprAct ",
                ecs.vlrapract, c.pmc.spelt("PMC:Redondeo", pmc("Pmc:Redondeo")));
    c.trace(" --FIN move_ecs Empleado ", c.emp.empleado, " SALDO ANTERIOR ecs:vlrsldant ", ecs.vlrsldant,
            " SALDO ACTUAL ecs:vlrsldact vlr_cons$ ", ecs.vlrsldact, " APROPIACION ecs:VlrAprAct ", ecs.vlrapract,
            " PAGOS ecs:VlrPagAcu ", ecs.vlrpagacu, " dias_cons$ ", row.dias_cons, " ECS:CNSTARV ",
            static_cast<double>(ecs.cnstarv));
    return ecs;
}

}  // namespace vorta::vacation_balance
