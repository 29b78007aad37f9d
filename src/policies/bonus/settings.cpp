/*
 * Turns the variables of a concept into the typed Settings that the bonus policies work from. Each
 * group of settings has its own reader, and read_settings puts them together under a Dialect that
 * holds what differs between SPRGN and SPRES. sprgn_settings then adds steps that SPRES does not
 * take: period bounds, the salary revision, moving dates and the payment month. Stored codes
 * become enum values here, and several are also kept as read under `shown`, beside their meaning.
 */
#include "policies/bonus/settings.h"

#include "policies/common/system_variables.h"
#include "runtime/legal.h"
#include "runtime/number.h"

namespace vorta::bonus {
namespace {

/// A half-year of commercial months: the days of a whole half-year, and of the average, when the concept sets none.
constexpr int half_year_days = legal::commercial_year.only() / 2;

/// The meaning of a letter whatever its case, and whether it was stored as the capital.
template <class Enum>
Letter<Enum> letter(std::string_view stored, std::initializer_list<std::pair<std::string_view, Enum>> known) {
    // The match ignores case, but the second member is true only for the exact capital: with "A"
    // known, a stored "a" gives the same value with false.
    for (const auto& [capital, value] : known)
        if (same(stored, capital)) return {value, stored == capital};
    // A letter that is not in the list gives a default Letter, so the defaults of that type decide
    // what an unlisted code means.
    return {};
}

/// "01" to "12" as the month; any other code, which no rule tells apart, as none.
int month_code(std::string_view code) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // The length is tested first, so that code[0] and code[1] exist when they are read. "7" and "
    // 7" are therefore no month, while "07" is 7.
    if (code.size() != 2 || !digit(code[0]) || !digit(code[1])) return 0;
    const int month = (code[0] - '0') * 10 + (code[1] - '0');
    // "13" and above become 0, and "00" is 0 already, so 0 is the one value that stands for no
    // month.
    return month <= 12 ? month : 0;
}

// Flags hold for one letter only, and not always "S": no_origen and others differ, so a new flag
// should be checked against the letter that concepts store.
GateSettings gate_settings(const ConceptVariables& v) {
    std::string sections = v.text(pmc("Pmc:EMVSeccion"));
    // The second list extends the first after a comma, and the two reach the section rule as one
    // list. An empty second list adds no comma.
    if (const std::string more = v.text(pmc("Pmc:EMVSeccion2")); !more.empty()) sections += ',' + more;
    return {
        .npag = v.is(pmc("Pmc:Npag"), "S"),
        .emp_sena_ley50 = v.is(pmc("Pmc:EmpSenaLey50"), "S"),
        .no_origen = v.is(pmc("Pmc:Origen"), "N"),
        .rev_apr_ant = v.is(pmc("Pmc:RevAprAnt"), "S"),
        .no_pag31_ing = v.is(pmc("Pmc:NoPag31Ing"), "S"),
        .sections = {v.text(pmc("Pmc:EMVVariable")), sections},
        .asociacion = v.text(pmc("Pmc:Asociacion")),
        .cpt_ase = v.text(pmc("Pmc:CptAse")),
    };
}

LeaverSettings leaver_settings(const ConceptVariables& v) {
    // Only five characters count here, both for the grouping of a leaver's payments and for whether it is set.
    const std::string agrup_cpt_pag = v.text(cut_to(5, pmc("Pmc:Agrup_Cpt_Pag")));
    // This grouping wins over "Pmc:Agrup_Cpt_Pag" in `agrupa` when it is set. has_agrup_cpt_pag
    // still looks at the other variable alone, so it can be false while `agrupa` holds a grouping.
    const std::string agrup_cpt_pliq = v.text(pmc("Pmc:Agrup_Cpt_PLiq"));
    const std::string retirados = v.code(pmc("Pmc:Retirados"));
    const std::string respetadias = v.text(pmc("Pmc:Respetadias"));
    const std::string rev_pago_ret = v.text(pmc("Pmc:RevPagoRet"));
    // An unlisted code falls to the last argument of `meaning`: no treatment for "Pmc:Retirados",
    // no kept days for "Pmc:Respetadias", and the plain leaver rule for "Pmc:RevPagoRet". The
    // codes as read go to `shown`, where an unlisted one can still be seen.
    return {
        .retirados = meaning(retirados,
                             {{"P", Retirados::against_settlement_not_negative},
                              {"N", Retirados::settled_in_year},
                              {"S", Retirados::settled_in_month},
                              {"L", Retirados::against_settlement},
                              {"W", Retirados::against_accumulated},
                              {"CW", Retirados::against_month_or_accumulated},
                              {"AR", Retirados::cleared_to_leaving},
                              {"AS", Retirados::cleared_in_month},
                              {"EP", Retirados::emptied},
                              {"LA", Retirados::unappropriated},
                              {"G", Retirados::cleared_in_year},
                              {"A", Retirados::cleared}},
                             Retirados::none),
        .jubilados = v.is(pmc("Pmc:Jubilados"), "S"),
        .maneja_sust = v.is(pmc("Pmc:ManejaSust"), "S"),
        .ctrol_ret = v.is(pmc("Pmc:CtrolRet"), "S"),
        .respetadias =
            meaning(respetadias, {{"C", RespectDays::worked}, {"S", RespectDays::accrued}}, RespectDays::none),
        .new_process = v.is(pmc("Pmc:NewProcess"), "S"),
        .consolidado_mes = v.is(pmc("Pmc:ConsolidadoMes"), "M"),
        .fctrol_ret = v.date(pmc("Pmc:FctrolRet")),
        .has_agrup_cpt_pag = !agrup_cpt_pag.empty(),
        .agrupa = agrup_cpt_pliq.empty() ? agrup_cpt_pag : agrup_cpt_pliq,
        .cpt_sin_pago = v.is(pmc("Pmc:CptSinPago"), "S"),
        .rev_pago_ret = meaning(rev_pago_ret, {{"S", UnpaidLeaver::keeps_balance}, {"C", UnpaidLeaver::as_active}},
                                UnpaidLeaver::leaver),
        .nctrol_ant = v.is(pmc("Pmc:NctrolAnt"), "E"),
        .valida_ret = v.is(pmc("Pmc:ValidaRet"), "S"),
        .mostrar_dias_ret = v.is(pmc("Pmc:MostrarDiasRet"), "S"),
        .shown = {.retirados = retirados, .respetadias = respetadias, .rev_pago_ret = rev_pago_ret},
    };
}

// `dias_pag` arrives already scaled by the dialect and is divided once more by "Pmc:DivDias": 15
// days with a divisor of 2 give 7.5. dias_pag_read keeps the 15.
DaySettings day_settings(const ConceptVariables& v, double dias_pag) {
    const int dias_semestre = v.integer(pmc("Pmc:Dias_semestre"));
    const double div_dias = v.number(pmc("Pmc:DivDias"));
    const std::string tp_ctl_dias_minimos = v.text(pmc("Pmc:TpCtlDiasMinimos"));
    const std::string caldias_t = v.code(pmc("Pmc:caldiasT"));
    // ctrol_facu works the other way round from most flags: it is on unless the concept says "N",
    // so a blank turns it on. aplica_au takes "A" and "T" alike, and tip_au asks only whether its
    // variable holds something. "Pmc:DivHrsTTL" is stored in hundredths, so 24000 is read as 240.
    return {
        .dias_pag = dias_pag / div_dias,
        .dias_semestre = dias_semestre > 0 ? dias_semestre : half_year_days,
        .f_ul_pag = v.date(pmc("Pmc:F_UlPag")),
        .f_ini_acu = v.date(pmc("Pmc:F_IniAcu")),
        .no_febrero = v.is(pmc("Pmc:MnjFebrero"), "N"),
        .dias_minimos = v.number(pmc("Pmc:Dias_Minimos")),
        .calcula_dias = v.is(pmc("Prs:CalculaDias"), "S"),
        .tip_au = !v.text(pmc("Pmc:TipAu")).empty(),
        .fi_au = v.date(pmc("Pmc:Fi_Au")),
        .ff_au = v.date(pmc("Pmc:Ff_Au")),
        .agrup_cpt_au = v.text(pmc("Pmc:Agrup_Cpt_AU")),
        .aplica_au = v.is(pmc("Pmc:APlicaAu"), "A") || v.is(pmc("Pmc:APlicaAu"), "T"),
        .dias_pag_read = dias_pag,
        .div_dias = div_dias,
        .ctrol_facu = !v.is(pmc("Pmc:CtrolFAcu"), "N"),
        .respeta_antg = v.is(pmc("Pmc:RespetaAntg"), "C"),
        .minimum_on_bonus_days = v.is(pmc("Pmc:TpCtlDiasMinimos"), "P"),
        .control_aus = v.is(pmc("Pmc:ControlAus"), "S"),
        .by_hours = v.is(pmc("Pmc:caldiasT"), "HT"),
        .agrup_hrs_ttl = v.text(pmc("Pmc:AgrupHrsTTL")),
        .div_hrs_ttl = v.qualified("AG", "AG").number(pmc("Pmc:DivHrsTTL")) / 100,
        .shown = {.tp_ctl_dias_minimos = tp_ctl_dias_minimos, .caldias_t = caldias_t},
    };
}

SalarySettings salary_settings(const ConceptVariables& v) {
    Prs prs = average_salary_settings(v);
    // The average needs a positive number of days, so zero or a negative value gives way to the
    // whole half-year, as dias_semestre does in day_settings.
    if (prs.diaslrprm <= 0) prs.diaslrprm = half_year_days;
    const std::string tipo_salario = v.code(pmc("Pmc:TipoSalario"));
    // "Pmc:ILA" is stored in thousandths, so 500 becomes 0.5. An unlisted salary type means no
    // fixed salary, but an unlisted salary class still has a meaning: the base is taken by hours.
    return {
        .prs = prs,
        .sal_fijo = v.number(pmc("Pmc:SalFijo")),
        .ila = v.number(pmc("Pmc:ILA")) / 1000,
        .tipo_salario = meaning(tipo_salario,
                                {{"SMA", FixedSalary::basic_days},
                                 {"SML", FixedSalary::minimum_salaries},
                                 {"FD", FixedSalary::by_division}},
                                FixedSalary::none),
        .clase_salario = meaning(v.code(pmc("Pmc:CLaseSalario")),
                                 {{"M", DayOfBase::whole_base}, {"D", DayOfBase::thirtieth}}, DayOfBase::by_hours),
        .mnj_moneda = CurrencyHandling{v.text(pmc("Pmc:MnjMoneda"))},
        .tipo_salario_shown = tipo_salario,
    };
}

PaymentSettings payment_settings(const ConceptVariables& v) {
    // The text is kept beside the month number because month_code turns every unusable code into
    // 0, after which they can no longer be told apart.
    const std::string mes_pago = v.text(pmc("Pmc:MesPago"));
    return {
        .agr_pag_prm_act = v.text(pmc("Pmc:AgrPagPrmAct")),
        .f_ini_pag = v.date(pmc("Pmc:F_iniPag")),
        .bsq_anticipos = v.is(pmc("Pmc:BsqAnticipos"), "S"),
        .agr_pag_prm = v.text(pmc("Pmc:Agr_Pag_Prm")),
        .fch_ini_pag = v.date(pmc("Pmc:Fch_Ini_Pag")),
        .agr_cpt_retiro = v.text(pmc("Pmc:AgrCptRetiro")),
        .ver_emr = v.is(pmc("Pmc:VerEMR"), "S"),
        .mes_pago = month_code(mes_pago),
        .mes_pago_shown = mes_pago,
        .busc_pagos_ano = v.is(pmc("Pmc:BuscPagosAno"), "S"),
        .mnj_mes_pago = v.is(pmc("Pmc:MnjMesPago"), "S"),
        .liq_neg = v.is(pmc("Pmc:liqNeg"), "S"),
    };
}

RowSettings row_settings(const ConceptVariables& v) {
    const std::string tp_apropiacion = v.code(pmc("Pmc:TpApropiacion"));
    const std::string ano_fiscal = v.code(pmc("Pmc:AnoFiscal"));
    // A blank appropriation type is a listed choice, net of the year's payments, and differs from
    // a code that is not in the list, which becomes `unknown`. For the fiscal year, a blank is
    // like any other unlisted code: continuous.
    return {
        .tp_apropiacion = meaning(tp_apropiacion,
                                  {{"", Appropriation::net_of_year_payments},
                                   {"G", Appropriation::year_payments_kept},
                                   {"I", Appropriation::accrued_value},
                                   {"A", Appropriation::month_payments_accumulated},
                                   {"T", Appropriation::net_of_month_payments},
                                   {"H", Appropriation::without_month_payments},
                                   {"C", Appropriation::printed_value},
                                   {"P", Appropriation::growth_only}},
                                  Appropriation::unknown),
        .apropia_posit = v.is(pmc("Pmc:ApropiaPosit"), "S"),
        .ano_fiscal =
            meaning(ano_fiscal, {{"S", FiscalYear::half_year}, {"A", FiscalYear::year}}, FiscalYear::continuous),
        .tp_inf_cnsl = v.is(pmc("Pmc:TpInfCnsl"), "P"),
        .pagos_acu = v.is(pmc("Pmc:PagosACU"), "S"),
        .whole_days = v.is(pmc("Pmc:DiasProp"), "N"),
        .redondeo = v.is(pmc("Pmc:Redondeo"), "T"),
        .shown = {.tp_apropiacion = tp_apropiacion, .ano_fiscal = ano_fiscal},
    };
}

InterestSettings interest_settings(const ConceptVariables& v) {
    // The rate is stored as a percentage and held as a fraction, so 12 becomes 0.12.
    // intereses_prima multiplies by it directly and must not divide again.
    return {
        .paga_int = v.is(pmc("Pmc:Paga_Int"), "S"),
        .porc_int = v.number(pmc("Pmc:Porc_int")) / 100,
        .dia_int = v.number(pmc("Pmc:DiaInt")),
        .porc_fijo = v.is(pmc("Pmc:PorcFijo"), "S"),
        .agr_pag_int = v.text(pmc("Pmc:AgrPagInt")),
        .f_ini_pag_int = v.date(pmc("Pmc:F_iniPagInt")),
    };
}

/// In SPRGN a leaving after the date, a 31st counting as the 30th.
bool after_the_date(Date f_retiro, Date f_consol) { return f_retiro.at_most_30th() > f_consol; }
/// In SPRES a leaving in a later month.
bool in_a_later_month(Date f_retiro, Date f_consol) { return f_retiro.year_month() > f_consol.year_month(); }

// Stored concepts rely on SPRES's spellings: the days are whole, not hundredths, and the name has a leading blank.
const Dialect general_dialect{.dias_pag_per_day = 100,
                              .ffin_acu = pmc("Pmc:FFinAcu"),
                              .leaves_later = after_the_date,
                              .sin_salario = " Empleado sin Salario Calculado Revise ",
                              .conversion = Conversion::as_concept_says};
// The two tests of leaving part within a month: for a run of 15 June, a leaving on 20 June is
// later in SPRGN but not in SPRES, which compares year and month alone.
const Dialect half_yearly_dialect{.dias_pag_per_day = 1,
                                  .ffin_acu = pmc(" Pmc:FFinAcu"),
                                  .leaves_later = in_a_later_month,
                                  .sin_salario = "Empleado sin Salario Calculado Revise ",
                                  .ila_twelfths = true,
                                  .conversion = Conversion::always};

Settings read_settings(const ConceptVariables& v, const Dialect& dialect) {
    // The same 15 days are stored as 1500 for SPRGN and as 15 for SPRES. Scaling here lets
    // day_settings treat both alike.
    const double dias_pag = v.number(pmc("Pmc:Dias_Pag")) / dialect.dias_pag_per_day;
    return {
        .dialect = dialect,
        .gates = gate_settings(v),
        .calendar = {.tip_cld = v.text(pmc("Pmc:TipCld")),
                     .tip_cld_prom = v.text(pmc("Pmc:TipCldProm")),
                     .f_fin_acu = v.date(pmc("Pmc:F_FIN_ACU")),
                     .ffin_acu = v.date(dialect.ffin_acu)},
        .leavers = leaver_settings(v),
        .days = day_settings(v, dias_pag),
        .salary = salary_settings(v),
        .payments = payment_settings(v),
        .row = row_settings(v),
        .interest = interest_settings(v),
    };
}

// 15 May 2023 gives 1 January 2023, and 1 July gives itself.
Date half_year_start(Date date) { return {date.year(), date.month() <= 6 ? 1 : 7, 1}; }

/// "Pmc:MnjFechasInf", upper-cased: what a date variable that holds 99 follows.
enum class MovingDates { none, half_year /* "SEMESTRE" */, year /* "ANUAL" */ };

/// A date variable that holds 99 follows the run's half-year or year.
void resolve_moving_dates(Settings& s, MovingDates mnj_fechas_inf, Date f_cierre) {
    // The test is on the date's underlying number, so 99 is a marker here and not a day of the
    // calendar.
    constexpr int moving = 99;
    if (mnj_fechas_inf == MovingDates::none) return;
    const Date start = mnj_fechas_inf == MovingDates::year ? Date{f_cierre.year(), 1, 1} : half_year_start(f_cierre);
    // The pointers let the loop rewrite the settings in place. Other dates, such as the start of
    // the interest payments, are not in the list and keep what the concept holds.
    for (Date* date : {&s.payments.fch_ini_pag, &s.payments.f_ini_pag, &s.days.fi_au, &s.days.f_ini_acu})
        if (date->number() == moving) *date = start;
    // The last payment closes the period before, so it falls one day earlier than the other dates:
    // for a run in August, 30 June under "SEMESTRE" and 31 December of the previous year under
    // "ANUAL".
    if (s.days.f_ul_pag.number() == moving) s.days.f_ul_pag = start - 1;
}

}  // namespace

