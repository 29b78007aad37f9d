/*
 * Works out the money side of a bonus row: what was paid, the balance carried over and the amount
 * to appropriate. A `Figures` value is handed from step to step; `revpagmes`,
 * `with_settlement_paid` and `counted_once` take it by copy, so the caller must keep what they
 * return. `appropriation` reads `vlr_cons` as it stands, so a correction counts only if made
 * before it. Finally `move_ecs` fills the employee's row, which `Signature` can stamp and
 * `trace_row` reports.
 */
#include "policies/bonus/figures.h"

#include "runtime/number.h"

namespace vorta::bonus {
// Asks twice for the same group of concepts and the same window, once for the value and once for
// the hours, so the two results describe the same payments.
Paid bonus_paid(const Case& c, Period window) {
    const auto sum = [&](Measure measure) {
        return c.e.drumo.o_salpro(c.e.emp, c.pmc.payments.agr_pag_prm_act, window.from, window.to, measure);
    };
    return {sum(Measure::valor), sum(Measure::horas)};
}

std::vector<Date> periods_ended_in_month(const Case& c) {
    // The month ends at the consolidation date, not at its last calendar day, so a period that
    // ended later in the month is left out.
    const Period month{c.loc.f_consol.first_of_month(), c.loc.f_consol};
    std::vector<Date> ends;
    for (const EarlierPeriod& period : c.e.rows<EarlierPeriod>()) {
        c.e.trace(" VerEMR Finimes$ ", month.from, " EMR:F_RETIRO ", period.f_retiro, " loc:f_consol ", month.to);
        if (month.holds(period.f_retiro)) ends.push_back(period.f_retiro);
    }
    return ends;
}

// Adds up the settlements of the earlier periods that ended this month, passing over the one that
// ended on `except`. Without a group of settlement concepts the answer is 0, and no period is
// looked up.
double ver_emr(const Case& c, Date except) {
    const std::string& agr_cpt_retiro = c.pmc.payments.agr_cpt_retiro;
    c.e.trace(" VerEMR", named("Pmc:AgrCptRetiro"), agr_cpt_retiro);
    if (agr_cpt_retiro.empty()) return 0;
    const Date finimes = c.loc.f_consol.first_of_month();
    double total = 0;
    for (const Date f_retiro : periods_ended_in_month(c)) {
        if (f_retiro == except) continue;
        total += c.e.drumo.o_baseld(c.e.emp, f_retiro, agr_cpt_retiro);
        c.e.trace(" Encontro VerEMR Finimes$ ", finimes, " EMR:F_RETIRO ", f_retiro, " VlrPagmESlQD$ ", total);
    }
    c.e.trace(" Fin VerEMR Finimes$ ", finimes, " VlrPagmESlQD$ ", total);
    return total;
}

// The settlement at the retirement date of the employee's present record, where `ver_emr` looks at
// those of earlier periods.
double buscarliqdef(const Case& c) {
    const Emp& emp = c.e.emp;
    const double paid = c.e.drumo.o_baseld(emp, emp.f_retiro, c.pmc.payments.agr_cpt_retiro);
    c.e.trace(" EN buscarliqdef Empleado ", emp.empleado, named("Pmc:AgrCptRetiro"), c.pmc.payments.agr_cpt_retiro,
              " VlrPagAct$ ", paid, " emp:F_Retiro ", emp.f_retiro);
    return paid;
}

double buscarecsconperant(const Case& c, int month) {
    c.e.trace(" buscarecsconperant loc:mesFiscal ", month);
    // A balance is carried over only into the first month of a half-year; the other months get 0.
    if (month != 1 && month != 7) return 0;
    const Period closing = month_before({c.loc.f_consol.year(), month, 1});
    // For month 7 this searches June, and for month 1 the December before. The window also stops a
    // day short of the consolidation date, so a balance stored at that date is not taken for an
    // earlier one. Finding none gives 0.
    return last_balance(c.e, c.e.run.concepto, {closing.from, std::min(closing.to, c.loc.f_consol - 1)}).value_or(0);
}

std::optional<double> kept_days(const Case& c, const Figures& f) {
    const RespectDays respetadias = c.pmc.leavers.respetadias;
    // Under `worked` the days that earn the bonus are kept, cut to the stored width; otherwise the
    // days of pay, which come already computed. An empty result, under `none`, is different from
    // keeping 0 days.
    const double dias_p = respetadias == RespectDays::worked ? in_five_characters(f.dias_prima) : f.dias_p;
    c.e.trace(named("Pmc:Respetadias"), c.pmc.leavers.shown.respetadias, " loc:dias_p ", dias_p);
    if (respetadias == RespectDays::none) return std::nullopt;
    return dias_p;
}

bool heeds_early_payment(const Settings& pmc) {
    using enum Appropriation;
    // `net_of_month_payments` is absent here, although `appropriation` computes it with the same
    // formula as these four.
    return pmc.row.appropriates(
               {net_of_year_payments, year_payments_kept, accrued_value, month_payments_accumulated}) &&
           pmc.payments.paid_in({5, 11});
}

// Corrects the balance around the payment month. In that month the payments come off the printed
// value: 500,000 less a settlement of 100,000 and payments of 150,000 leaves 250,000. In the month
// after it, value and days become 0, and in other months the figures pass through unchanged.
Figures revpagmes(const Case& c, double printed, Figures f) {
    // Any setting other than 11 counts as May.
    const int mes_pago = c.pmc.payments.mes_pago == 11 ? 11 : 5;
    const int month = c.e.run.f_cierre.month();
    if (month == mes_pago) {
        f.vlr_cons = printed - (f.vlr_pag_mes_lqd + f.vlr_pag_act);
        // Rounding to nine decimals comes first, because a binary subtraction can leave
        // 7.0999999999 for 7.1, and cutting that to five characters would lose a thousandth.
        f.dias_p = in_five_characters(round_to(f.dias_p - f.dias_pag_act, 9));
    } else if (month == mes_pago + 1) {
        f.vlr_cons = f.dias_p = 0;
    }
    c.e.trace(" REVPAGMES", named("Pmc:MesPago"), c.pmc.payments.mes_pago_shown, " vlr_cons$ ", f.vlr_cons,
              " loc:dias_p ", f.dias_p);
    return f;
}

namespace {

void trace_appropriation(const Case& c, double apropiacion, const Figures& f) {
    c.e.trace(" APROPIACION Empleado ", c.e.emp.empleado, named("Pmc:TpApropiacion"), c.pmc.row.shown.tp_apropiacion,
              " Apropiacion$ ", apropiacion, " = vlr_cons$ ", f.vlr_cons, " menos VlrSalActAnt$ ", f.vlr_sal_act_ant,
              " mas  VlrPagmESlQD$ ", f.vlr_pag_mes_lqd, " mas VlrPagAct$ ", f.vlr_pag_act);
}

}  // namespace

double appropriation(const Case& c, double printed, const Figures& f) {
    const std::string& type = c.pmc.row.shown.tp_apropiacion;
    // Say the balance grows from 500,000 to 700,000, with a settlement of 100,000 and payments of
    // 50,000. Growth alone is 200,000, with the settlement 300,000, and with both 350,000.
    // Payments are added back because they have already lowered the balance.
    const double growth = f.vlr_cons - f.vlr_sal_act_ant;
    double apropiacion = 0;
    switch (c.pmc.row.tp_apropiacion) {
        case Appropriation::net_of_year_payments:
        case Appropriation::year_payments_kept:
        case Appropriation::accrued_value:
        case Appropriation::month_payments_accumulated:
        case Appropriation::net_of_month_payments: apropiacion = growth + f.vlr_pag_mes_lqd + f.vlr_pag_act; break;
        case Appropriation::without_month_payments: apropiacion = growth + f.vlr_pag_mes_lqd; break;
        // Starts from the printed value instead of `vlr_cons`, so what `revpagmes` did to the
        // balance has no effect here.
        case Appropriation::printed_value: apropiacion = printed - f.vlr_sal_act_ant + f.vlr_pag_mes_lqd; break;
        case Appropriation::growth_only: apropiacion = growth; break;
        case Appropriation::unknown:
            // An unknown type does not stop the run: the row gets 0, and the warning names the
            // type as it was written.
            c.e.run.warn_once(concat("Concepto ", c.e.run.concepto, ": ", name_of("Pmc:TpApropiacion"), " ", type,
                                     " no existe, se apropia 0"));
            break;
    }
    trace_appropriation(c, apropiacion, f);
    return apropiacion;
}

Figures with_settlement_paid(Figures f, bool accumulated_too) {
    // A negative settlement adds nothing, rather than reducing the payments: -50,000 counts as 0.
    f.vlr_pag_act += not_below_zero(f.vlr_pag_mes_lqd);
    if (accumulated_too) f.vlr_pag_acu += not_below_zero(f.vlr_pag_mes_lqd);
    return f;
}

// Hands the row's figures and the settings behind them to the leaver bookkeeping, and returns `f`
// unchanged.
Figures counted_once(const Case& c, Figures f, const Accrual& a, std::string_view politica,
                     std::string_view found_later, std::optional<int> decimals) {
    // The documented settings of the ledger's table that are set.
    static constexpr std::string_view both[] = {"Pmc:CptSinPago", "Pmc:NewProcess"};
    const PaymentSettings& payments = c.pmc.payments;
    const LeaverSettings& leavers = c.pmc.leavers;
    // Picks a stretch of `both` without copying: the whole, its first name, its last, or nothing.
    // The array is static, so the view stays valid after the call.
    const std::span<const std::string_view> set = leavers.cpt_sin_pago && leavers.new_process ? std::span{both}
                                                  : leavers.cpt_sin_pago                      ? std::span{both}.first(1)
                                                  : leavers.new_process                       ? std::span{both}.last(1)
                                                                        : std::span<const std::string_view>{};
    const LeaverSource source{.politica = politica,
                              .letter = leavers.shown.retirados,
                              .settings = set,
                              .settlement = payments.agr_cpt_retiro,
                              .shows_paid = leavers.agrupa,
                              .month_payments = payments.agr_pag_prm_act,
                              .year_payments = payments.agr_pag_prm,
                              .found_later = found_later,
                              .month_by_month = leavers.consolidado_mes,
                              .consolidated = c.loc.f_consol,
                              .accrued = a.valor,
                              .decimals = decimals};
    const LeaverRow row{f.vlr_sal_act_ant, f.apropiacion, f.vlr_pag_act, f.vlr_cons};
    // An empty `estado` takes the rehire path. In the other branch the qualifier selects the outer
    // namespace's function of the same name, not this one.
    if (c.e.emp.estado.empty())
        rehire_counted_once(c.e, c.e.run.concepto, source, row);
    else
        vorta::counted_once(c.e, c.e.run.concepto, source, row);
    return f;
}

// Fills the row for the concept and closing date, and returns a reference to it, so that later
// changes, such as a signature, reach that same row. The days of pay go to `prdsldact` and the
// days that earn the bonus to `dias_t_t`; the average salary is rounded here, while the basic one
// is stored as it comes.
Ecs& move_ecs(Employee& e, const Figures& f, const Accrual& a) {
    e.trace(" INICIA move_ecs Empleado ", e.emp.empleado, " vlr_cons$ ", f.vlr_cons, " Apropiacion$ ", f.apropiacion);
    Ecs& row = e.ecs(e.run.concepto, e.run.f_cierre);
    row.prdsldact = f.dias_p;
    row.vlrsldact = f.vlr_cons;
    row.vlrsldant = f.vlr_sal_act_ant;
    row.vlrapract = f.apropiacion;
    row.vlrcontt = row.vlrpagant = 0;
    row.vlrpagacu = f.vlr_pag_acu;
    row.vlrpagact = f.vlr_pag_act;
    row.dias_t_t = f.dias_prima;
    row.diar_r = a.dia_aus;
    row.sal_pro = round_to(a.salary.prom_mes);
    row.sal_bas = a.salary.slr_bsc_mes;
    row.nrocontrato = e.emp.nrocontrato;
    e.trace(" EN move_ecs Empleado ", row.empleado, " ECS:VlrSldAnt ", row.vlrsldant, " ECS:VlrPagAct ", row.vlrpagact,
            " ECS:VlrPagAcu ", row.vlrpagacu, " ECS:Dias_T_T ", row.dias_t_t);
    e.trace(" ESTRUCTURA move_ecs Empleado ", row.empleado, " ECS:CCOSTO ", row.ccosto, " ECS:SECCION ", row.seccion);
    return row;
}

void trace_row(const Employee& e, const Ecs& row) {
    e.trace(" --FIN move_ecs Empleado ", row.empleado, " ECS:PrdSldAct ", row.prdsldact);
    // The run began by deleting the concept's rows, so this one is always new.
    e.trace(" ADD Agregando ECS Empleado ", row.empleado, " GLO:F_CIERRE ", row.f_cons, " loc:cpt_cns ", row.concepto,
            " ecs:vlrsldact ", row.vlrsldact, " ecs:VlrAprAct ", row.vlrapract);
}

// The date is read once, at construction, so rows signed by the same object carry the same date
// even if the run passes midnight.
Signature::Signature(const Context& ctx)
    : cdgcia_{ctx.cia.compania}, fch_mdf_{Moment{ctx.clock().date}.iso()}, usuario_{ctx.usuario} {}

void Signature::sign(Ecs& row) const {
    row.cdgcia = cdgcia_;
    row.fch_mdf = fch_mdf_;
    row.usuario = usuario_;
}

}  // namespace vorta::bonus
