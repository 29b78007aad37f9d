// What a smaller sample company stores in May and June 2025, and writes in June, under settings that the sample leaves
// at their default, kept as reviewed text in tests/sample/golden/settings. Each extra concept is a copy of a sample
// concept, with its policy, its variables and its accounting rules, that changes a few of them; settings that
// exclude one another are in different copies, and a copy that names a partner concept (an interest concept, a
// premium concept) has a copy of the partner of its own. The sample's own concepts are left out of the runs: the
// year's files hold them.

#include "golden.h"
#include "sample/concepts.h"

namespace vorta {
namespace {

using golden::hold, golden::Month, golden::moved, golden::stored;
using Changes = std::vector<sample::Variable>;

constexpr int employees = 12;  // One of each kind: leavers of June and of earlier months, hires, old regime, ...

std::string day_number(Date day) { return std::to_string(day.number()); }

enum class Rules { left_out, copied };

/// Adds `concepto` as a copy of the sample concept `from`, its variables changed as `changes` say (a blank value
/// removes the variable), and with its accounting rules where asked: posting every copy would only repeat them.
void copy_concept(sql::Database& db, const std::string& from, const std::string& concepto, const Changes& changes,
                  Rules rules = Rules::left_out) {
    db.execute(
        {"INSERT INTO CPT (CONCEPTO, DESCRIPCION, POL_CONSOL, FACTOR, VALOR, TABLA, GRUPO, VALOR_GRUPO) "
         "SELECT ?, DESCRIPCION, POL_CONSOL, FACTOR, VALOR, TABLA, GRUPO, VALOR_GRUPO FROM CPT WHERE CONCEPTO = ?",
         concepto, from});
    db.execute(
        {"INSERT INTO CVR (CONCEPTO, VARIABLE_, DATO, RELACION, ARGUMENTO) "
         "SELECT ?, VARIABLE_, DATO, RELACION, ARGUMENTO FROM CVR WHERE CONCEPTO = ?",
         concepto, from});
    for (const auto& [name, value] : changes) {
        db.execute({"DELETE FROM CVR WHERE CONCEPTO = ? AND UPPER(VARIABLE_) = UPPER(?)", concepto, name});
        if (!value.empty()) sql::insert<Cvr>(db, {{concepto, name, value}});
    }
    if (rules == Rules::left_out) return;
    db.execute(
        {"INSERT INTO CCU (CONCEPTO, CUENTA, TIPO, TP_FTE, IDF_PRV, COMPROBANTE, IND_TERCERO, NIT, TIPOTERCERO, "
         "IND_CCO, CCOSTO, CCO_EQ, ESTRUCTURA, COD_FISCAL, IND_APLICA) SELECT ?, CUENTA, TIPO, TP_FTE, "
         "IDF_PRV, COMPROBANTE, IND_TERCERO, NIT, TIPOTERCERO, IND_CCO, CCOSTO, CCO_EQ, ESTRUCTURA, "
         "COD_FISCAL, IND_APLICA FROM CCU WHERE CONCEPTO = ?",
         concepto, from});
    db.execute(
        {"INSERT INTO CPS (CONCEPTO, CUENTA, CCOSTO, INTEGRAL, CUENTA_NUEVA) "
         "SELECT ?, CUENTA, CCOSTO, INTEGRAL, CUENTA_NUEVA FROM CPS WHERE CONCEPTO = ?",
         concepto, from});
}

/// A copy of the severance concept with an interest concept of its own, `interest` changing that one's variables.
void copy_severance(sql::Database& db, const std::string& concepto, const std::string& interes, Changes changes,
                    Rules rules = Rules::left_out) {
    changes.push_back({"Pmc:Cpto_i", interes});
    copy_concept(db, "CESA", concepto, changes, rules);
    copy_concept(db, "INTC", interes, {}, rules);
}

void set_system_variable(sql::Database& db, const std::string& name, const std::string& value) {
    db.execute({"DELETE FROM VSV WHERE UPPER(IDVARIABLE) = UPPER(?)", name});
    sql::insert<Vsv>(db, {{name, value, value, name, "Alfanumerica"}});
}

void vary_severance(sql::Database& db) {
    const std::string april = day_number({2025, 4, 30}), march = day_number({2025, 3, 1});
    // The history's ways of reading last year's row. The column of accumulated payments shows its letter on the
    // interest row month by month, and on the severance row only where the payments are not found month by month.
    copy_severance(db, "CS01", "IC01",
                   {{"Pmc:TpInfCnsl", "P"},
                    {"Pmc:ConsolidadoAnt", "A"},
                    {"Pmc:LiqFechaFinMes", "M"},
                    {"Pmc:MostrarDiasRet", "S"},
                    {"Pmc:GrabarRet", "S"},
                    {"Pmc:PagPagParLQE", "S"},
                    {"Pmc:DiasInt", "T"},
                    {"Pmc:IntPag", "S"},
                    {"Pmc:ValReliq", "S"},
                    {"Pmc:Tipo_Sal", "B"}},
                   Rules::copied);
    copy_severance(db, "CS02", "IC02",
                   {{"Pmc:ConsolidadoAnt", "C"},
                    {"Pmc:LiqFechaFinMes", "P"},
                    {"Pmc:MnjDiaSalpro", "F"},
                    {"Pmc:TipoPag", "PR"},
                    {"Pmc:SumFeb", "N"},
                    {"Pmc:CLaseSalario", "D"},
                    {"Pmc:ConsolNeg", "S"},
                    {"Pmc:SalAntAmo", "S"},
                    {"Pmc:Tipo_Sal", "M"}});
    // The ways of finding the payments, with the appropriation's letters and the counts of days.
    copy_severance(db, "CS03", "IC03",
                   {{"Pmc:ConsolidadoMes", "A"},
                    {"Pmc:TpInfCnsl", "T"},
                    {"Pmc:ConsolidadoAnt", "E"},
                    {"Pmc:MnjDiaSalpro", "R"},
                    {"Pmc:caldiasT", "HT"},
                    {"Pmc:AgrupHrsTTL", "SALA"},
                    {"Pmc:DivHrsTTL", "800"},
                    {"Pmc:TpApropiacion", "I"},
                    {"Pmc:APlicaAu", "T"},
                    {"Pmc:ApliAUInt", "A"},
                    {"Pmc:ClaseSal", "D"}});
    copy_severance(db, "CS04", "IC04",
                   {{"Pmc:ConsolidadoMes", "C"},
                    {"Pmc:ConsolidadoAnt", "P"},
                    {"Pmc:caldiasT", "IS"},
                    {"Pmc:TpApropiacion", "P"},
                    {"Pmc:Ley50", "S"},
                    {"Pmc:RevAnoAnt", "S"},
                    {"Pmc:RevAnoL50", "S"},
                    {"Pmc:ConsRegAnt", "S"},
                    {"Prs:CalculaDias", "S"},
                    {"Pmc:DiaLabIgAcu", "S"},
                    {"Pmc:ClaseSal", "H"}});
    // Leavers, substitutions and late hires.
    copy_severance(db, "CS05", "IC05",
                   {{"Pmc:ConsolidadoMes", "I"},
                    {"Pmc:ConsolidadoAnt", "S"},
                    {"Pmc:TpApropiacion", "R"},
                    {"Liq:TipCargaAcu", "A"},
                    {"Pmc:NoPag31Ing", "S"},
                    {"Pmc:CtrolRet", "S"},
                    {"Pmc:ManejaSust", "S"},
                    {"Pmc:RevPagoRet", "S"},
                    {"Pmc:PagosMes", "S"},
                    {"Pmc:Agrup_Cpt_PLiq", "PCES"}});
    copy_severance(db, "CS06", "IC06",
                   {{"Pmc:ConsolidadoMes", "S"},
                    {"Pmc:ConsolidadoAnt", "SI"},
                    {"Liq:TipCargaAcu", "S"},
                    {"Pmc:NewProcess", "S"},
                    {"Pmc:AgrupIngPrest", "INGR"},
                    {"Pmc:AgrupIngHoras", "SALA"},
                    {"Pmc:NctrolAnt", "S"},
                    {"Pmc:IntTotal", "S"},
                    {"Pmc:FIntTotal", april},
                    {"Pmc:EmpSenaLey50", "S"},
                    {"Pmc:SalInt", "S"}});
    // Calendars, fixed windows and caps, and the settings that are only shown.
    copy_severance(db, "CS07", "IC07",
                   {{"Pmc:ConsolidadoMes", "E"},
                    {"Pmc:ConsolidadoAnt", "X"},
                    {"Pmc:RevIntComp", "S"},
                    {"Pmc:TipCldCes", "J"},
                    {"Pmc:TipCldInt", "J"},
                    {"Pmc:Fi_Au", march},
                    {"Pmc:Ff_Au", april},
                    {"Pmc:FIAu_Ano", march},
                    {"Pmc:DiaCtlTrb", "30000"},
                    {"Pmc:DiaCtlInt", "30000"},
                    {"Pmc:N_Var_Cons", "1"},
                    {"Pmc:N_Var_Trab", "2"},
                    {"Pmc:DiasBsV", "30"},
                    {"Pmc:Ext_dias", "1"},
                    {"Pmc:Ext_Div", "1"},
                    {"Pmc:DiasbsvIPrm", "S"},
                    {"Pmc:Pignorar", "S"},
                    {"Pmc:Origen", "NOM"},
                    {"Pmc:Condicion", "S"}});
    // Set alone, the origin lets nobody in.
    copy_severance(db, "CS08", "IC08", {{"Pmc:Origen", "NOM"}});
}

void vary_bonus(sql::Database& db) {
    const std::string may = day_number({2025, 5, 1}), january = day_number({2025, 1, 1});
    copy_concept(db, "PRIM", "PR01",
                 {{"Pmc:Respetadias", "C"},
                  {"Pmc:CptSinPago", "S"},
                  {"Pmc:RevPagoRet", "S"},
                  {"Pmc:ValidaRet", "S"},
                  {"Pmc:MostrarDiasRet", "S"},
                  {"Pmc:TipCldProm", "C"},
                  {"Pmc:RevdiasCPR", "A"},
                  {"Pmc:CtrolFAcu", "N"},
                  {"Pmc:TpCtlDiasMinimos", "P"},
                  {"Pmc:Dias_Minimos", "30"},
                  {"Pmc:APlicaAu", "T"},
                  {"Pmc:TipAu", "S"},
                  {"Pmc:CLaseSalario", "D"},
                  {"Pmc:BuscPagosAno", "S"},
                  {"Pmc:TpApropiacion", "A"},
                  {"Pmc:DiasProp", "N"},
                  {"Pmc:PagosACU", "S"},
                  {"Pmc:Jubilados", "S"},
                  {"Pmc:NctrolAnt", "E"}});
    copy_concept(db, "PRIM", "PR02",
                 {{"Pmc:Respetadias", "S"},
                  {"Pmc:RevdiasCPR", "P"},
                  {"Pmc:AnoFiscal", "A"},
                  {"Pmc:MnjMesPago", "S"},
                  {"Pmc:Paga_Int", "S"},
                  {"Pmc:PorcFijo", "S"},
                  {"Pmc:Cons_BonCes", "S"},
                  {"Pmc:F_iniPag", may},
                  {"Pmc:Fch_Ini_Pag", january},
                  {"Pmc:F_iniPagInt", may},
                  {"Pmc:Origen", "X"},
                  {"Pmc:PagosACU", "P"},
                  {"Pmc:Retirados", "P"},
                  {"Pmc:FctrolRet", january},
                  {"Pmc:Agrup_Cpt_PLiq", "PPRI"},
                  {"Pmc:Fi_Au", january},
                  {"Pmc:Ff_Au", may}},
                 Rules::copied);
    copy_concept(db, "PRIM", "PR03", {{"Pmc:RevdiasCPR", "N"}, {"Pmc:Origen", "N"}});
    copy_concept(db, "PRIM", "PR04", {{"Pmc:RevdiasCPR", "a"}});
    copy_concept(db, "PRIM", "PR05", {{"Pmc:RevdiasCPR", "p"}});
    // An overpayment that leaves a negative balance is read under the qualifier "AG".
    sql::insert<Cvr>(db, {{"PR03", "Pmc:liqNeg", "S", "AG", "AG"}});
}

void vary_other_benefits(sql::Database& db) {
    const std::string january = day_number({2025, 1, 1}), march = day_number({2025, 3, 31});
    copy_concept(db, "AUXE", "AX01",
                 {{"Pmc:TpApropiacion", "A"},
                  {"Pmc:DiasMes", "30"},
                  {"Pmc:Factor_pag", "12"},
                  {"Pmc:Agrup_Cpt_BsV", "VARI"},
                  {"Pmc:Agrup_Cpt_Pry", "VARI"},
                  {"Pmc:Ext_Agrup", "VARI"},
                  {"Pmc:Tipo_Prom", "A"},
                  {"Pmc:DiasChgSal", "90"},
                  {"Pmc:Vlr_Exceso", "1"}});
    copy_concept(db, "PESP", "PE01",
                 {{"Pmc:TipConsol", "Q"},
                  {"Pmc:DivModulo", "5"},
                  {"Pmc:Meses_Consol", "12"},
                  {"Pmc:FechaCorte", day_number({2025, 11, 30})}});
    copy_concept(db, "INDM", "IN01",
                 {{"Pmc:Dias_Sal_Pro", "360"},
                  {"Pmc:Dias_Indem", "360"},
                  {"Pmc:ValiRelLab", "N"},
                  {"Pmc:TipoTabla", "SI"},
                  {"Pmc:TipAu", "S"},
                  {"Pmc:Fi_Au", january},
                  {"Pmc:Ff_Au", march},
                  {"Pmc:TpApropiacion", "G"}});
    copy_concept(db, "PANT", "PA01",
                 {{"Pmc:Dias_antg", "360"},
                  {"Pmc:TipCldProm", "C"},
                  {"Pmc:F_UlPag", day_number({2024, 12, 31})},
                  {"Pmc:PagosACU", "S"},
                  {"Pmc:Paga_Int", "S"},
                  {"Pmc:PorcFijo", "S"},
                  {"Pmc:Porc_int", "12"},
                  {"Pmc:DiaInt", "360"},
                  {"Pmc:AgrPagInt", "PINT"},
                  {"Pmc:F_iniPagInt", january},
                  {"Pmc:F_iniPag", january},
                  {"Pmc:Fch_Ini_Pag", january}});
    copy_concept(db, "PANV", "PV01", {{"Pmc:PagosACU", "P"}, {"Pmc:Retirados", "P"}});
    copy_concept(db, "BVAC", "BV01", {{"Pmc:AUPromedio", "U"}, {"Pmc:DiaAno", "360"}, {"Pmc:TipAu", "S"}});
}

void vary_vacation_balances(sql::Database& db) {
    const std::string january = day_number({2025, 1, 1}), may = day_number({2025, 5, 1});
    copy_concept(db, "VACA", "VA11",
                 {{"Pmc:LiqFechaFinMes", "P"}, {"Pmc:RevPagoRet", "M"},    {"Pmc:SoloRetMes", "M"},
                  {"Pmc:ValPagoMes", "A"},     {"Pmc:APlicaAu", "A"},      {"Pmc:AUPromedio", "N"},
                  {"Pmc:DiasBsvIAcu", "S"},    {"Pmc:DiasBsV", "30"},      {"Pmc:TipCldVac", "C"},
                  {"Pmc:Anticipos", "N"},      {"Pmc:ConsVacDinero", "D"}, {"Pmc:ValFecSalRea", "S"},
                  {"Pmc:BuscarDiasReg", "S"},  {"Pmc:Revisa31", "S"},      {"Pmc:TipoPag", "A"},
                  {"Pmc:TpApropiacion", "C"},  {"Pmc:ApropiaPosit", "S"},  {"Pmc:Validapagomes", "S"},
                  {"Pmc:EmpSenaLey50", "S"},   {"Pmc:NoPag31Ing", "S"},    {"Pmc:Agrup_Cpt_PLiq", "PVAC"},
                  {"Pmc:DiaAno", "360"},       {"Pmc:Dias_minimos", "30"}, {"Pmc:FiniAcuProm", january}},
                 Rules::copied);
    copy_concept(db, "VACA", "VA12",
                 {{"Pmc:RevPagoRet", "S"},
                  {"Pmc:ValPagoMes", "L"},
                  {"Pmc:Anticipos", "FV"},
                  {"Pmc:TipoPag", "M"},
                  {"Pmc:TpApropiacion", "G"},
                  {"Pmc:ApropiaPosit", "G"},
                  {"Pmc:Validapagomes", "L"},
                  {"Pmc:NctrolAnt", "E"},
                  {"Pmc:ConsolidadoMes", "G"},
                  {"Pmc:Fch_Ult_Pag", day_number({2025, 6, 30})},
                  {"Pmc:FiniAcu", january},
                  {"Pmc:Dias_antg", "360"},
                  {"FfinAcu", day_number({2025, 6, 30})}});
    copy_concept(db, "VACA", "VA13", {{"Pmc:Anticipos", "R"}, {"Pmc:DivHrsTTL", "800"}, {"Pmc:caldiasT", "HT"}});
    copy_concept(db, "VACA", "VA14", {{"Pmc:Anticipos", "S"}});
    copy_concept(db, "VACB", "VB11",
                 {{"Pmc:PagPrimSal", "F"},
                  {"Pmc:TopeDiasPrim", "10"},
                  {"Pmc:FFinAcu", day_number({2025, 6, 30})},
                  {"Pmc:F_FinAcu", day_number({2025, 6, 30})},
                  {"Pmc:Agr_Pag_PVac", "PVAC"},
                  {"Pmc:TipoPag", "F"},
                  {"Pmc:FIniAcuPag", may},
                  {"Pmc:AnoFiscal", "S"}});
    copy_concept(db, "VACP", "VP11", {{"Pmc:cpto_p", "No"}, {"Pmc:TipoPag", "F"}, {"Pmc:FiniAcuP", may}});
}

void vary(sql::Database& db) {
    // The sample's own concepts stay out of the General runs.
    const std::vector<Cpt> own = sql::select<Cpt>(db, " WHERE POL_CONSOL <> ''");
    vary_severance(db);
    vary_bonus(db);
    vary_other_benefits(db);
    vary_vacation_balances(db);
    db.execute("DELETE FROM CVR WHERE VARIABLE_ = 'Pmc:NoGenerar'");
    for (const Cpt& cpt : own) sql::insert<Cvr>(db, {{cpt.concepto, "Pmc:NoGenerar", "S"}});

    set_system_variable(db, "PMC:RevLiqAplaz", "s");
    set_system_variable(db, "Pmc:RevSalAnt", "P");
    set_system_variable(db, "VAC:DIA31", "3");
    set_system_variable(db, "SCEGN:REL_SIND", "S");
}

class GoldenSettings : public testing::TestWithParam<sql::Engine> {};

TEST_P(GoldenSettings, TheSettingsThatTheSampleLeavesAtTheirDefaultGiveWhatTheyWereReviewedToGive) {
    const sql::Engine engine = GetParam();
    Sandbox sandbox{engine};
    sql::Database& db = sandbox.db();
    sample::create_company(db, Sandbox::user, employees);
    vary(db);
    const std::string before = stored(db);

    for (int month = 5; month <= 6; ++month) {
        const Date fecha = Date{2025, month, 1}.last_of_month();
        SCOPED_TRACE(fecha.iso());
        Month work{db, sandbox.folder() / "trabajo", fecha};
        work.consolidate(fecha);
        work.post(fecha);
        // May only lays down the balances that June starts from; its rows are kept, its text is not.
        const std::string written = work.written();
        if (month == 6) hold(engine, "settings/2025-06.txt", written);
    }
    hold(engine, "settings/rows.txt", moved(before, stored(db)));
}

INSTANTIATE_TEST_SUITE_P(BothEngines, GoldenSettings, testing::ValuesIn(both_engines));

}  // namespace
}  // namespace vorta
