// What a smaller sample company stores in May and June 2025, and writes in June, under settings that the sample leaves
// at their default, kept as reviewed text in tests/sample/golden/settings, one file a copy. Each copy is of a sample
// concept, with its policy, its variables and its accounting rules, and changes a few of them; settings that exclude
// one another are in different copies, and a copy that names a partner concept (an interest concept, a premium
// concept) has a copy of the partner of its own. Each copy runs alone on a company of its own, so that its listing,
// its run log and, for the severance policies, which share `CES`, its history are its own. The sample's own concepts
// are left out of the runs: the year's files hold them.

#include <functional>
#include <regex>

#include "golden.h"
#include "sample/concepts.h"

namespace vorta {
namespace {

using golden::hold, golden::Month, golden::moved, golden::stored;
using Changes = std::vector<sample::Variable>;

constexpr int employees = 12;  // One of each kind: leavers of June and of earlier months, hires, old regime, ...

std::string day_number(Date day) { return std::to_string(day.number()); }

enum class Rules { left_out, copied };

void set_variable(sql::Database& db, const std::string& concepto, const std::string& name, const std::string& value) {
    db.execute(
        {"DELETE FROM CVR WHERE CONCEPTO = ? AND UPPER(VARIABLE_) = UPPER(?) AND RELACION = ''", concepto, name});
    if (!value.empty()) sql::insert<Cvr>(db, {{concepto, name, value}});
}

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
    for (const auto& [name, value] : changes) set_variable(db, concepto, name, value);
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

/// A copy of the severance concept with an interest concept of its own.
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

/// How a copy is run each month: in a General run, as the host does, or alone, as a request names it.
enum class Run { general, on_request, first_employee };

/// A copy of a sample concept, and whatever else it needs in its company.
struct Copy {
    std::string concepto;
    std::function<void(sql::Database&)> add;
    Run run = Run::general;
};

/// What the settings' company has beyond the sample, so that more of them decide.
void give_more_to_decide(sql::Database& db) {
    // A fixed-term contract, and a Ley 50 date later than the hire date.
    db.execute({"UPDATE EMP SET TP_CONTR = 'F', F_VCMT_CONTR = ? WHERE EMPLEADO = '0000001'", Date{2025, 9, 30}});
    db.execute({"UPDATE EMP SET FCH_L50 = ? WHERE EMPLEADO = '0000006'", Date{2015, 1, 1}});
    // Two vacations paid ahead of their departure after the date: one in June's payroll, one in July's.
    db.execute(
        {"UPDATE VAC SET ESTADO = '3', F_SAL_R = ?, F_REG_R = ?, DIAS_T = 15, DIAS_VAC = 15, ANOP = '2025', "
         "MESP = '06' WHERE EMPLEADO = '0000010' AND ANO = 2024",
         Date{2025, 7, 7}, Date{2025, 7, 28}});
    db.execute(
        {"UPDATE VAC SET ESTADO = '3', F_SAL_R = ?, F_REG_R = ?, DIAS_T = 15, DIAS_VAC = 15, ANOP = '2025', "
         "MESP = '07' WHERE EMPLEADO = '0000007' AND ANO = 2024",
         Date{2025, 7, 14}, Date{2025, 8, 4}});
    // A part of this year's severance, paid out in June to someone who stays.
    sql::insert<Acu>(db, {{"0000006", "0100", "2025", "06", 500'000, 0, Date{2025, 6, 16}}});
    // The union sections that an employee variable lists, and a grouping of absences that leaves unpaid leave out.
    db.execute(
        "INSERT INTO EMV (EMPLEADO, VARIABLE_, DATO) VALUES ('0000002', 'SINDICATOS', 'S03, S01'), "
        "('0000006', 'SINDICATOS', 'S02'), ('0000007', 'SINDICATOS', 'S09')");
    sample::add_grouping(db, "AUSI", "Ausencias por incapacidad", {"INC"});
}

const Changes union_sections{{"Pmc:EMVVariable", "SINDICATOS"}, {"Pmc:EMVSeccion", "S01"}, {"Pmc:EMVSeccion2", "S02"}};

void add(std::vector<Copy>& copies, const std::string& concepto, std::function<void(sql::Database&)> add,
         Run run = Run::general) {
    copies.push_back({concepto, std::move(add), run});
}

void vary_severance(std::vector<Copy>& copies) {
    const std::string april = day_number({2025, 4, 30}), march = day_number({2025, 3, 1});
    // The history's ways of reading last year's row. The column of accumulated payments shows its letter on the
    // interest row month by month, and on the severance row only where the payments are not found month by month.
    add(copies, "CS01", [](sql::Database& db) {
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
    });
    add(copies, "CS02", [](sql::Database& db) {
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
    });
    // The ways of finding the payments, with the appropriation's letters and the counts of days.
    add(copies, "CS03", [](sql::Database& db) {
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
    });
    add(copies, "CS04", [](sql::Database& db) {
        copy_severance(db, "CS04", "IC04",
                       {{"Pmc:ConsolidadoMes", "C"},
                        {"Pmc:ConsolidadoAnt", "P"},
                        {"Pmc:caldiasT", "IS"},
                        {"Pmc:TpApropiacion", "P"},
                        {"Pmc:Ley50", "S"},
                        {"Pmc:RevAnoAnt", "S"},
                        {"Pmc:RevAnoL50", "S"},
                        {"Pmc:ConsRegAnt", "S"},
                        {"Pmc:ClaseSal", "H"}});
    });
    // The days of the average's window take the place of those counted, which makes "Pmc:caldiasT" moot.
    add(copies, "CS09", [](sql::Database& db) {
        copy_severance(db, "CS09", "IC09", {{"Prs:CalculaDias", "S"}, {"Pmc:DiaLabIgAcu", "S"}, {"Pmc:DiaCes", "365"}});
    });
    // Leavers, substitutions and late hires.
    add(copies, "CS05", [](sql::Database& db) {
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
    });
    add(copies, "CS06", [april](sql::Database& db) {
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
    });
    // Calendars, fixed windows and caps, and the settings that are only shown.
    add(copies, "CS07", [april, march](sql::Database& db) {
        copy_severance(db, "CS07", "IC07",
                       {{"Pmc:ConsolidadoMes", "E"}, {"Pmc:TpInfCnsl", "T"},     {"Pmc:ConsolidadoAnt", "X"},
                        {"Pmc:RevIntComp", "S"},     {"Pmc:TipCldCes", "J"},     {"Pmc:TipCldInt", "J"},
                        {"Pmc:Fi_Au", march},        {"Pmc:Ff_Au", april},       {"Pmc:FIAu_Ano", march},
                        {"Pmc:DiaCtlTrb", "30000"},  {"Pmc:DiaCtlInt", "30000"}, {"Pmc:N_Var_Cons", "1"},
                        {"Pmc:N_Var_Trab", "2"},     {"Pmc:DiasBsV", "30"},      {"Pmc:Ext_dias", "1"},
                        {"Pmc:Ext_Div", "1"},        {"Pmc:DiasbsvIPrm", "S"},   {"Pmc:Pignorar", "S"},
                        {"Pmc:Origen", "NOM"},       {"Pmc:Condicion", "S"}});
    });
    // Set alone, the origin lets nobody in.
    add(copies, "CS08", [](sql::Database& db) { copy_severance(db, "CS08", "IC08", {{"Pmc:Origen", "NOM"}}); });
    // Month by month, with the accumulated payments shown as all that was paid; the union section of the rows; the
    // absences of one grouping only; and the days of pay a year.
    add(copies, "CS10", [](sql::Database& db) {
        Changes changes = union_sections;
        changes.insert(changes.end(), {{"Pmc:TpInfCnsl", "T"}, {"Pmc:Agrup_Cpt_AU", "AUSI"}, {"Pmc:Dias_Pag", "25"}});
        copy_severance(db, "CS10", "IC10", changes);
    });
    // Substitutions of employer, looked at: one after both closes into the employee's own division, which leaves him
    // out of both months; one between the closes into her own division, which leaves her out of May alone; and one
    // into another division, which leaves nobody out.
    add(copies, "CS12", [](sql::Database& db) {
        db.execute("UPDATE EMP SET DIVISION = 'D02' WHERE EMPLEADO IN ('0000002', '0000006', '0000007')");
        sql::insert<Emsp>(db, {{"0000002", Date{2025, 8, 1}, "D01", "D02"},
                               {"0000006", Date{2025, 6, 15}, "D01", "D02"},
                               {"0000007", Date{2025, 8, 1}, "D02", "D09"}});
        set_system_variable(db, "Pmc:RevEMSP", "S");
        copy_severance(db, "CS12", "IC12", {});
    });
    // Only those who moved to the integral salary this month: their contract was settled with the reason that the
    // parameters' concept names.
    add(copies, "CS11", [](sql::Database& db) {
        sample::add_concept(db, "PARM", "Parámetros de la nómina", "", {{"Lqe:Motivo_retiro", "SALINT"}});
        db.execute("UPDATE VSY SET CPTO_PARM = 'PARM'");
        db.execute("UPDATE LQE SET MOT_RETIRO = 'SALINT' WHERE EMPLEADO = '0000003'");
        db.execute({"UPDATE EMP SET REL_LABORAL = ?, ESTADO = '', F_RETIRO = NULL WHERE EMPLEADO = '0000003'",
                    sample::integral_salary});
        copy_severance(db, "CS11", "IC11", {{"Pmc:Npag", "S"}, {"Pmc:SalInt", "S"}});
    });
}

/// The older severance policies read their settings on the concept that `PCE` names, SCE01 on its own.
void vary_older_severance(std::vector<Copy>& copies) {
    const std::string march = day_number({2025, 3, 1});
    add(
        copies, "CE01",
        [](sql::Database& db) {
            copy_concept(
                db, "CES1", "CE01",
                {{"Pmc:EmpSenaLey50", "S"}, {"Pm2Ps2", "H"}, {"Agrup_Cpt_BA", "INGR"}, {"Agrup_Cpt_BH", "SALA"}});
        },
        Run::on_request);
    add(
        copies, "CE02",
        [march](sql::Database& db) {
            copy_concept(db, "CES2", "CE02", {{"Pmc:EmpSenaLey50", "S"}});
            set_variable(db, "CESA", "Fecha_1", march);
        },
        Run::on_request);
    add(
        copies, "CE03",
        [march](sql::Database& db) {
            copy_concept(db, "CES3", "CE03", {});
            set_variable(db, "CESA", "F_1", march);
            set_variable(db, "CESA", "Pm1Ps3", "P");
            set_variable(db, "CESA", "Agrup_Cpt_BH", "SALA");
            set_variable(db, "CESA", "F_iniag", day_number({2025, 4, 1}));
            set_variable(db, "CESA", "F_finag", day_number({2025, 4, 30}));
            sql::insert<Cvr>(db,
                             {{"CESA", "cpn:Pm1Ps4", "E", "NM", "Q02"}, {"CESA", "cpn:N_Var_Sys", "1", "NM", "M01"}});
            set_variable(db, "CESA", "Vlr_2", sample::transport_allowance);
        },
        Run::on_request);
    add(
        copies, "CE04",
        [march](sql::Database& db) {
            copy_concept(db, "CES4", "CE04", {});
            set_variable(db, "CESA", "Fecha_1", march);
        },
        Run::on_request);
    add(
        copies, "CE05",
        [](sql::Database& db) {
            copy_concept(db, "CES5", "CE05", {});
            set_variable(db, "CESA", "Liq:TipCargaAcu", "A");
            set_variable(db, "CESA", "Pmc:UltPerCer", "S");
            set_variable(db, "CESA", "DebugAll", "1");
        },
        Run::on_request);
    // The trace of one employee alone, without the switch of all.
    add(
        copies, "CE06",
        [](sql::Database& db) {
            copy_concept(db, "CES5", "CE06", {});
            set_variable(db, "CESA", "DebugEmp", " 0000006 ");
        },
        Run::on_request);
}

void vary_bonus(std::vector<Copy>& copies) {
    const std::string may = day_number({2025, 5, 1}), january = day_number({2025, 1, 1});
    add(copies, "PR01", [](sql::Database& db) {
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
    });
    add(copies, "PR02", [may, january](sql::Database& db) {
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
    });
    add(copies, "PR03", [](sql::Database& db) {
        copy_concept(db, "PRIM", "PR03", {{"Pmc:RevdiasCPR", "N"}, {"Pmc:Origen", "N"}});
        // An overpayment that leaves a negative balance is read under the qualifier "AG".
        sql::insert<Cvr>(db, {{"PR03", "Pmc:liqNeg", "S", "AG", "AG"}});
    });
    // Read and shown, though the concept variables load the same under any value.
    add(copies, "PR07", [](sql::Database& db) {
        set_system_variable(db, "Pmc:CargarCVRCpt", "S");
        copy_concept(db, "PRIM", "PR07", {});
    });
    add(copies, "PR04", [](sql::Database& db) { copy_concept(db, "PRIM", "PR04", {{"Pmc:RevdiasCPR", "a"}}); });
    add(copies, "PR05", [](sql::Database& db) { copy_concept(db, "PRIM", "PR05", {{"Pmc:RevdiasCPR", "p"}}); });
    // The union section of the rows, and the absences of one grouping only.
    add(copies, "PR06", [](sql::Database& db) {
        Changes changes = union_sections;
        changes.insert(changes.end(), {{"Pmc:TipAu", "S"}, {"Pmc:Agrup_Cpt_AU", "AUSI"}});
        copy_concept(db, "PRIM", "PR06", changes);
    });
}

void vary_other_benefits(std::vector<Copy>& copies) {
    const std::string january = day_number({2025, 1, 1}), march = day_number({2025, 3, 31});
    add(copies, "AX01", [](sql::Database& db) {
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
    });
    // Five-yearly, at the days of pay it takes when none are given.
    add(copies, "PE01", [](sql::Database& db) {
        copy_concept(db, "PESP", "PE01",
                     {{"Pmc:TipConsol", "Q"},
                      {"Pmc:DivModulo", "5"},
                      {"Pmc:Meses_Consol", "12"},
                      {"Pmc:Dias_Pag", ""},
                      {"Pmc:FechaCorte", day_number({2025, 11, 30})}});
    });
    add(copies, "IN01", [january, march](sql::Database& db) {
        copy_concept(db, "INDM", "IN01",
                     {{"Pmc:Dias_Sal_Pro", "360"},
                      {"Pmc:Dias_Indem", "360"},
                      {"Pmc:ValiRelLab", "N"},
                      {"Pmc:TipoTabla", "SI"},
                      {"Pmc:TipAu", "S"},
                      {"Pmc:Fi_Au", january},
                      {"Pmc:Ff_Au", march},
                      {"Pmc:TpApropiacion", "G"}});
    });
    // The days left of fixed-term contracts on the basic salary, and an additional indemnity beyond two years.
    add(copies, "IN02", [](sql::Database& db) {
        db.execute({"UPDATE EMP SET F_VCMT_CONTR = ? WHERE EMPLEADO <> '0000001'", Date{2026, 1, 31}});
        copy_concept(db, "INDM", "IN02",
                     {{"Pmc:CrtFijo", "S"},
                      {"Pmc:ForzaSalMes", "S"},
                      {"Pmc:Dias_Pag", "4500"},
                      {"Pmc:Tbl_Adic", "IA"},
                      {"Pmc:Tbl_Cond", "A"},
                      {"Pmc:AnoTopAdc", "2"},
                      {"Pmc:TipAu", "S"},
                      {"Pmc:Agrup_Cpt_AU", "AUSI"}});
    });
    add(copies, "PA01", [january](sql::Database& db) {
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
                      {"Pmc:Fch_Ini_Pag", january},
                      {"Pmc:Agrup_Cpt_AU", "AUSI"}});
    });
    add(copies, "PV01", [](sql::Database& db) {
        copy_concept(db, "PANV", "PV01", {{"Pmc:PagosACU", "P"}, {"Pmc:Retirados", "P"}});
    });
    add(copies, "BV01", [](sql::Database& db) {
        copy_concept(db, "BVAC", "BV01", {{"Pmc:AUPromedio", "U"}, {"Pmc:DiaAno", "360"}, {"Pmc:TipAu", "S"}});
    });
    // A fixed value a period.
    add(copies, "BV02", [](sql::Database& db) {
        copy_concept(db, "BVAC", "BV02", {{"Pmc:Tipo_Sal", "F"}, {"Pmc:VlrFijo", "250000"}});
    });
}

void vary_vacation_balances(std::vector<Copy>& copies) {
    const std::string january = day_number({2025, 1, 1}), may = day_number({2025, 5, 1});
    add(copies, "VA11", [january](sql::Database& db) {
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
    });
    add(copies, "VA12", [january](sql::Database& db) {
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
    });
    add(copies, "VA13", [](sql::Database& db) {
        copy_concept(db, "VACA", "VA13", {{"Pmc:Anticipos", "R"}, {"Pmc:DivHrsTTL", "800"}, {"Pmc:caldiasT", "HT"}});
    });
    // Read and shown, as the bonus reads its own.
    add(copies, "VA16", [](sql::Database& db) {
        set_system_variable(db, "Pmc:CargarCVRCptVac", "S");
        copy_concept(db, "VACA", "VA16", {});
    });
    add(copies, "VA14", [](sql::Database& db) { copy_concept(db, "VACA", "VA14", {{"Pmc:Anticipos", "S"}}); });
    // The union section of the rows, and the absences of one grouping only.
    add(copies, "VA15", [](sql::Database& db) {
        Changes changes = union_sections;
        changes.insert(changes.end(), {{"Pmc:TipAu", "S"}, {"Pmc:Agrup_Cpt_AU", "AUSI"}});
        copy_concept(db, "VACA", "VA15", changes);
    });
    // A vacation of fifteen days is not long enough to count as a period.
    add(copies, "VB11", [may](sql::Database& db) {
        copy_concept(db, "VACB", "VB11",
                     {{"Pmc:PagPrimSal", "F"},
                      {"Pmc:TopeDiasPrim", "20"},
                      {"Pmc:FFinAcu", day_number({2025, 6, 30})},
                      {"Pmc:F_FinAcu", day_number({2025, 6, 30})},
                      {"Pmc:Agr_Pag_PVac", "PVAC"},
                      {"Pmc:TipoPag", "F"},
                      {"Pmc:FIniAcuPag", may},
                      {"Pmc:AnoFiscal", "S"}});
    });
    add(copies, "VP11", [may](sql::Database& db) {
        copy_concept(db, "VACP", "VP11", {{"Pmc:cpto_p", "No"}, {"Pmc:TipoPag", "F"}, {"Pmc:FiniAcuP", may}});
    });
}

void vary_simple_vacations(std::vector<Copy>& copies) {
    // Real days, the hours of the average, advances of later years, June's leavers only, and the premium's concept.
    add(copies, "SV01", [](sql::Database& db) {
        copy_concept(db, "VA03", "SV01",
                     {{"sCPTCampo_1", ""},
                      {"sCPTAGRUP_CPT_ah", "SALA"},
                      {"Pmc:EmpSenaLey50", "S"},
                      {"Pmc:Anticipos", "S"},
                      {"Pmc:Retirados", "S"},
                      {"Pmc:cpto_p", "SP01"},
                      {"Pmc:Agr_Pag_PVac", "PPVA"}});
    });
    add(
        copies, "SV02",
        [](sql::Database& db) {
            copy_concept(db, "VAWE", "SV02", {{"Pmc:EmpSenaLey50", "S"}, {"Tnc:RevAnosAnt", ""}, {"Debug", "1"}});
        },
        Run::first_employee);
    // The reduced vacation balances.
    add(copies, "PC01", [](sql::Database& db) {
        copy_concept(db, "PVCO", "PC01",
                     {{"Pmc:TpApropiacion", "H"}, {"Pmc:Retirados", "P"}, {"Pmc:Redondeo", "U"}, {"Pmc:TipCld", "J"}});
    });
    add(copies, "PP01", [](sql::Database& db) {
        copy_concept(db, "PVPA", "PP01",
                     {{"Pmc:PropDias", "10"}, {"Pmc:Redondeo", "T"}, {"Pmc:TipoPag", "M"}, {"Pmc:Retirados", "E"}});
    });
    add(copies, "VX01", [](sql::Database& db) {
        copy_concept(db, "VEXT", "VX01",
                     {{"Pmc:SaldoPer", "P"},
                      {"Pmc:PerVac", "2"},
                      {"Pmc:AUPromedio", "N"},
                      {"Pmc:APlicaAu", "A"},
                      {"Pmc:TpApropiacion", "H"},
                      {"Pmc:Anticipos", "S"}});
    });
}

std::vector<Copy> copies() {
    std::vector<Copy> all;
    vary_severance(all);
    vary_older_severance(all);
    vary_bonus(all);
    vary_other_benefits(all);
    vary_vacation_balances(all);
    vary_simple_vacations(all);
    return all;
}

/// The copy's company: the sample, what the settings need beyond it, and the copy, alone in the General runs.
void set_up(sql::Database& db, const Copy& copy) {
    sample::create_company(db, Sandbox::user, employees);
    give_more_to_decide(db);
    const std::vector<Cpt> own = sql::select<Cpt>(db, " WHERE POL_CONSOL <> ''");
    copy.add(db);
    db.execute("DELETE FROM CVR WHERE VARIABLE_ = 'Pmc:NoGenerar'");
    for (const Cpt& cpt : own) sql::insert<Cvr>(db, {{cpt.concepto, "Pmc:NoGenerar", "S"}});

    set_system_variable(db, "PMC:RevLiqAplaz", "s");
    set_system_variable(db, "Pmc:RevSalAnt", "P");
    set_system_variable(db, "VAC:DIA31", "3");
    set_system_variable(db, "SCEGN:REL_SIND", "S");
}

/// The stored rows without the employee's classification, which every row copies from `EMP` and the year's files
/// hold.
std::string stored_figures(sql::Database& db) {
    static const std::regex classification{
        R"( (TIPO_NOM|CLASE_NOM|REL_LABORAL|REL_SINDICAL|AREA|OFICIO|DPTO|CCOSTO|CDG_CCF|UBICACION|SUC_CIA|SUCURSAL|)"
        R"(NROCONTRATO)='[^']*')"};
    return std::regex_replace(stored(db), classification, "");
}

/// What the copy's company stores in May and June, and writes in June.
std::string run(sql::Engine engine, const Copy& copy) {
    Sandbox sandbox{engine};
    sql::Database& db = sandbox.db();
    set_up(db, copy);
    const std::string before = stored_figures(db);

    std::string written;
    for (int month = 5; month <= 6; ++month) {
        const Date fecha = Date{2025, month, 1}.last_of_month();
        SCOPED_TRACE(fecha.iso());
        Month work{db, sandbox.folder() / "trabajo", fecha};
        switch (copy.run) {
            case Run::general: work.consolidate(fecha); break;
            case Run::on_request: work.run(fecha, {.concepto = copy.concepto}); break;
            case Run::first_employee:
                work.run(fecha, {.concepto = copy.concepto, .range = {{"0000001", "0000001"}}});
                break;
        }
        // May only lays down the balances that June starts from: its rows are kept, its text is not, and it is not
        // posted, which would post the sample's own May again for every copy.
        if (month == 6) {
            work.post(fecha);
            written = work.written();
        }
    }
    return written + "== filas\n" + moved(before, stored_figures(db));
}

class GoldenSettings : public testing::TestWithParam<sql::Engine> {};

TEST_P(GoldenSettings, TheSettingsThatTheSampleLeavesAtTheirDefaultGiveWhatTheyWereReviewedToGive) {
    const sql::Engine engine = GetParam();
    for (const Copy& copy : copies()) {
        SCOPED_TRACE(copy.concepto);
        hold(engine, "settings/" + copy.concepto + ".txt", run(engine, copy));
    }
}

INSTANTIATE_TEST_SUITE_P(BothEngines, GoldenSettings, testing::ValuesIn(both_engines));

}  // namespace
}  // namespace vorta