Settings sprgn_settings(PolicyRun& run) {
    const ConceptVariables& v = run.variables;
    Settings s = read_settings(v, general_dialect);
    s.calendar.revdias_cpr_shown = v.text(pmc("Pmc:RevdiasCPR"));
    s.calendar.revdias_cpr = letter<PeriodBound>(
        s.calendar.revdias_cpr_shown,
        {{"A", PeriodBound::consolidate_at_end}, {"P", PeriodBound::average_to_end}, {"N", PeriodBound::never}});
    LeaverSettings& leavers = s.leavers;
    // This comes from a system variable and not from the concept, so it is read through the run,
    // then trimmed and upper-cased by hand before its letter is matched.
    leavers.shown.rev_sal_ant = upper(trim(run.drumo.leervsv(vsv("Pmc:RevSalAnt"))));
    leavers.rev_sal_ant = meaning(leavers.shown.rev_sal_ant, {{"S", RevSalAnt::all}, {"P", RevSalAnt::this_month}},
                                  RevSalAnt::earlier_months);
    resolve_moving_dates(
        s,
        meaning(v.code(pmc("Pmc:MnjFechasInf")), {{"SEMESTRE", MovingDates::half_year}, {"ANUAL", MovingDates::year}},
                MovingDates::none),
        run.f_cierre);
    // A concept without this date counts payments from the start of the half-year, even when its
    // moving dates follow the year. Only a 99 takes the start of the year.
    s.payments.fch_ini_pag = date_or(s.payments.fch_ini_pag, half_year_start(run.f_cierre));
    // The run's own month replaces whatever "Pmc:MesPago" held. A July run gives "07" and 7; an
    // August run gives an empty text, which month_code reads as 0, so no payment month is set.
    if (s.payments.mnj_mes_pago) {
        s.payments.mes_pago_shown = opens_half_year(run.f_cierre) ? run.f_cierre.mes() : "";
        s.payments.mes_pago = month_code(s.payments.mes_pago_shown);
    }
    return s;
}

// No moving dates are resolved here, so a date variable that holds 99 keeps that number, and an
// empty fch_ini_pag stays empty.
Settings spres_settings(const ConceptVariables& v) { return read_settings(v, half_yearly_dialect); }

}  // namespace vorta::bonus
