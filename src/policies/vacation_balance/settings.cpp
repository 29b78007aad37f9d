/*
 * Turns the text, numbers and dates stored under a concept's variables into typed settings. The
 * `Settings` constructor first drops the variables that the policy's dialect does not know, then
 * passes what remains to one constructor per group, so an unknown variable reads blank in all of
 * them. Coded letters become enum values through `meaning`, whose last argument is the result for
 * a code that its table lacks. A balance row's settings are read once for the run's own concept
 * and, if a premium concept is named, again from that concept's variables.
 */
#include "policies/vacation_balance/settings.h"

#include "runtime/number.h"

namespace vorta::vacation_balance {
namespace {

// Percentages and day counts read this way are held as hundredths: a reading of 1500 becomes 15.0.
// Variables read with plain `number`, such as "Pmc:DiaAno" and "Pmc:PropDias", are not scaled, so
// the two readers are not interchangeable.
double hundredths(const ConceptVariables& v, const Declared& variable) { return v.number(variable) / 100; }

/// The code if it is one of the letters, else blank.
std::string if_among(const std::string& code, std::string_view letters) {
    // The size test matters because `find` looks for a substring: a code "DV" would be found in
    // the letters "DV", and an empty code is found in anything.
    return code.size() == 1 && letters.find(code) != std::string_view::npos ? code : "";
}

// Both variables are cut to five characters before they are read, so the fallback obeys the same
// limit as the first choice.
std::string month_payments_grouping(const ConceptVariables& v) {
    // The grouping of the month's payments holds five characters, whatever the variables hold.
    const std::string settlement = v.text(cut_to(5, pmc("Pmc:Agrup_Cpt_PLiq")));
    // "Pmc:Agrup_Cpt_PLiq" wins whenever it holds text; "Pmc:Agrup_Cpt_Pag" is read only when it
    // is blank.
    return settlement.empty() ? v.text(cut_to(5, pmc("Pmc:Agrup_Cpt_Pag"))) : settlement;
}

// The second section is joined to the first as one comma-separated list: "A" and "B" give "A,B".
UnionSections union_sections(const ConceptVariables& v) {
    const std::string more = v.text(pmc("Pmc:EMVSeccion2"));
    // The comma is added only along with a second section, so "A" alone stays "A" with no trailing
    // comma.
    return {v.text(pmc("Pmc:EMVVariable")), v.text(pmc("Pmc:EMVSeccion")) + (more.empty() ? "" : "," + more)};
}

// The result holds views, not copies, so the names must stay alive for as long as the list is
// used. Here it is passed straight to `without`.
std::vector<std::string_view> names_of(const std::vector<Declared>& declared) {
    std::vector<std::string_view> names;
    for (const Declared& variable : declared) names.push_back(variable.declaration().name);
    return names;
}

// Takes the code from the run's variables but the row's settings from the catalog's entry for that
// code, so the premium's row can have its own "Pmc:TipoPag" or groupings. The dialect's unknown
// variables are dropped there too; otherwise they would read blank for the main row and not for
// this one.
std::optional<RowConcept> premium_concept(Catalog& catalog, const ConceptVariables& v, const Dialect& dialect) {
    const std::string cpto_p = premium_concept(v, dialect);
    if (cpto_p.empty()) return std::nullopt;
    return RowConcept{cpto_p, catalog.variables(cpto_p).without(names_of(dialect.unknown_variables)), dialect};
}

}  // namespace

// Drops the unknown variables itself, so it gives the same answer for variables that are already
// filtered and for those that are not. If "Pmc:cpto_p" is itself unknown to the dialect, the
// result is blank and there is no premium row.
std::string premium_concept(const ConceptVariables& v, const Dialect& dialect) {
    const ConceptVariables known = v.without(names_of(dialect.unknown_variables));
    // Without the dialect's flag, "No" is returned as an ordinary concept code.
    if (dialect.no_names_no_concept && known.is(pmc("Pmc:cpto_p"), "No")) return "";
    return known.text(pmc("Pmc:cpto_p"));
}

// Any text in "Pmc:TipAu" switches the count on, not just "S". The two fallbacks differ: an
// unlisted "Pmc:APlicaAu" means `none`, but an unlisted "Pmc:AUPromedio" means `deducted`. So if a
// dialect leaves "N" out of its letters, an "N" is blanked and reads as `deducted`, not `none`.
AbsenceSettings::AbsenceSettings(const ConceptVariables& v, const Dialect& dialect)
    : tip_au{!v.text(pmc("Pmc:TipAu")).empty()},
      fi_au{v.date(pmc("Pmc:Fi_Au"))},
      ff_au{v.date(pmc("Pmc:Ff_Au"))},
      agrup_cpt_au{v.text(pmc("Pmc:Agrup_Cpt_AU"))},
      aplica_au{meaning(v.code(pmc("Pmc:APlicaAu")), {{"A", AbsenceCount::average_window}, {"T", AbsenceCount::total}},
                        AbsenceCount::none)},
      au_promedio{meaning(if_among(v.code(pmc("Pmc:AUPromedio")), dialect.au_promedio_letters),
                          {{"U", AbsenceCount::average_window}, {"N", AbsenceCount::none}}, AbsenceCount::deducted)} {}

SalarySettings::SalarySettings(const ConceptVariables& v)
    : prs{average_salary_settings(v)},
      fini_acu_prom{v.date(pmc("Pmc:FiniAcuProm"))},
      ffin_acu{v.date(pmc("FfinAcu"))},
      ult_per_cer{v.is(pmc("Pmc:UltPerCer"), "S")},
      dias_bsv{v.integer(pmc("Pmc:DiasBsV"))},
      dias_bsv_i_acu{v.is(pmc("Pmc:DiasBsvIAcu"), "S")},
      sal_fijo{v.number(pmc("Pmc:SalFijo"))},
      dias_div_slr{v.number(pmc("Pmc:DiasDivSlr"))},
      mnj_tabla_imp{v.is(pmc("Pmc:MnjTablaImp"), "S")},
      tabla_imp{v.text(pmc("Pmc:TablaIMP"))},
      mnj_moneda{v.text(pmc("Pmc:MnjMoneda"))} {}

// `nro_per_ano` is raised to at least 1, so a reading of 0 or less counts as one period a year.
// `div_hrs_ttl` is read through the "AG" qualifier and then scaled to hundredths like its
// neighbours.
ServiceSettings::ServiceSettings(const ConceptVariables& v)
    : tip_cld_vac{v.text(pmc("Pmc:TipCldVac"))},
      dia_ano{v.number(pmc("Pmc:DiaAno"))},
      dias_vac{hundredths(v, pmc("Pmc:Dias_Vac"))},
      per_vac{hundredths(v, pmc("Pmc:PerVac"))},
      dias_minimos{v.integer(pmc("Pmc:Dias_minimos"))},
      whole_periods{v.is(pmc("Pmc:Tipo_Pag"), "F")},
      fraccion{hundredths(v, pmc("Pmc:Fraccion"))},
      nro_per_ano{std::max(1, v.integer(pmc("Pmc:NroPerAno")))},
      by_hours{v.is(pmc("Pmc:caldiasT"), "HT")},
      agrup_hrs_ttl{v.text(pmc("Pmc:AgrupHrsTTL"))},
      div_hrs_ttl{v.qualified("AG", "AG").number(pmc("Pmc:DivHrsTTL")) / 100},
      calcula_dias{v.is(pmc("Prs:CalculaDias"), "S")},
      fact_pago{hundredths(v, pmc("Pmc:FactPago"))},
      prop_dias{v.number(pmc("Pmc:PropDias"))} {}

// The cut comes before the lookup and can change the meaning: "FV" gives `if_paid` at width 4, but
// at width 1 it is "F" and gives `none`. Codes outside the table mean `all`, while a blank means
// `within_year`. `ctrol_ano` is empty for a blank variable, which keeps it distinct from a stored
// 0.
TakenSettings::TakenSettings(const ConceptVariables& v, const Dialect& dialect)
    : anticipos{meaning(v.code(cut_to(dialect.anticipos_width, pmc("Pmc:Anticipos"))),
                        {{"", Advances::within_year},
                         {"N", Advances::within_year},
                         {"F", Advances::none},
                         {"FV", Advances::if_paid},
                         {"R", Advances::if_in_paid_payroll}},
                        Advances::all)},
      rev_vac_par{
          meaning(v.code(pmc("Pmc:RevVacPar")),
                  {{"A", PartPaid::by_period_mark}, {"T", PartPaid::by_payment_month}, {"N", PartPaid::in_full}},
                  PartPaid::by_payment_kind)},
      cons_vac_dinero{meaning(v.code(pmc("Pmc:ConsVacDinero")), {{"S", InMoney::dated}, {"D", InMoney::dated_or_days}},
                              InMoney::no)},
      exc_vac_ext{meaning(v.code(pmc("Pmc:ExcVacExt")),
                          {{"S", ExtralegalVacations::excluded}, {"U", ExtralegalVacations::only}},
                          ExtralegalVacations::included)},
      rev_ano_antig{v.is(pmc("pmc:RevAnoAntig"), "S")},
      antipo_prima{v.is(pmc("Pmc:AntipoPrima"), "S")},
      val_fec_sal_rea{v.is(pmc("Pmc:ValFecSalRea"), "S")},
      suspension{v.is(pmc("Pmc:Suspension"), "S")},
      pag_prim_sal{v.is(pmc("Pmc:PagPrimSal"), "S")},
      saldo_per{v.is(pmc("Pmc:SaldoPer"), "P")},
      buscar_dias_reg{v.is(pmc("Pmc:BuscarDiasReg"), "S")},
      revisa31{v.is(pmc("Pmc:Revisa31"), "S")},
      ctrol_ano{v.text(pmc("Pmc:CtrolAno")).empty() ? std::nullopt : std::optional{v.number(pmc("Pmc:CtrolAno"))}},
      desc_dia_def{v.is(pmc("Pmc:DescDiaDef"), "S")},
      agr_cpt_retiro_hrs{v.text(pmc("Pmc:AgrCptRetiroHrs"))} {}

// With the default letters "DV", an "F" in "Pmc:Tp_Prim" is blanked and gives `none`; a dialect
// must list "F" to get `monthly_salary`. `prim_vac` is divided by 100 whatever the kind, including
// when it is a value.
PremiumSettings::PremiumSettings(const ConceptVariables& v, const Dialect& dialect)
    : nprima{v.is(pmc("Pmc:Nprima"), "S")},
      tp_prim{meaning(if_among(v.code(pmc("Pmc:Tp_Prim")), dialect.tp_prim_letters),
                      {{"D", PremiumKind::days}, {"V", PremiumKind::value}, {"F", PremiumKind::monthly_salary}},
                      PremiumKind::none)},
      prim_vac{hundredths(v, pmc("Pmc:Prim_Vac"))},
      on_basic{v.is(pmc("Pmc:TipSlr_Prim"), "B")},
      tbl_antg{v.text(pmc("Pmc:tbl_antg"))},
      dias_antg{v.integer(pmc("Pmc:Dias_antg"))} {}

// The blank appended to the code keeps `front` valid when the variable is empty, and
// `retirados_of` maps that blank to `none`. Only the first letter counts, so "LX" reads as "L".
// `retirados` is computed from `retirados_letter`, which must therefore stay declared before it in
// the struct.
LeaverSettings::LeaverSettings(const ConceptVariables& v)
    : retirados_letter{(v.code(pmc("Pmc:Retirados")) + ' ').front()},
      retirados{retirados_of(retirados_letter)},
      jubilados{v.is(pmc("Pmc:Jubilados"), "S")},
      fctrol_ret{v.date(pmc("Pmc:FctrolRet"))},
      cons_norm_ret{meaning(v.code(pmc("Pmc:ConsNormRet")),
                            {{"S", LeaverTreatment::keep_balance},
                             {"L", LeaverTreatment::settle_own},
                             {"T", LeaverTreatment::settle_with_earlier}},
                            LeaverTreatment::by_letter)},
      rev_pago_ret{meaning(v.code(pmc("Pmc:RevPagoRet")),
                           {{"S", UnpaidLeaver::as_active}, {"C", UnpaidLeaver::reinstated}}, UnpaidLeaver::leaver)},
      nctrol_ant{meaning(v.code(pmc("Pmc:NctrolAnt")), {{"S", LateHire::payments_only}, {"E", LateHire::rehired}},
                         LateHire::skipped)},
      consolidado_mes{v.is(pmc("Pmc:ConsolidadoMes"), "M")},
      agrupa{month_payments_grouping(v)},
      solo_ret_mes{v.is(pmc("Pmc:SoloRetMes"), "S")},
      ctrol_ret{v.is(pmc("Pmc:CtrolRet"), "S")},
      maneja_sust{v.is(pmc("Pmc:ManejaSust"), "S")},
      mostrar_dias_ret{v.is(pmc("Pmc:MostrarDiasRet"), "S")},
      val_pago_mes{v.is(pmc("Pmc:ValPagoMes"), "S")} {}

// `tipo_pag` and `tp_apropiacion` keep the code as read, while the enums are filtered by the
// dialect's letters; the enums are computed from those members, so they must be declared after
// them. A blank "Pmc:TpApropiacion" becomes "G" before the filter and means `payments` even if the
// dialect does not list "G". A letter that the dialect lacks is blanked by the filter and ends as
// `unknown`.
RowConcept::RowConcept(std::string code, const ConceptVariables& v, const Dialect& dialect)
    : cpt_cns{std::move(code)},
      agr_pag_vac{v.text(pmc("Pmc:Agr_Pag_Vac"))},
      agr_pag_vac_act{v.text(pmc("Pmc:AgrPagVacAct"))},
      agr_cpt_retiro{v.text(pmc("Pmc:AgrCptRetiro"))},
      ver_emr{v.is(pmc("Pmc:VerEMR"), "S")},
      tipo_pag{v.code(pmc("Pmc:TipoPag"))},
      tp_apropiacion{v.code(pmc("Pmc:TpApropiacion"))},
      payments_from{meaning(if_among(tipo_pag, dialect.tipo_pag_letters),
                            {{"M", PaymentsFrom::month}, {"A", PaymentsFrom::year}, {"F", PaymentsFrom::fixed_date}},
                            PaymentsFrom::usual)},
      appropriation{meaning(tp_apropiacion.empty() ? "G" : if_among(tp_apropiacion, dialect.apropiacion_letters),
                            {{"G", Appropriation::payments},
                             {"H", Appropriation::settlements},
                             {"C", Appropriation::settlements},
                             {"P", Appropriation::nothing}},
                            Appropriation::unknown)} {}

// No dialect is passed here, so a "G" in "Pmc:ApropiaPosit" reads as `dropped_always` whichever
// policy runs.
PaymentSettings::PaymentSettings(const ConceptVariables& v)
    : fch_ult_pag{v.date(pmc("Pmc:Fch_Ult_Pag"))},
      bus_pag_ano{v.is(pmc("Pmc:BusPagAno"), "S")},
      agrup_cpt_vac{v.text(pmc("Pmc:Agrup_Cpt_VAC"))},
      fini_acu{v.date(pmc("Pmc:FiniAcu"))},
      fini_acu_p{v.date(pmc("Pmc:FiniAcuP"))},
      fini_acu_pag_m{v.date(pmc("Pmc:FIniAcuPagM"))},
      validapagomes{v.is(pmc("Pmc:Validapagomes"), "S")},
      pag_ano_acu{v.is(pmc("Pmc:PagAnoACU"), "S")},
      december_as_paid{v.is(pmc("Pmc:TpInfCnsl"), "P")},
      bus_con_ano_ant{v.is(pmc("Pmc:BusConAnoAnt"), "S")},
      apropia_posit{meaning(v.code(pmc("Pmc:ApropiaPosit")),
                            {{"S", NegativeAppropriation::dropped}, {"G", NegativeAppropriation::dropped_always}},
                            NegativeAppropriation::kept)} {}

// Adds to what the row already holds, with a blank before both label and value: label "Pmc:Npag"
// with "S" stored appends " Pmc:Npag S". The lookup goes through the reference in `Labelled`, so
// the `Settings` it came from must still exist.
void append_value(std::string& row, const Labelled& labelled) {
    row.append(" ").append(labelled.label).append(" ").append(labelled.variables.stored(labelled.variable));
}

// `variables` has to remain the first member, since members are initialised in declaration order
// and the groups below read from it. `premium_row` also needs the catalog, `run.drumo`, to fetch
// the other concept's variables.
Settings::Settings(PolicyRun& run, const Dialect& dialect)
    : variables{run.variables.without(names_of(dialect.unknown_variables))},
      absences{variables, dialect},
      salary{variables},
      service{variables},
      taken{variables, dialect},
      premium{variables, dialect},
      leavers{variables},
      payments{variables},
      sections{union_sections(variables)},
      own_row{run.concepto, variables, dialect},
      premium_row{premium_concept(run.drumo, variables, dialect)},
      npag{variables.is(pmc("Pmc:Npag"), "S")},
      emp_sena_ley50{variables.is(pmc("Pmc:EmpSenaLey50"), "S")},
      no_pag31_ing{variables.is(pmc("Pmc:NoPag31Ing"), "S")},
      liq_fecha_fin_mes{meaning(variables.code(pmc("Pmc:LiqFechaFinMes")),
                                {{"S", ToPeriodEnd::everything}, {"P", ToPeriodEnd::average}}, ToPeriodEnd::nothing)},
      redondeo{meaning(variables.code(cut_to(dialect.redondeo_width, pmc("Pmc:Redondeo"))),
                       {{"U", Rounding::whole_days}, {"T", Rounding::hundreds}}, Rounding::units)},
      debug_all{variables.integer(pmc("DebugAll")) != 0},
      wording{dialect.wording} {}

}  // namespace vorta::vacation_balance
