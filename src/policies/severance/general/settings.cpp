/*
 * Turns the text variables of a concept, and a few system-wide ones, into typed settings that the
 * rest of the run reads. Coded options go through a table that maps each code to an enumerator and
 * names a fallback, so an unknown code selects the fallback instead of failing here. Several raw
 * codes are kept beside their meaning in fields ending in `_shown`. One Settings object is built
 * per run, and its interest row is derived from its severance row.
 */
#include "policies/severance/general/settings.h"

#include "policies/common/system_variables.h"
#include "policies/severance/general/variables.h"
#include "policies/severance/scegn.h"
#include "runtime/legal.h"
#include "runtime/number.h"

namespace vorta::severance {
namespace {

// Joins both lists with a comma and keeps the first 100 characters. The second list is the one cut
// first: 60 characters, the comma and 50 more make 111, so the last 11 are lost.
UnionSections union_sections(const ConceptVariables& v) {
    std::string list = v.text(pmc("Pmc:EMVSeccion"));
    if (const std::string more = v.text(pmc("Pmc:EMVSeccion2")); !more.empty()) list += ',' + more;
    return {v.text(pmc("Pmc:EMVVariable")), std::string{left(list, 100)}};
}

// The severance concept names the interest concept, whose own variables are then read from the
// catalog. The severance mode goes along as the value to use if the interest concept sets none.
RowSettings interest_row_of(PolicyRun& run, const RowSettings& severance_row) {
    const std::string cpto_i = scegn_also_writes(run.variables);
    return {cpto_i, run.drumo.variables(cpto_i), severance_row.consolidado_mes_shown};
}

}  // namespace

// Read from the catalog's system variables, not from the concept. Matching differs by option: "SI"
// turns rel_sind on, since only its first letter counts, but leaves rev_emsp off, which needs
// exactly "S".
SystemOptions::SystemOptions(Catalog& catalog)
    : carga_acu{upper(left(catalog.leervsv(vsv("liq:CargaAcu")), 1))},
      rel_sind{same(left(catalog.leervsv(vsv("SCEGN:REL_SIND")), 1), "S")},
      rev_sal_ant{upper(catalog.leervsv(vsv("Pmc:RevSalAnt")))},
      rev_emsp{catalog.leervsv(vsv("Pmc:RevEMSP")) == "S"},
      limite_retiro{vorta::limite_retiro(catalog)},
      // Severance creates this variable under its own spelling and with a blank default, which the VSV of a
      // company that runs it first keeps and its figures rely on: its reading stays apart from the other families'.
      rev_liq_aplaz{catalog.leervsv(vsv("PMC:RevLiqAplaz").spelt("Pmc:RevLiqAplaz").defaulting(""))} {
    // The value is dropped. The read is kept for its effect on the VSV, where a variable that is
    // first read can be created, as the note on rev_liq_aplaz describes.
    catalog.leervsv(vsv("Pmc:CargarCVRCpt"));
}

// condition_fails is true only when Pmc:Origen is filled and Pmc:Condicion is blank; a blank
// Pmc:Origen means there is no condition to fail. emv_seccion2 is already merged into `sections`
// and is kept separately so that the trace can show it.
GateSettings::GateSettings(const ConceptVariables& v)
    : sections{union_sections(v)},
      emv_seccion2{v.text(pmc("Pmc:EMVSeccion2"))},
      emp_sena_ley50{v.is(pmc("Pmc:EmpSenaLey50"), "S")},
      sal_int{v.is(pmc("Pmc:SalInt"), "S")},
      npag{v.is(pmc("Pmc:Npag"), "S")},
      condition_fails{!v.text(pmc("Pmc:Origen")).empty() && v.text(pmc("Pmc:Condicion")).empty()},
      liq_fecha_fin_mes{v.text(pmc("Pmc:LiqFechaFinMes"))},
      tip_cld{v.code(pmc("Pmc:TipCld"))},
      tip_cld_ces{v.code(pmc("Pmc:TipCldCes"))},
      f_fin_acu{v.date(pmc("Pmc:FFinAcu"))},
      fini_acu{v.date(pmc("Pmc:FiniAcu"))},
      mnj_fechas_inf{v.code(pmc("Pmc:MnjFechasInf"))},
      f_ult_cons{v.date(pmc("Pmc:F_Ult_Cons"))},
      tipo_pag_pr{v.is(pmc("Pmc:TipoPag"), "PR")},
      tip_carga_acu{v.text(pmc("Liq:TipCargaAcu"))} {
    // Any other code, blank included, moves nothing to the period end.
    to_period_end = meaning(liq_fecha_fin_mes,
                            {{"S", ToPeriodEnd::everything}, {"P", ToPeriodEnd::average}, {"M", ToPeriodEnd::payments}},
                            ToPeriodEnd::nothing);
}

LeaverSettings::LeaverSettings(const ConceptVariables& v)
    : new_process{v.is(pmc("Pmc:NewProcess"), "S")},
      retirados_shown{v.code(pmc("Pmc:Retirados"))},
      fctrol_ret{v.date(pmc("Pmc:FctrolRet"))},
      ctrol_ret{v.is(pmc("Pmc:CtrolRet"), "S")},
      maneja_sust{v.is(pmc("Pmc:ManejaSust"), "S")},
      no_pag31_ing{v.is(pmc("Pmc:NoPag31Ing"), "S")},
      mostrar_dias_ret{v.is(pmc("Pmc:MostrarDiasRet"), "S")},
      grabar_ret{v.is(pmc("Pmc:GrabarRet"), "S")},
      rev_pago_ret_shown{v.text(pmc("Pmc:RevPagoRet"))},
      agrup_ing_prest{v.text(pmc("Pmc:AgrupIngPrest"))},
      agrup_ing_horas{v.text(pmc("Pmc:AgrupIngHoras"))},
      agrup_cpt_pag{v.text(pmc("Pmc:Agrup_Cpt_Pag"))},
      agrup_cpt_pliq{v.text(pmc("Pmc:Agrup_Cpt_PLiq"))},
      pagos_mes{v.is(pmc("Pmc:PagosMes"), "S")} {
    using enum Retirados;
    // Codes are matched whole, as "E" and "EP" are different modes. Anything not in the table
    // means `none`.
    retirados = meaning(retirados_shown,
                        {{"S", previous_balance_paid},
                         {"L", closed_as_paid},
                         {"P", closed_not_negative},
                         {"E", appropriated_to_leaving},
                         {"N", appropriated_in_year},
                         {"G", paid_keeping_balance},
                         {"A", closed_when_paid},
                         {"M", paid_in_month},
                         {"EP", appropriated_at_zero}},
                        none);
    // By default a late hire is left out; only "S" and "E" change that.
    nctrol_ant = meaning(v.code(pmc("Pmc:NctrolAnt")), {{"S", LateHire::payments_only}, {"E", LateHire::rehired}},
                         LateHire::left_out);
    // The fallback treats an unpaid leaver as a leaver, so a blank variable neither keeps the
    // balance nor counts the person as active.
    rev_pago_ret = meaning(rev_pago_ret_shown, {{"S", UnpaidLeaver::keeps_balance}, {"C", UnpaidLeaver::as_active}},
                           UnpaidLeaver::as_leaver);
}

HistorySettings::HistorySettings(const ConceptVariables& v)
    : consolidado_ant_shown{v.code(pmc("Pmc:ConsolidadoAnt"))},
      ley50{v.is(pmc("Pmc:Ley50"), "S")},
      rev_ano_ant{v.is(pmc("Pmc:RevAnoAnt"), "S")},
      rev_ano_l50{v.is(pmc("Pmc:RevAnoL50"), "S")},
      cons_reg_ant{v.is(pmc("Pmc:ConsRegAnt"), "S")},
      sum_ces_acu{v.is(pmc("Pmc:SumCesAcu"), "S")},
      int_pag{v.is(pmc("Pmc:IntPag"), "S")} {
    using enum ConsolidadoAnt;
    // Blank is a mode of its own here, last_year_unpaid, and must stay in the table: without that
    // entry an unset variable would fall to `other`, the same as a mistyped one.
    consolidado_ant = meaning(consolidado_ant_shown,
                              {{"", last_year_unpaid},
                               {"P", carried_in_january},
                               {"X", last_year_not_carried},
                               {"S", interest_paid_kept},
                               {"E", last_year_paid_this_year},
                               {"SI", interest_paid_after_last},
                               {"A", last_year_interest_counted},
                               {"C", old_regime}},
                              other);
}

SalarySettings::SalarySettings(const ConceptVariables& v)
    : prs{average_salary_settings(v)},
      mnj_dia_salpro_shown{v.code(pmc("Pmc:MnjDiaSalpro"))},
      sum_feb{v.text(pmc("Pmc:SumFeb"))},
      clase_salario_d{v.is(pmc("Pmc:CLaseSalario"), "D")},
      mnj_moneda{v.text(pmc("Pmc:MnjMoneda"))},
      tip_au{v.text(pmc("Pmc:TipAu"))},
      agrup_cpt_au{v.text(pmc("Pmc:Agrup_Cpt_AU"))},
      aplica_au_shown{v.code(pmc("Pmc:APlicaAu"))},
      fi_au{v.date(pmc("Pmc:Fi_Au"))},
      ff_au{v.date(pmc("Pmc:Ff_Au"))},
      fi_au_ano{v.date(pmc("Pmc:FIAu_Ano"))},
      dias_bsv{v.number(pmc("Pmc:DiasBsV"))},
      ext_dias{v.number(pmc("Pmc:Ext_dias"))},
      ext_div{v.number(pmc("Pmc:Ext_Div"))},
      diasbsv_iprm{v.code(pmc("Pmc:DiasbsvIPrm"))} {
    // Blank means a monthly salary, and lower case is accepted. An unknown letter is recorded and
    // not refused at this point, because scegn refuses it only when the concept really liquidates.
    clase_sal = meaning(
        upper(prs.clasesal.letter()),
        {{"", SalaryClass::month}, {"M", SalaryClass::month}, {"H", SalaryClass::hour}, {"D", SalaryClass::day}},
        SalaryClass::unknown);
    // The start of the average follows the last annual consolidation or Pmc:FiniAcu only for these
    // codes; otherwise it is taken from the given days.
    mnj_dia_salpro = meaning(mnj_dia_salpro_shown,
                             {{"U", AverageStart::after_last_annual},
                              {"F", AverageStart::at_fini_acu},
                              {"R", AverageStart::after_last_annual_to_leaving}},
                             AverageStart::given_days);
    // The letters differ from those of the interest setting: "T" takes off all absences here,
    // while InterestSettings uses "S" for that.
    aplica_au = meaning(aplica_au_shown, {{"A", AbsencesOff::of_the_year}, {"T", AbsencesOff::all}}, AbsencesOff::none);
}

// Several numbers are held in hundredths, so 1500 in Pmc:Dias_Pag reads as 15. Pmc:DiaCes is not
// scaled, nor are the two integer variables. Pmc:DivHrsTTL is read under the "Ag" qualifier,
// unlike its neighbours.
AccrualSettings::AccrualSettings(const ConceptVariables& v)
    : dias_pag{v.number(pmc("Pmc:Dias_Pag")) / 100},
      n_var_cons{v.integer(pmc("Pmc:N_Var_Cons"))},
      n_var_trab{v.integer(pmc("Pmc:N_Var_Trab"))},
      dia_ces{v.number(pmc("Pmc:DiaCes"))},
      dia_ctl_trb{v.number(pmc("Pmc:DiaCtlTrb")) / 100},
      dia_lab_ig_acu{v.is(pmc("Pmc:DiaLabIgAcu"), "S")},
      caldias_t_shown{v.code(pmc("Pmc:caldiasT"))},
      agrup_hrs_ttl{v.text(pmc("Pmc:AgrupHrsTTL"))},
      div_hrs_ttl{v.qualified("Ag", "Ag").number(pmc("Pmc:DivHrsTTL")) / 100},
      calcula_dias{v.is(pmc("Prs:CalculaDias"), "S")},
      porc_doce{v.number(pmc("Pmc:porc_doce")) / 100},
      consol_neg{v.is(pmc("Pmc:ConsolNeg"), "S")} {
    // Worked days are counted by the calendar unless one of the two codes asks for hours or for
    // the average's own count.
    caldias_t = meaning(caldias_t_shown, {{"HT", DaysWorked::by_hours}, {"IS", DaysWorked::as_average}},
                        DaysWorked::by_calendar);
}

// The rate is held in millionths: 120000 gives 0.12. When the result is not positive, the legal
// rate in force at the closing date is used, which is why the constructor needs that date.
// Pmc:DiaCtlInt is in hundredths, while Pmc:DiaInt is taken as it is.
InterestSettings::InterestSettings(const ConceptVariables& v, Date f_cierre)
    : porc_int{positive_or(v.number(pmc("Pmc:PorcInt")) / 1'000'000, legal::severance_interest.at(f_cierre))},
      porc_fijo{v.is(pmc("Pmc:PorcFijo"), "S")},
      dia_int{v.number(pmc("Pmc:DiaInt"))},
      dia_ctl_int{v.number(pmc("Pmc:DiaCtlInt")) / 100},
      tip_cld_int{v.code(pmc("Pmc:TipCldInt"))},
      apli_au_int_shown{v.code(pmc("Pmc:ApliAUInt"))},
      int_total{v.is(pmc("Pmc:IntTotal"), "S")},
      f_int_total{v.date(pmc("Pmc:FIntTotal"))},
      rev_int_comp{v.is(pmc("Pmc:RevIntComp"), "S")} {
    apli_au_int =
        meaning(apli_au_int_shown, {{"A", AbsencesOff::of_the_year}, {"S", AbsencesOff::all}}, AbsencesOff::none);
}

// The two searches in the accumulated payments also need Pmc:ManejoRet at "S"; their own switch
// alone has no effect. dias_int is turned on by "T", not by "S" like the other switches here.
PaymentSettings::PaymentSettings(const ConceptVariables& v)
    : bus_ces_acu{v.is(pmc("Pmc:ManejoRet"), "S") && v.is(pmc("Pmc:BusCesACU"), "S")},
      bus_int_ces_acu{v.is(pmc("Pmc:ManejoRet"), "S") && v.is(pmc("Pmc:BusIntCesACU"), "S")},
      agrup_cpt_ces{v.text(pmc("Pmc:Agrup_Cpt_CES"))},
      agrup_cpt_int{v.text(pmc("Pmc:Agrup_Cpt_INT"))},
      agrup_cpt_cesp{v.text(pmc("Pmc:Agrup_Cpt_CESP"))},
      agrup_cpt_intp{v.text(pmc("Pmc:Agrup_Cpt_INTP"))},
      resta_pag_acu{v.is(pmc("Pmc:RestaPagACU"), "S")},
      pignorar{v.text(pmc("Pmc:Pignorar"))},
      val_reliq{v.is(pmc("Pmc:ValReliq"), "S")},
      tp_inf_cnsl_shown{v.code(pmc("Pmc:TpInfCnsl"))},
      pag_pag_par_lqe{v.is(pmc("Pmc:PagPagParLQE"), "S")},
      sal_ant_amo{v.is(pmc("Pmc:SalAntAmo"), "S")},
      apropia_posit{v.is(pmc("Pmc:ApropiaPosit"), "S")},
      redondeo{v.code(pmc("Pmc:Redondeo"))},
      dias_int{v.is(pmc("Pmc:DiasInt"), "T")} {
    // Unless a code says otherwise, the payments shown are those of the year less the month's.
    tp_inf_cnsl = meaning(tp_inf_cnsl_shown,
                          {{"P", PaidShown::month_else_last_year}, {"E", PaidShown::year}, {"T", PaidShown::all_paid}},
                          PaidShown::year_less_month);
}

RowSettings::RowSettings(std::string code, const ConceptVariables& v, const std::string& inherited_mode)
    : concepto{std::move(code)},
      consolidado_mes_shown{v.code(pmc("Pmc:ConsolidadoMes"))},
      agr_cpt_retiro{v.text(pmc("Pmc:AgrCptRetiro"))},
      ver_emr{v.is(pmc("Pmc:VerEMR"), "S")},
      solo_pag_mes{v.is(pmc("Pmc:soloPagMes"), "S")},
      variables_{v} {
    // Must come before the code is interpreted. If severance uses "M" and the interest concept is
    // blank, the interest row becomes month_by_month and also shows "M". With both blank the mode
    // is `other`.
    if (consolidado_mes_shown.empty()) consolidado_mes_shown = inherited_mode;
    using enum ConsolidadoMes;
    consolidado_mes = meaning(consolidado_mes_shown,
                              {{"S", settlement_added},
                               {"C", leaving_month_only},
                               {"I", leaving_month},
                               {"A", by_accumulated_pay},
                               {"M", month_by_month}},
                              other);
    using enum Appropriation;
    // Settled per row, with no inheritance: an interest concept that leaves this blank gets
    // earlier_settlements, whatever severance uses.
    tp_apropiacion = meaning(v.code(pmc("Pmc:TpApropiacion")),
                             {{"G", payments},
                              {"X", month_and_settlement},
                              {"R", payments_of_old_regime},
                              {"A", year_payments},
                              {"I", accumulated_pay},
                              {"P", growth},
                              {"C", whole_balance}},
                             earlier_settlements);
}

bool RowSettings::ano_fiscal(const Emp& emp) const {
    // Detects a value specific to the labour relation by comparing it with the unqualified one.
    // With "N" in general and "S" for the relation, the relation's "S" wins. When both texts are
    // equal the relation counts as having none of its own, and the row's own variables decide.
    constexpr Declared variable = pmc("Pmc:AnoFiscal");
    const ConceptVariables for_relation = variables_.qualified("RL", emp.rel_laboral);
    const bool has_its_own = for_relation.text(variable) != variables_.qualified("", "").text(variable);
    return (has_its_own ? for_relation : variables_).is(variable, "S");
}

// Members are initialised in the order the class declares them, not in the order of this list, so
// severance_row has to be declared before interest_row, which reads it. The severance row is given
// no inherited mode.
Settings::Settings(PolicyRun& run)
    : system{run.drumo},
      debug_all{run.variables.integer(pmc("DebugAll")) != 0},
      gates{run.variables},
      leavers{run.variables},
      history{run.variables},
      salary{run.variables},
      accrual{run.variables},
      interest{run.variables, run.f_cierre},
      payments{run.variables},
      severance_row{run.concepto, run.variables},
      interest_row{interest_row_of(run, severance_row)} {}

}  // namespace vorta::severance

// interest_row_of gets its concept code from this same function, so callers asking what else is
// written see the code that the interest row uses.
std::string vorta::scegn_also_writes(const ConceptVariables& v) { return v.text(severance::pmc("Pmc:Cpto_i")); }
