#include "policies/severance/general/settings.h"

#include "runtime/number.h"

namespace vorta::severance {
namespace {

/// The meaning of the letters that a rule knows; `otherwise` for any others.
template <class Meaning>
Meaning meaning(std::string_view letters, std::initializer_list<std::pair<std::string_view, Meaning>> known,
                Meaning otherwise) {
    for (const auto& [code, value] : known)
        if (letters == code) return value;
    return otherwise;
}

UnionSections union_sections(const ConceptVariables& v) {
    std::string list = v.text("Pmc:EMVSeccion", 100);
    if (const std::string more = v.text("Pmc:EMVSeccion2", 100); !more.empty()) list += ',' + more;
    return {v.text("Pmc:EMVVariable", 100), std::string{left(list, 100)}};
}

RowSettings interest_row_of(PolicyRun& run, const RowSettings& severance_row) {
    const std::string cpto_i = run.variables.text("Pmc:Cpto_i", 4);
    return {cpto_i, run.drumo.variables(cpto_i), severance_row.consolidado_mes_shown};
}

}  // namespace

Calendar::Calendar(std::string code)
    : letter{std::move(code)}, kind{meaning(letter, {{"J", Kind::real}, {"C", Kind::commercial}}, Kind::thirty_days)} {}

SystemOptions::SystemOptions(Catalog& catalog)
    : carga_acu{upper(left(catalog.leervsv("liq:CargaAcu", "Cargar Acumulados", "S"), 1))},
      loads_pay{carga_acu == "S"},
      rel_sind{same(left(catalog.leervsv("SCEGN:REL_SIND", "Con Relacion Sindical", ""), 1), "S")},
      rev_sal_ant{upper(catalog.leervsv("Pmc:RevSalAnt", "Revisar Saldo Anterior para Retirado consolidados", "S"))},
      previous_balance_of_hires{one_of(rev_sal_ant, {"S", "P"})},
      rev_emsp{catalog.leervsv("Pmc:RevEMSP", "Revisar Sustituciones consolidados", "N") == "S"},
      limite_retiro{vorta::limite_retiro(catalog)},
      rev_liq_aplaz{catalog.leervsv("Pmc:RevLiqAplaz", "Revisar Liquidaciones Aplazadas ", "")} {
    catalog.leervsv("Pmc:CargarCVRCpt", "Cargar CVR por concepto en Consolidado", "N");
}

GateSettings::GateSettings(const ConceptVariables& v)
    : sections{union_sections(v)},
      emv_seccion2{v.text("Pmc:EMVSeccion2", 100)},
      emp_sena_ley50{v.is("Pmc:EmpSenaLey50", "S")},
      sal_int{v.is_exactly("Pmc:SalInt", "S")},
      npag{v.is_exactly("Pmc:Npag", "S")},
      condition_fails{!v.text("Pmc:Origen", 4).empty() && v.text("Pmc:Condicion").empty()},
      liq_fecha_fin_mes{v.text("Pmc:LiqFechaFinMes", 5)},
      tip_cld{v.code("Pmc:TipCld", 1)},
      tip_cld_ces{v.code("Pmc:TipCldCes", 1)},
      f_fin_acu{v.date("Pmc:FFinAcu")},
      fini_acu{v.date("Pmc:FiniAcu")},
      mnj_fechas_inf{v.code("Pmc:MnjFechasInf", 14)},
      f_ult_cons{v.date("Pmc:F_Ult_Cons")},
      tipo_pag_pr{v.text("Pmc:TipoPag", 2) == "PR"},
      tip_carga_acu{v.text("Liq:TipCargaAcu", 1)} {
    to_period_end = meaning(liq_fecha_fin_mes,
                            {{"S", ToPeriodEnd::everything}, {"P", ToPeriodEnd::average}, {"M", ToPeriodEnd::payments}},
                            ToPeriodEnd::nothing);
    from_january = mnj_fechas_inf == "ANUAL";
    since_hiring = tip_carga_acu == "A";
}

LeaverSettings::LeaverSettings(const ConceptVariables& v)
    : new_process{v.is("Pmc:NewProcess", "S")},
      retirados_shown{v.code("Pmc:Retirados", 4)},
      fctrol_ret{v.date("Pmc:FctrolRet")},
      ctrol_ret{v.is("Pmc:CtrolRet", "S")},
      maneja_sust{v.is_exactly("Pmc:ManejaSust", "S")},
      no_pag31_ing{v.is_exactly("Pmc:NoPag31Ing", "S")},
      mostrar_dias_ret{v.is_exactly("Pmc:MostrarDiasRet", "S")},
      grabar_ret{v.is("Pmc:GrabarRet", "S")},
      rev_pago_ret_shown{v.text("Pmc:RevPagoRet", 5)},
      agrup_ing_prest{v.text("Pmc:AgrupIngPrest", 20)},
      agrup_ing_horas{v.text("Pmc:AgrupIngHoras", 20)},
      agrup_cpt_pag{v.text("Pmc:Agrup_Cpt_Pag", 20)},
      agrup_cpt_pliq{v.text("Pmc:Agrup_Cpt_PLiq", 20)},
      pagos_mes{v.is_exactly("Pmc:PagosMes", "S")} {
    using enum Retirados;
    retirados =
        meaning(retirados_shown,
                {{"S", S}, {"L", L}, {"P", P}, {"E", E}, {"N", N}, {"G", G}, {"A", A}, {"M", M}, {"EP", EP}}, none);
    nctrol_ant = meaning(v.code("Pmc:NctrolAnt", 4), {{"S", LateHire::payments_only}, {"E", LateHire::rehired}},
                         LateHire::left_out);
    rev_pago_ret = meaning(rev_pago_ret_shown, {{"S", UnpaidLeaver::keeps_balance}, {"C", UnpaidLeaver::as_active}},
                           UnpaidLeaver::as_leaver);
}

HistorySettings::HistorySettings(const ConceptVariables& v)
    : consolidado_ant_shown{v.code("Pmc:ConsolidadoAnt", 4)},
      ley50{v.code("Pmc:Ley50", 1) == "S"},
      rev_ano_ant{v.is("Pmc:RevAnoAnt", "S")},
      rev_ano_l50{v.is("Pmc:RevAnoL50", "S")},
      cons_reg_ant{v.is("Pmc:ConsRegAnt", "S")},
      sum_ces_acu{v.is_exactly("Pmc:SumCesAcu", "S")},
      int_pag{v.code("Pmc:IntPag", 1) == "S"} {
    using enum ConsolidadoAnt;
    consolidado_ant =
        meaning(consolidado_ant_shown,
                {{"", blank}, {"P", P}, {"X", X}, {"S", S}, {"E", E}, {"SI", SI}, {"A", A}, {"C", C}}, other);
}

SalarySettings::SalarySettings(const ConceptVariables& v)
    : prs{average_salary_settings(v)},
      mnj_dia_salpro_shown{v.code("Pmc:MnjDiaSalpro", 1)},
      sum_feb{v.text("Pmc:SumFeb", 4)},
      clase_salario_d{v.is("Pmc:CLaseSalario", "D")},
      mnj_moneda{v.text("Pmc:MnjMoneda", 5)},
      tip_au{v.text("Pmc:TipAu", 4)},
      agrup_cpt_au{v.grouping("Pmc:Agrup_Cpt_AU", 4)},
      aplica_au_shown{v.code("Pmc:APlicaAu", 1)},
      fi_au{v.date("Pmc:Fi_Au")},
      ff_au{v.date("Pmc:Ff_Au")},
      fi_au_ano{v.date("Pmc:FIAu_Ano")},
      dias_bsv{v.number("Pmc:DiasBsV")},
      ext_dias{v.number("Pmc:Ext_dias")},
      ext_div{v.number("Pmc:Ext_Div")},
      diasbsv_iprm_shown{v.code("Pmc:DiasbsvIPrm", 1)} {
    clase_sal = meaning(
        upper(prs.clasesal),
        {{"", SalaryClass::month}, {"M", SalaryClass::month}, {"H", SalaryClass::hour}, {"D", SalaryClass::day}},
        SalaryClass::unknown);
    mnj_dia_salpro = meaning(mnj_dia_salpro_shown,
                             {{"U", AverageStart::after_last_annual},
                              {"F", AverageStart::at_fini_acu},
                              {"R", AverageStart::after_last_annual_to_leaving}},
                             AverageStart::given_days);
    completes_february = sum_feb != "N";
    counts_absences = !tip_au.empty();
    aplica_au = meaning(aplica_au_shown, {{"A", AbsencesOff::of_the_year}, {"T", AbsencesOff::all}}, AbsencesOff::none);
    diasbsv_iprm = diasbsv_iprm_shown == "S";
}

AccrualSettings::AccrualSettings(const ConceptVariables& v)
    : dias_pag{v.number("Pmc:Dias_Pag") / 100},
      n_var_cons{v.integer("Pmc:N_Var_Cons")},
      n_var_trab{v.integer("Pmc:N_Var_Trab")},
      dia_ces{v.number("Pmc:DiaCes")},
      dia_ctl_trb{v.number("Pmc:DiaCtlTrb") / 100},
      dia_lab_ig_acu{v.is_exactly("Pmc:DiaLabIgAcu", "S")},
      caldias_t_shown{v.code("Pmc:caldiasT", 4)},
      agrup_hrs_ttl{v.grouping("Pmc:AgrupHrsTTL", 4)},
      div_hrs_ttl{v.qualified("Ag", "Ag").number("Pmc:DivHrsTTL") / 100},
      calcula_dias{v.is("Prs:CalculaDias", "S")},
      porc_doce{v.number("Pmc:porc_doce") / 100},
      consol_neg{v.is("Pmc:ConsolNeg", "S")} {
    caldias_t = meaning(caldias_t_shown, {{"HT", DaysWorked::by_hours}, {"IS", DaysWorked::as_average}},
                        DaysWorked::by_calendar);
}

InterestSettings::InterestSettings(const ConceptVariables& v)
    : porc_int{positive_or(v.number("Pmc:PorcInt") / 1'000'000, 0.12)},
      porc_fijo{v.is("Pmc:PorcFijo", "S")},
      dia_int{v.number("Pmc:DiaInt")},
      dia_ctl_int{v.number("Pmc:DiaCtlInt") / 100},
      tip_cld_int{v.code("Pmc:TipCldInt", 1)},
      apli_au_int_shown{v.code("Pmc:ApliAUInt", 1)},
      int_total{v.is("Pmc:IntTotal", "S")},
      f_int_total{v.date("Pmc:FIntTotal")},
      rev_int_comp{v.is("Pmc:RevIntComp", "S")} {
    apli_au_int =
        meaning(apli_au_int_shown, {{"A", AbsencesOff::of_the_year}, {"S", AbsencesOff::all}}, AbsencesOff::none);
}

PaymentSettings::PaymentSettings(const ConceptVariables& v)
    : bus_ces_acu{v.is("Pmc:ManejoRet", "S") && v.is("Pmc:BusCesACU", "S")},
      bus_int_ces_acu{v.is("Pmc:ManejoRet", "S") && v.is("Pmc:BusIntCesACU", "S")},
      agrup_cpt_ces{v.text("Pmc:Agrup_Cpt_CES", 4)},
      agrup_cpt_int{v.text("Pmc:Agrup_Cpt_INT", 4)},
      agrup_cpt_cesp{v.text("Pmc:Agrup_Cpt_CESP", 20)},
      agrup_cpt_intp{v.text("Pmc:Agrup_Cpt_INTP", 20)},
      resta_pag_acu{v.is_exactly("Pmc:RestaPagACU", "S")},
      pignorar_shown{v.text("Pmc:Pignorar", 4)},
      val_reliq{v.text("Pmc:ValReliq", 2) == "S"},
      tp_inf_cnsl_shown{v.code("Pmc:TpInfCnsl", 5)},
      pag_pag_par_lqe{v.is("Pmc:PagPagParLQE", "S")},
      sal_ant_amo{v.is("Pmc:SalAntAmo", "S")},
      apropia_posit{v.is("Pmc:ApropiaPosit", "S")},
      redondeo{v.code("Pmc:Redondeo", 4)},
      dias_int{v.is_exactly("Pmc:DiasInt", "T")} {
    pignorar = !pignorar_shown.empty();
    pignorar_deducts = pignorar_shown == "S";
    tp_inf_cnsl = meaning(tp_inf_cnsl_shown,
                          {{"P", PaidShown::month_else_last_year}, {"E", PaidShown::year}, {"T", PaidShown::all_paid}},
                          PaidShown::year_less_month);
    hundreds = redondeo == "T";
}

RowSettings::RowSettings(std::string code, const ConceptVariables& v, const std::string& inherited_mode)
    : concepto{std::move(code)},
      consolidado_mes_shown{v.code("Pmc:ConsolidadoMes", 4)},
      agr_cpt_retiro{v.grouping("Pmc:AgrCptRetiro", 20)},
      ver_emr{v.is("Pmc:VerEMR", "S")},
      solo_pag_mes{v.is("Pmc:soloPagMes", "S")},
      variables_{v} {
    if (consolidado_mes_shown.empty()) consolidado_mes_shown = inherited_mode;
    using enum ConsolidadoMes;
    consolidado_mes =
        meaning(consolidado_mes_shown, {{"S", S}, {"C", C}, {"I", I}, {"A", A}, {"M", M}}, ConsolidadoMes::other);
    using enum Appropriation;
    tp_apropiacion = meaning(v.code("Pmc:TpApropiacion", 5),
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
    constexpr auto name = "Pmc:AnoFiscal";
    const std::string for_relation = variables_.qualified("RL", emp.rel_laboral).text(name);
    const bool has_its_own = for_relation != variables_.qualified("", "").text(name);
    return has_its_own ? same(for_relation, "S") : variables_.is(name, "S");
}

Settings::Settings(PolicyRun& run)
    : system{run.drumo},
      debug_all{run.variables.integer("DebugAll") != 0},
      gates{run.variables},
      leavers{run.variables},
      history{run.variables},
      salary{run.variables},
      accrual{run.variables},
      interest{run.variables},
      payments{run.variables},
      severance_row{run.concepto, run.variables},
      interest_row{interest_row_of(run, severance_row)} {}

}  // namespace vorta::severance
