#include "policies/vacation_balance/settings.h"

#include "runtime/number.h"

namespace vorta::vacation_balance {
namespace {

double hundredths(const ConceptVariables& v, std::string_view name) { return v.number(name) / 100; }

/// The code if it is one of the letters, else blank.
std::string if_among(const std::string& code, std::string_view letters) {
    return code.size() == 1 && letters.find(code) != std::string_view::npos ? code : "";
}

std::string month_payments_grouping(const ConceptVariables& v) {
    const std::string settlement = v.text("Pmc:Agrup_Cpt_PLiq", 5);
    return settlement.empty() ? v.text("Pmc:Agrup_Cpt_Pag", 5) : settlement;
}

UnionSections union_sections(const ConceptVariables& v) {
    const std::string more = v.text("Pmc:EMVSeccion2", 100);
    return {v.text("Pmc:EMVVariable", 100), v.text("Pmc:EMVSeccion", 100) + (more.empty() ? "" : "," + more)};
}

std::optional<RowConcept> premium_concept(Catalog& catalog, const std::string& cpto_p, const Dialect& dialect) {
    if (cpto_p.empty() || (dialect.no_names_no_concept && cpto_p == "No")) return std::nullopt;
    return RowConcept{cpto_p, catalog.variables(cpto_p).without(dialect.unknown_variables), dialect};
}

}  // namespace

AbsenceSettings::AbsenceSettings(const ConceptVariables& v, const Dialect& dialect)
    : tip_au{!v.text("Pmc:TipAu", 4).empty()},
      fi_au{v.date("Pmc:Fi_Au")},
      ff_au{v.date("Pmc:Ff_Au")},
      agrup_cpt_au{v.grouping("Pmc:Agrup_Cpt_AU", 4)},
      aplica_au{meaning(v.code("Pmc:APlicaAu", 1), {{"A", AbsenceCount::average_window}, {"T", AbsenceCount::total}},
                        AbsenceCount::none)},
      au_promedio{meaning(if_among(v.code("Pmc:AUPromedio", 1), dialect.au_promedio_letters),
                          {{"U", AbsenceCount::average_window}, {"N", AbsenceCount::none}}, AbsenceCount::deducted)} {}

SalarySettings::SalarySettings(const ConceptVariables& v)
    : prs{average_salary_settings(v)},
      fini_acu_prom{v.date("Pmc:FiniAcuProm")},
      // Installations hold this one without the prefix of the others.
      ffin_acu{v.date("FfinAcu")},
      ult_per_cer{v.text("Pmc:UltPerCer", 1) == "S"},
      dias_bsv{v.integer("Pmc:DiasBsV")},
      dias_bsv_i_acu{v.is("Pmc:DiasBsvIAcu", "S")},
      sal_fijo{v.number("Pmc:SalFijo")},
      dias_div_slr{parse_number(v.text("Pmc:DiasDivSlr", 4)).value_or(0)},
      mnj_tabla_imp{v.is_exactly("Pmc:MnjTablaImp", "S")},
      tabla_imp{v.text("Pmc:TablaIMP", 10)},
      mnj_moneda{v.text("Pmc:MnjMoneda")} {}

ServiceSettings::ServiceSettings(const ConceptVariables& v)
    : tip_cld_vac{v.text("Pmc:TipCldVac", 1)},
      dia_ano{v.number("Pmc:DiaAno")},
      dias_vac{hundredths(v, "Pmc:Dias_Vac")},
      per_vac{hundredths(v, "Pmc:PerVac")},
      dias_minimos{v.integer("Pmc:Dias_minimos")},
      whole_periods{v.text("Pmc:Tipo_Pag", 1) == "F"},
      fraccion{hundredths(v, "Pmc:Fraccion")},
      nro_per_ano{std::max(1, v.integer("Pmc:NroPerAno"))},
      by_hours{v.is("Pmc:caldiasT", "HT")},
      agrup_hrs_ttl{v.grouping("Pmc:AgrupHrsTTL", 4)},
      div_hrs_ttl{parse_number(v.grouping("Pmc:DivHrsTTL")).value_or(0) / 100},
      calcula_dias{v.is("Prs:CalculaDias", "S")},
      fact_pago{positive_or(hundredths(v, "Pmc:FactPago"), 1)},
      prop_dias{v.number("Pmc:PropDias")} {}

TakenSettings::TakenSettings(const ConceptVariables& v, const Dialect& dialect)
    : anticipos{meaning(v.code("Pmc:Anticipos", dialect.anticipos_width),
                        {{"", Advances::within_year},
                         {"N", Advances::within_year},
                         {"F", Advances::none},
                         {"FV", Advances::if_paid},
                         {"R", Advances::if_in_paid_payroll}},
                        Advances::all)},
      rev_vac_par{
          meaning(v.text("Pmc:RevVacPar"),
                  {{"A", PartPaid::by_period_mark}, {"T", PartPaid::by_payment_month}, {"N", PartPaid::in_full}},
                  PartPaid::by_payment_kind)},
      cons_vac_dinero{
          meaning(v.code("Pmc:ConsVacDinero"), {{"S", InMoney::dated}, {"D", InMoney::dated_or_days}}, InMoney::no)},
      exc_vac_ext{meaning(v.code("Pmc:ExcVacExt"), {{"S", Extralegal::excluded}, {"U", Extralegal::only}},
                          Extralegal::included)},
      rev_ano_antig{v.is_exactly("pmc:RevAnoAntig", "S")},
      antipo_prima{v.is_exactly("Pmc:AntipoPrima", "S")},
      val_fec_sal_rea{v.is("Pmc:ValFecSalRea", "S")},
      suspension{v.is("Pmc:Suspension", "S")},
      pag_prim_sal{v.is_exactly("Pmc:PagPrimSal", "S")},
      saldo_per{v.is("Pmc:SaldoPer", "P")},
      buscar_dias_reg{v.is("Pmc:BuscarDiasReg", "S")},
      revisa31{v.is_exactly("Pmc:Revisa31", "S")},
      ctrol_ano{v.text("Pmc:CtrolAno").empty() ? std::nullopt : std::optional{v.number("Pmc:CtrolAno")}},
      desc_dia_def{v.is("Pmc:DescDiaDef", "S")},
      agr_cpt_retiro_hrs{v.text("Pmc:AgrCptRetiroHrs", 20)} {}

PremiumSettings::PremiumSettings(const ConceptVariables& v, const Dialect& dialect)
    : nprima{v.is_exactly("Pmc:Nprima", "S")},
      tp_prim{meaning(if_among(v.code("Pmc:Tp_Prim", 4), dialect.tp_prim_letters),
                      {{"D", PremiumKind::days}, {"V", PremiumKind::value}, {"F", PremiumKind::monthly_salary}},
                      PremiumKind::none)},
      prim_vac{hundredths(v, "Pmc:Prim_Vac")},
      on_basic{v.code("Pmc:TipSlr_Prim", 1) == "B"},
      tbl_antg{v.text("Pmc:tbl_antg", 2)},
      dias_antg{whole_int(positive_or(v.number("Pmc:Dias_antg"), 365))} {}

LeaverSettings::LeaverSettings(const ConceptVariables& v)
    : retirados_letter{(v.code("Pmc:Retirados", 1) + ' ').front()},
      retirados{retirados_of(retirados_letter)},
      jubilados{v.text("Pmc:Jubilados", 1) == "S"},
      fctrol_ret{v.date("Pmc:FctrolRet")},
      cons_norm_ret{meaning(v.code("Pmc:ConsNormRet"),
                            {{"S", LeaverTreatment::keep_balance},
                             {"L", LeaverTreatment::settle_own},
                             {"T", LeaverTreatment::settle_with_earlier}},
                            LeaverTreatment::by_letter)},
      rev_pago_ret{meaning(v.text("Pmc:RevPagoRet"), {{"S", UnpaidLeaver::as_active}, {"C", UnpaidLeaver::reinstated}},
                           UnpaidLeaver::leaver)},
      nctrol_ant{meaning(v.code("Pmc:NctrolAnt"), {{"S", LateHire::payments_only}, {"E", LateHire::rehired}},
                         LateHire::skipped)},
      consolidado_mes{v.is("Pmc:ConsolidadoMes", "M")},
      agrupa{month_payments_grouping(v)},
      solo_ret_mes{v.is_exactly("Pmc:SoloRetMes", "S")},
      ctrol_ret{v.is("Pmc:CtrolRet", "S")},
      maneja_sust{v.is_exactly("Pmc:ManejaSust", "S")},
      mostrar_dias_ret{v.is("Pmc:MostrarDiasRet", "S")},
      val_pago_mes{v.is_exactly("Pmc:ValPagoMes", "S")} {}

RowConcept::RowConcept(std::string code, const ConceptVariables& v, const Dialect& dialect)
    : cpt_cns{std::move(code)},
      agr_pag_vac{v.text("Pmc:Agr_Pag_Vac", 4)},
      agr_pag_vac_act{v.text("Pmc:AgrPagVacAct", 20)},
      agr_cpt_retiro{v.grouping("Pmc:AgrCptRetiro", 20)},
      ver_emr{v.is("Pmc:VerEMR", "S")},
      tipo_pag{v.code("Pmc:TipoPag", 2)},
      tp_apropiacion{v.code("Pmc:TpApropiacion", 4)},
      payments_from{meaning(if_among(tipo_pag, dialect.tipo_pag_letters),
                            {{"M", PaymentsFrom::month}, {"A", PaymentsFrom::year}, {"F", PaymentsFrom::fixed_date}},
                            PaymentsFrom::usual)},
      appropriation{meaning(tp_apropiacion.empty() ? "G" : if_among(tp_apropiacion, dialect.apropiacion_letters),
                            {{"G", Appropriation::payments},
                             {"H", Appropriation::settlements},
                             {"C", Appropriation::settlements},
                             {"P", Appropriation::nothing}},
                            Appropriation::unknown)} {}

PaymentSettings::PaymentSettings(const ConceptVariables& v)
    : fch_ult_pag{v.date("Pmc:Fch_Ult_Pag")},
      bus_pag_ano{v.is("Pmc:BusPagAno", "S")},
      agrup_cpt_vac{v.text("Pmc:Agrup_Cpt_VAC", 4)},
      fini_acu{v.date("Pmc:FiniAcu")},
      fini_acu_p{v.date("Pmc:FiniAcuP")},
      fini_acu_pag_m{v.date("Pmc:FIniAcuPagM")},
      validapagomes{v.is_exactly("Pmc:Validapagomes", "S")},
      pag_ano_acu{v.is("Pmc:PagAnoACU", "S")},
      december_as_paid{v.is("Pmc:TpInfCnsl", "P")},
      bus_con_ano_ant{v.is("Pmc:BusConAnoAnt", "S")},
      apropia_posit{meaning(v.code("Pmc:ApropiaPosit", 4),
                            {{"S", NegativeAppropriation::dropped}, {"G", NegativeAppropriation::dropped_always}},
                            NegativeAppropriation::kept)} {}

void append_value(std::string& row, const Labelled& variable) {
    row.append(" ").append(variable.name).append(" ").append(variable.variables.text(variable.name));
}

Settings::Settings(PolicyRun& run, const Dialect& dialect)
    : variables{run.variables.without(dialect.unknown_variables)},
      absences{variables, dialect},
      salary{variables},
      service{variables},
      taken{variables, dialect},
      premium{variables, dialect},
      leavers{variables},
      payments{variables},
      sections{union_sections(variables)},
      own_row{run.concepto, variables, dialect},
      premium_row{premium_concept(run.drumo, variables.text("Pmc:cpto_p", 4), dialect)},
      npag{variables.is_exactly("Pmc:Npag", "S")},
      emp_sena_ley50{variables.is("Pmc:EmpSenaLey50", "S")},
      no_pag31_ing{variables.is_exactly("Pmc:NoPag31Ing", "S")},
      liq_fecha_fin_mes{meaning(variables.text("Pmc:LiqFechaFinMes"),
                                {{"S", ToPeriodEnd::everything}, {"P", ToPeriodEnd::average}}, ToPeriodEnd::nothing)},
      redondeo{meaning(variables.code("Pmc:Redondeo", dialect.redondeo_width),
                       {{"U", Rounding::whole_days}, {"T", Rounding::hundreds}}, Rounding::units)},
      debug_all{variables.integer("DebugAll") != 0},
      wording{dialect.wording} {}

}  // namespace vorta::vacation_balance
