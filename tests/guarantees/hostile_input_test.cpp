// Whatever comes in, the module may refuse it but never crashes, hangs or stores what is not a number. These tests
// earn their keep under the sanitizers. Their dice are seeded, so a failure repeats.

#include <algorithm>
#include <fstream>
#include <random>
#include <set>

#include "balances/import.h"
#include "launcher/dispatcher.h"
#include "launcher/request.h"
#include "launcher/variable_tables.h"
#include "policies/vacation/simple_questions.h"
#include "posting/request.h"
#include "support/sample_company.h"
#include "support/scripted_screen.h"

namespace vorta {
namespace {

using testing::Each;
using testing::IsEmpty;

const std::vector<std::string> hostile_texts = {
    "",
    "No",
    "0",
    "1",
    "2",
    "-1",
    "99",
    "360",
    "0.0000001",
    "2460857",
    "2460000",
    "5373484",
    "99999999999999999999",
    "-99999999999",
    std::string(308, '9'),
    "nan",
    "inf",
    "1e999",
    "'; DELETE FROM EMP; --",
    "../../x",
    "%",
    "?",
    "\"{,}\\",
    "Ñ",
    "VARI",
    "PCES",
    "PVAC",
    "INGR",
    "CESA",
    "VACA",
    "Anual",
    "Semestre",
    "HT",
    "IS",
    "PR",
    "EP",
    "SI",
};

/// The names of every declared concept variable.
std::vector<std::string> variable_names() {
    std::set<std::string> names;
    for (const ListedTable& table : variable_tables)
        for (const ConceptVariable& variable : table.variables) names.insert(upper(variable.name));
    names.erase("PMC:DEBUGEMP");
    return {names.begin(), names.end()};
}

class HostileInput : public testing::TestWithParam<sql::Engine>, public SampleCompany {
protected:
    HostileInput() : SampleCompany{GetParam(), 12} {}

    void TearDown() override {
        EXPECT_EQ(db.integer("SELECT COUNT(*) FROM EMP"), 12);
        expect_only_numbers();
    }

    void expect_only_numbers() {
        for (const std::string& row : written_rows(db))
            for (const char* bad : {"=nan ", "=-nan ", "=inf ", "=-inf "}) ASSERT_THAT(row, Not(HasSubstr(bad)));
    }

    std::size_t roll(std::size_t below) { return dice() % below; }
    const std::string& any_of(const std::vector<std::string>& texts) { return texts[roll(texts.size())]; }
    std::string any_value() {
        return roll(2) ? any_of(hostile_texts) : std::string(1, "SSSSSNACJMPLEGIRTUFBDHVX"[roll(24)]);
    }
    std::string mutated(std::string text) {
        for (std::size_t changes = roll(3) + 1; changes > 0; --changes)
            text.replace(roll(text.size() + 1), roll(4),
                         roll(2) ? any_value() : std::string(1, static_cast<char>(roll(256))));
        return text;
    }

    std::mt19937 dice{GetParam() == sql::Engine::sqlite ? 1U : 2U};
};

INSTANTIATE_TEST_SUITE_P(BothEngines, HostileInput, testing::ValuesIn(both_engines));

TEST_P(HostileInput, Variables) {
    const std::vector<std::string> names = variable_names();
    ASSERT_THAT(names, testing::Contains("PMC:RETIRADOS"));
    const std::vector<Cvr> sound = sql::select<Cvr>(db);
    for (const Cpt& cpt : concepts()) {
        for (int round = 0; round < 12; ++round) {
            std::map<std::string, Cvr> chosen;
            for (const Cvr& row : sound)
                if (row.concepto == cpt.concepto) chosen[upper(row.variable_)] = row;
            for (const std::string& name : names)
                if (roll(round % 3 == 0 ? 3 : 12) == 0) chosen[name] = {cpt.concepto, name, any_value()};
            db.execute({"DELETE FROM CVR WHERE CONCEPTO = ?", cpt.concepto});
            sql::insert_all(db, chosen | std::views::values);

            client->told.clear();
            client->consolidate({.concepto = cpt.concepto});
            ASSERT_THAT(client->told, testing::Each(Not(HasSubstr("Error de base de datos")))) << cpt.pol_consol;
        }
        client->ctx.log.reiniciar_rru();
    }
    client->post();
}

TEST_P(HostileInput, EmployeeData) {
    for (const char* damage : {
             "UPDATE HSL SET SALARIO = 1e308 WHERE EMPLEADO = '0000001'",
             "UPDATE EMP SET F_ANTIGUEDAD = NULL WHERE EMPLEADO IN ('0000002', '0000004')",
             "UPDATE EMP SET ESTADO = 'R', F_RETIRO = NULL WHERE EMPLEADO = '0000006'",
             "UPDATE EMP SET F_ANTIGUEDAD = '0001-01-01', F_RETIRO = '9999-12-31' WHERE EMPLEADO = '0000007'",
             "UPDATE VAC SET DIAS_P = 0, F_SAL_P = NULL, F_SAL_R = NULL, ANO = 0 WHERE EMPLEADO = '0000010'",
             "UPDATE TNM SET HRS_DIA = 0 WHERE TIPO_NOM = 'M'",
             "UPDATE TNM SET HRS_DIA = 8, HORS_POR_MES = 0",
             "UPDATE CNM SET DIAS_VAC = 0",
             "UPDATE TNM SET DIAS_P = 0",
         }) {
        db.execute(damage);
        EXPECT_TRUE(client->consolidate({})) << damage << '\n' << client->told.back();
        expect_only_numbers();
    }
}

/// A desktop that answers the questions of SVA01 and SVA02: June, with the earlier years.
struct AskingScreen : ScriptedScreen, vacation::simple::Questions {
    std::optional<vacation::simple::Answers> ask_vacation_parameters(vacation::simple::Asker,
                                                                     const vacation::simple::Answers&) override {
        return vacation::simple::Answers{
            .f_consol = sample::month_end, .fch_ult_pag = sample::month_end, .anos_ant = true};
    }
};

/// What the runs of every policy, the annual run and the posting told.
struct Told {
    std::map<std::string, std::int64_t> in_error;  ///< By concept; the annual run as "anual".
    std::vector<std::string> errors;
    std::vector<int> statuses;  ///< Of the runs of `tarv` but the posting, which end in a line per concept.
    Finished posting;
};

/// Adds what a run of `tarv` told, its line of a concept counted `as` if given.
void read_told(Told& told, const Finished& finished, const std::string& as = {}) {
    told.statuses.push_back(finished.status);
    for (const std::string& line : split(finished.out, '\n')) {
        // The line of a concept that a run writes beside its own tells no employees in error of its own.
        const std::size_t words = line.find(" con error");
        if (line.find(", total ") == line.npos || words == line.npos) continue;
        const std::size_t count = line.rfind(", ", words) + 2;
        told.in_error[as.empty() ? split(line, ' ')[0] : as] = std::stoll(line.substr(count, words - count));
    }
    for (const std::string& line : split(finished.err, '\n'))
        if (!line.empty()) told.errors.push_back(line);
}

const std::vector<std::string> on_june = {"consolidar", "--fecha", "2025-06-30"};

/// Runs the concept's policy as its users would: `tarv`, but for SVA01 and SVA02, which ask on a screen, and SVAWE,
/// which runs for the employee `one`.
void run_policy(SampleCompany& company, const Cpt& cpt, const std::string& one, Told& told) {
    if (one_of(cpt.pol_consol, {"SVA01", "SVA02"})) {
        AskingScreen screen;
        company.client->ctx.screen = &screen;
        company.client->told.clear();
        const RunOutcome outcome = consolidar(company.client->ctx, {.concepto = cpt.concepto});
        company.client->ctx.screen = nullptr;
        EXPECT_FALSE(outcome.failed()) << cpt.pol_consol;
        told.in_error[cpt.concepto] = outcome.concepts.at(0).tally.employees_in_error;
        told.errors.insert(told.errors.end(), company.client->told.begin(), company.client->told.end());
        return;
    }
    std::vector<std::string> arguments = on_june;
    arguments.insert(arguments.end(), {"--concepto", cpt.concepto});
    if (cpt.pol_consol == "SVAWE") arguments.insert(arguments.end(), {"--desde", one, "--hasta", one});
    read_told(told, tarv(company.sandbox, arguments));
}

/// Runs every policy of the sample company: the General run first, then each concept that it left out
/// (`run_policy`); then the annual run of severance. `between` comes next, and then the posting of June.
Told run_every_policy(SampleCompany& company, const std::string& one, const std::function<void()>& between = {}) {
    Told told;
    read_told(told, tarv(company.sandbox, on_june));
    for (const Cpt& cpt : company.concepts())
        if (!told.in_error.contains(cpt.concepto)) run_policy(company, cpt, one, told);
    read_told(told, tarv(company.sandbox, {"anual", "--fecha", "2025-12-31", "--concepto", "CESA"}), "anual");
    if (between) between();
    told.posting = tarv(company.sandbox, {"contabilizar", "--fecha", "2025-06-30"});
    EXPECT_EQ(told.posting.err, "");
    return told;
}

class StoredDates : public testing::TestWithParam<sql::Engine> {
protected:
    SampleCompany company() const { return {GetParam(), 12, Sandbox::Reach::others_too}; }
};

INSTANTIATE_TEST_SUITE_P(BothEngines, StoredDates, testing::ValuesIn(both_engines));

/// The rows of `written` that are of the employee, or those that are not.
std::vector<std::string> rows_of(const std::vector<std::string>& written, const std::string& empleado, bool of = true) {
    std::vector<std::string> rows;
    for (const std::string& row : written)
        if ((row.find(" EMPLEADO='" + empleado + "' ") != row.npos) == of) rows.push_back(row);
    return rows;
}

TEST_P(StoredDates, WhatIsMissingUnreadableOrMeansNothingCostsItsEmployeeWhereverItIsReadAndNothingElse) {
    std::vector<std::string> sound;
    std::size_t runs = 0;
    std::set<std::string> ran;  // The policies of the concepts that ran.
    {
        SampleCompany undamaged = company();
        const Told told = run_every_policy(undamaged, "0000004");
        ASSERT_THAT(told.errors, IsEmpty());
        ASSERT_EQ(told.posting.status, 0);
        sound = written_rows(undamaged.db);
        runs = told.in_error.size();
        for (const Cpt& cpt : undamaged.concepts())
            if (told.in_error.contains(cpt.concepto)) ran.insert(upper(cpt.pol_consol));
    }
    // The concept of every policy of the dispatcher, once, and the annual run.
    std::set<std::string> dispatched;
    for (const Policy& policy : policies()) dispatched.insert(std::string{policy.code});
    std::vector<std::string> missing;
    std::ranges::set_difference(dispatched, ran, std::back_inserter(missing));
    ASSERT_THAT(missing, IsEmpty())
        << "the sample company has no concept of these policies of the dispatcher: give each a concept in src/sample/, "
           "with settings that yield figures (docs/architecture.md, \"Adding a policy\")";
    ASSERT_EQ(ran, dispatched);
    ASSERT_EQ(runs, dispatched.size() + 1);

    const bool sqlite = GetParam() == sql::Engine::sqlite;
    // Each damages the rows of one employee: in every table that the policy frame judges for all of them, or in one
    // that only some read; or else after the runs, before the posting; or in a value that no run decides with.
    enum class Reach { every_run, some_runs, posting, no_run };
    const char* const rev_emsp = "UPDATE VSV SET DATO = 'S' WHERE IDVARIABLE = 'Pmc:RevEMSP'";
    // What a REAL holds that no figure means, as each engine takes it in and gives it back.
    const std::string infinity = sqlite ? "1e999" : "'Infinity'", infinity_text = sqlite ? "Inf" : "Infinity";
    const std::string below_all = sqlite ? "-1e999" : "'-Infinity'";
    const struct {
        std::string damage;
        std::string row;
        bool sqlite_only = false;
        Reach reach = Reach::every_run;
        std::string empleado = "0000004";  // Active, on the old severance regime, with vacations taken.
        bool first_figure = false;         // The row names the first figure that does not fit, which differs by run.
        bool read_as_it_stands = false;    // The runs that are not refused take the value for what it says.
        const char* setting = nullptr;     // A system variable's change that moves no figure of the sample.
        // Concepts whose policies read the damaged table without deciding by the value: they store the employee's
        // rows as the sound run did. With `Reach::no_run`, every concept.
        std::vector<std::string> stored_by = {};
        // The same of the policies that keep no balance: they take the employee.
        std::vector<std::string> listed_by = {};
    } cases[] = {
        {"UPDATE EMP SET F_ANTIGUEDAD = NULL, F_INGRESO = NULL", "Sin fecha de antiguedad: EMP:F_ANTIGUEDAD vacia"},
        {"UPDATE EMP SET F_ANTIGUEDAD = '2023-02-29'", "Fecha mal escrita en EMP:F_ANTIGUEDAD '2023-02-29'", true},
        // Only an indemnity that counts from the alternative start date reads it, and none does here.
        {"UPDATE EMP SET F_INGRESO = '0000-00-00'", "Fecha mal escrita en EMP:F_INGRESO '0000-00-00'", true,
         Reach::no_run},
        // The deferral asks only whether an employee has retired, not when.
        {"UPDATE EMP SET F_RETIRO = '2025-13-45'",
         "Fecha mal escrita en EMP:F_RETIRO '2025-13-45'",
         true,
         Reach::some_runs,
         "0000006",
         false,
         false,
         nullptr,
         {"DIFE"}},
        // Neither does the percentage nor the special bonus, which take a pensioner as anyone else.
        {"UPDATE EMP SET F_JUBILADO = '0001-01-01'",
         "Fecha mal escrita en EMP:F_JUBILADO '0001-01-01'",
         false,
         Reach::some_runs,
         "0000006",
         false,
         false,
         nullptr,
         {"DIFE", "AUXE", "PESP"}},
        // The salary history costs the employee where a policy reads it, which the deferral does not.
        {"UPDATE HSL SET F_AUMENTO = 'abc'",
         "Fecha mal escrita en HSL:F_AUMENTO 'abc'",
         true,
         Reach::some_runs,
         "0000006",
         false,
         false,
         nullptr,
         {"DIFE"}},
        // What PostgreSQL holds and the suite's calendar has not.
        {"UPDATE EMP SET F_RETIRO = 'infinity'",
         "Fecha mal escrita en EMP:F_RETIRO 'infinity'",
         false,
         Reach::some_runs,
         "0000006",
         false,
         false,
         nullptr,
         {"DIFE"}},
        {"UPDATE HSL SET F_AUMENTO = '0044-03-15 BC'", "Fecha mal escrita en HSL:F_AUMENTO '0044-03-15 BC'", false,
         Reach::some_runs},
        // Days that exist, in years that no employee's row can mean.
        {"UPDATE EMP SET F_ANTIGUEDAD = '0001-01-01', F_INGRESO = '0001-01-01'",
         "Fecha mal escrita en EMP:F_ANTIGUEDAD '0001-01-01'"},
        // Only an indemnity of a fixed term reads it, and none is here.
        {"UPDATE EMP SET F_VCMT_CONTR = '9999-12-31'", "Fecha mal escrita en EMP:F_VCMT_CONTR '9999-12-31'", false,
         Reach::no_run},
        {"UPDATE HSL SET F_AUMENTO = '2200-01-01' WHERE CNSHSL = 1", "Fecha mal escrita en HSL:F_AUMENTO '2200-01-01'",
         false, Reach::some_runs},
        // The selection of recent leavers compares the leaving date, which must not pass the leaver over unseen.
        {"UPDATE EMP SET F_RETIRO = '0001-01-01'", "Fecha mal escrita en EMP:F_RETIRO '0001-01-01'", false,
         Reach::every_run, "0000003", false, false, "UPDATE VSV SET DATO = 'S' WHERE IDVARIABLE = 'Pmc:PruebaConsol'"},
        {"UPDATE EMP SET F_RETIRO = '2025-02-30'", "Fecha mal escrita en EMP:F_RETIRO '2025-02-30'", true,
         Reach::every_run, "0000003", false, false, "UPDATE VSV SET DATO = 'S' WHERE IDVARIABLE = 'Pmc:PruebaConsol'"},
        {"UPDATE ACU SET FECHA = '1899-12-31' WHERE MES = '07'", "Fecha mal escrita en ACU:FECHA '1899-12-31'", false,
         Reach::some_runs},
        // Pay that a window on its date would pass over.
        {"UPDATE ACU SET FECHA = NULL WHERE MES = '03'", "Fecha vacia en ACU:FECHA", false, Reach::some_runs},
        // The deferral takes the pay of the accounting period, whatever its date.
        {"UPDATE ACU SET FECHA = NULL WHERE MES = '06'",
         "Fecha vacia en ACU:FECHA",
         false,
         Reach::some_runs,
         "0000006",
         false,
         false,
         nullptr,
         {"DIFE"}},
        {"UPDATE ACU SET FECHA = '2025-13-01' WHERE MES = '06'", "Fecha mal escrita en ACU:FECHA '2025-13-01'", true,
         Reach::some_runs},
        {"UPDATE ACU SET FECHA = '0000-00-00' WHERE MES = '04'", "Fecha mal escrita en ACU:FECHA '0000-00-00'", true,
         Reach::some_runs},
        {"UPDATE ACU SET FECHA = 'abc' WHERE MES = '01'", "Fecha mal escrita en ACU:FECHA 'abc'", true,
         Reach::some_runs},
        // A substitution to the employee's own division, read once per run for every employee.
        {"INSERT INTO EMSP (EMPLEADO, F_SUSTITUCION, DELACIA, ALACIA) SELECT EMPLEADO, 'abc', DIVISION, DIVISION"
         " FROM EMP",
         "Fecha mal escrita en EMSP:F_SUSTITUCION 'abc'", true, Reach::some_runs, "0000004", false, false, rev_emsp},
        {"INSERT INTO EMSP (EMPLEADO, F_SUSTITUCION, DELACIA, ALACIA) SELECT EMPLEADO, NULL, DIVISION, DIVISION"
         " FROM EMP",
         "Fecha vacia en EMSP:F_SUSTITUCION", false, Reach::some_runs, "0000004", false, false, rev_emsp},
        {"INSERT INTO EMSP (EMPLEADO, F_SUSTITUCION, DELACIA, ALACIA) SELECT EMPLEADO, '2200-01-01', DIVISION, DIVISION"
         " FROM EMP",
         "Fecha mal escrita en EMSP:F_SUSTITUCION '2200-01-01'", false, Reach::some_runs, "0000004", false, false,
         rev_emsp},
        // Dates without which a row changes the figures.
        {"UPDATE HSL SET F_AUMENTO = NULL WHERE CNSHSL = 2",
         "Fecha vacia en HSL:F_AUMENTO",
         false,
         Reach::some_runs,
         "0000006",
         false,
         false,
         nullptr,
         {"DIFE"}},
        {"UPDATE APE SET F_INI = NULL", "Fecha vacia en APE:F_INI", false, Reach::some_runs, "0000006"},
        // An absence that counts as service, which every policy passes over unread.
        {"UPDATE APE SET F_INI = NULL", "", false, Reach::no_run, "0000007"},
        {"UPDATE APE SET HORAS = 'abc', HORAS_DESC = 'abc'", "", true, Reach::no_run, "0000007"},
        {"UPDATE LQE SET F_RETIRO = NULL", "Fecha vacia en LQE:F_RETIRO", false, Reach::some_runs, "0000003"},
        {"UPDATE VAC SET F_SAL_P = NULL WHERE DIAS_T > 0", "Fecha vacia en VAC:F_SAL_P", false, Reach::some_runs},
        // A text where a number is stored.
        {"UPDATE ACU SET VALOR = 'abc' WHERE MES = '05'", "Numero mal escrito en ACU:VALOR 'abc'", true,
         Reach::some_runs},
        // Figures that no page shows whole.
        {"UPDATE ACU SET VALOR = 1e300", "Numero que no cabe en ", false, Reach::some_runs, "0000004", true},
        // The balance of vacations to this day counts the days up to the clock's, so its figure moves a day at a time.
        {"UPDATE APE SET HORAS = 1e9, HORAS_DESC = 1e9", "Numero que no cabe en ECS:DIAS_T_T '-", false,
         Reach::some_runs, "0000006", true, true},
        {"UPDATE ECS SET VLRSLDACT = 1e15 WHERE CONCEPTO = 'CESA'",
         "Numero que no cabe en ECS:VLRSLDACT '1e+15' (n015)", false, Reach::posting},
        {"UPDATE LQD SET VALOR = 'abc' FROM LQE WHERE LQE.CNS = LQD.CNS_LQE", "Numero mal escrito en LQD:VALOR 'abc'",
         true, Reach::some_runs, "0000003"},
        // The posting judges the employee's row as the policies do.
        {"UPDATE EMP SET F_RETIRO = '2025-02-30'", "Fecha mal escrita en EMP:F_RETIRO '2025-02-30'", true,
         Reach::posting},
        {"UPDATE EMP SET F_ULT_SALAR = '0001-01-01'", "Fecha mal escrita en EMP:F_ULT_SALAR '0001-01-01'", false,
         Reach::posting},
        // The suite's "none" of 1900 is none as a hire date too, and would count 125 years of service.
        {"UPDATE EMP SET F_ANTIGUEDAD = '1900-01-01', F_INGRESO = '1900-01-01'",
         "Sin fecha de antiguedad: EMP:F_ANTIGUEDAD vacia"},
        // A row that contradicts itself tells no policy whether or when the employee left.
        {"UPDATE EMP SET F_RETIRO = '2024-01-01'",
         "Retiro anterior al ingreso: EMP:F_RETIRO '2024-01-01' antes de EMP:F_ANTIGUEDAD '2024-09-24'", false,
         Reach::every_run, "0000003"},
        {"UPDATE EMP SET ESTADO = 'R', F_RETIRO = NULL",
         "Retirado sin fecha de retiro: EMP:ESTADO 'R' y EMP:F_RETIRO vacia"},
        {"UPDATE EMP SET F_RETIRO = '1900-01-01'", "Retirado sin fecha de retiro: EMP:ESTADO 'R' y EMP:F_RETIRO vacia",
         false, Reach::every_run, "0000003", false, false,
         "UPDATE VSV SET DATO = 'S' WHERE IDVARIABLE = 'Pmc:PruebaConsol'"},
        // Figures that cannot be, where a policy counts with them.
        {"UPDATE VAC SET DIAS_T = -15 WHERE ANO = 2024", "Numero negativo en VAC:DIAS_T '-15'", false,
         Reach::some_runs},
        {"UPDATE ACU SET HORAS = -120 WHERE CONCEPTO = '0001' AND FECHA = '2025-05-01'",
         "Horas y valor de signo contrario en ACU del concepto 0001 del 2025-05-01: HORAS '-120', VALOR '1150000'",
         false, Reach::some_runs},
        // Every severance count runs from it; every balance row shows it.
        {"UPDATE EMP SET FCH_L50 = '2026-01-01'",
         "Fecha de Ley 50 posterior a la consolidacion en EMP:FCH_L50 '2026-01-01'", false, Reach::some_runs, "0000004",
         false, true},
        // A value costs the employee only where a policy decides with it. The premium policies and the balance of
        // this employment walk the vacations by their real departure or payment: the planned date only names the
        // periods of their listings. The listing of the year takes the anniversary instead.
        {"UPDATE VAC SET F_SAL_P = NULL WHERE DIAS_T > 0",
         "Fecha vacia en VAC:F_SAL_P",
         false,
         Reach::some_runs,
         "0000004",
         false,
         false,
         nullptr,
         {"PVCO", "PVPA", "VEXT", "VA03"},
         {"VA02"}},
        // A row that their own selection leaves out, not yet planned, is not judged there at all, nor by the older
        // balance, which walks only the planned and the paid. The corrections of earlier years take it for what it
        // is, and clear its days.
        {"UPDATE VAC SET F_SAL_P = NULL, DIAS_T = 15 WHERE ANO = 2025",
         "Fecha vacia en VAC:F_SAL_P",
         false,
         Reach::some_runs,
         "0000004",
         false,
         true,
         nullptr,
         {"PVCO", "PVPA", "VEXT", "VA03", "VACB"},
         {"VA02", "VAWE"}},
        // The general balance reads no departure of a period still owed; the balance with premium compares that of
        // every period since the anniversary.
        {"UPDATE VAC SET F_SAL_R = '0001-01-01' WHERE ANO = 2025",
         "Fecha mal escrita en VAC:F_SAL_R '0001-01-01'",
         false,
         Reach::some_runs,
         "0000004",
         false,
         false,
         nullptr,
         {"VACA", "VACB", "PVCO", "PVPA", "VEXT", "VA03"}},
        // Days paid in money count only where the concept says so, which none of the balances does here.
        {"UPDATE VAC SET DIAS_DINERO = 'abc' WHERE DIAS_T > 0",
         "Numero mal escrito en VAC:DIAS_DINERO 'abc'",
         true,
         Reach::some_runs,
         "0000004",
         false,
         false,
         nullptr,
         {"VACA", "VACP", "VACB", "PVCO", "PVPA", "VEXT"}},
        // Days taken on no day at all would be owed again by every walk that compares the departure; the vacation
        // bonus walks the planned dates.
        {"UPDATE VAC SET F_SAL_R = NULL, F_ID = NULL WHERE DIAS_T > 0",
         "Fecha vacia en VAC:F_SAL_R",
         false,
         Reach::some_runs,
         "0000004",
         false,
         false,
         nullptr,
         {"BVAC"}},
        // The vacation bonus and the accrued days walk the vacations by their planned departure alone.
        {"UPDATE VAC SET F_SAL_R = '0001-01-01' WHERE DIAS_T > 0",
         "Fecha mal escrita en VAC:F_SAL_R '0001-01-01'",
         false,
         Reach::some_runs,
         "0000004",
         false,
         false,
         nullptr,
         {"BVAC"},
         {"VAWE"}},
        // NaN and the infinities are read as a text in that column would be.
        {"UPDATE APE SET HORAS = " + infinity, "Numero mal escrito en APE:HORAS '" + infinity_text + "'", false,
         Reach::some_runs, "0000006"},
        {"UPDATE APE SET HORAS_DESC = 'NaN'", "Numero mal escrito en APE:HORAS_DESC 'NaN'", false, Reach::some_runs,
         "0000006"},
        {"UPDATE VAC SET DIAS_T = 'NaN' WHERE ANO = 2024", "Numero mal escrito en VAC:DIAS_T 'NaN'", false,
         Reach::some_runs},
        {"UPDATE ACU SET VALOR = 'NaN' WHERE MES = '05'", "Numero mal escrito en ACU:VALOR 'NaN'", false,
         Reach::some_runs},
        {"UPDATE ACU SET HORAS = " + below_all + " WHERE CONCEPTO = '0001' AND FECHA = '2025-05-01'",
         "Numero mal escrito en ACU:HORAS '-" + infinity_text + "'", false, Reach::some_runs},
        {"UPDATE HSL SET SALARIO = " + infinity + " WHERE CNSHSL = 2",
         "Numero mal escrito en HSL:SALARIO '" + infinity_text + "'",
         false,
         Reach::some_runs,
         "0000006",
         false,
         false,
         nullptr,
         {"DIFE"}},
        {"UPDATE VAC SET DIAS_DINERO = " + infinity + " WHERE DIAS_T > 0",
         "Numero mal escrito en VAC:DIAS_DINERO '" + infinity_text + "'",
         false,
         Reach::some_runs,
         "0000004",
         false,
         false,
         nullptr,
         {"VACA", "VACP", "VACB", "PVCO", "PVPA", "VEXT"}},
        // The deferral takes the payments of the accounting period: one of a period that cannot be is none of them.
        // The others take the pay by its date.
        {"UPDATE ACU SET MES = '13' WHERE CONCEPTO = '0150'",
         "Periodo mal escrito en ACU:MES '13'",
         false,
         Reach::some_runs,
         "0000006",
         false,
         false,
         nullptr,
         {"CESA", "PRIM", "INDM"}},
        {"UPDATE ACU SET ANO = 'abcd' WHERE CONCEPTO = '0150'",
         "Periodo mal escrito en ACU:ANO 'abcd'",
         false,
         Reach::some_runs,
         "0000006",
         false,
         false,
         nullptr,
         {"CESA", "PRIM", "INDM"}},
        // Two salaries of one day: which holds cannot be told where the salary is read.
        {"INSERT INTO HSL (EMPLEADO, CNSHSL, F_AUMENTO, SALARIO) SELECT EMPLEADO, 3, F_AUMENTO, 1500000 FROM HSL"
         " WHERE CNSHSL = 2",
         "Dos salarios del mismo dia en HSL:SALARIO '875000' y '1500000' del 2025-01-01",
         false,
         Reach::some_runs,
         "0000006",
         false,
         false,
         nullptr,
         {"DIFE"}},
        {"UPDATE VAC SET DIAS_P = 'NaN' WHERE ANO = 2024", "Numero mal escrito en VAC:DIAS_P 'NaN'", false,
         Reach::some_runs},
        // Two alike are one.
        {"INSERT INTO HSL (EMPLEADO, CNSHSL, F_AUMENTO, SALARIO) SELECT EMPLEADO, 3, F_AUMENTO, SALARIO FROM HSL"
         " WHERE CNSHSL = 2",
         "", false, Reach::no_run, "0000006"},
        // The suite's "none" of 1900 is none as a Ley 50 date too, and is stored as none.
        {"UPDATE EMP SET FCH_L50 = '1900-01-01'", "", false, Reach::no_run, "0000006"},
        // The contract's hours count only for part time.
        {"UPDATE EMP SET HRS_CONTRATO = 'abc'", "", true, Reach::no_run},
        {"UPDATE EMP SET JORNADA = 'P', HRS_CONTRATO = 'abc'",
         "Numero mal escrito en EMP:HRS_CONTRATO 'abc'",
         true,
         Reach::some_runs,
         "0000006",
         false,
         true,
         nullptr,
         {"DIFE"}},
    };
    for (const auto& c : cases) {
        if (c.sqlite_only && !sqlite) continue;
        const std::string damage =
            std::string{c.damage} +
            (std::string_view{c.damage}.find(" WHERE ") != std::string_view::npos ? " AND" : " WHERE");
        SampleCompany damaged = company();
        if (c.setting) damaged.db.execute(c.setting);
        std::vector<std::string> spoiled;  // What the damage left in the tables that the module writes.
        const auto spoil = [&] {
            damaged.db.execute({damage + " EMPLEADO = ?", c.empleado});
            spoiled = written_rows(damaged.db);
        };
        if (c.reach != Reach::posting) spoil();
        const std::vector<std::string> before = written_rows(damaged.db);
        const Told told =
            run_every_policy(damaged, c.empleado, c.reach == Reach::posting ? spoil : std::function<void()>{});
        const std::vector<std::string> written = written_rows(damaged.db);
        const std::string of_employee = " Empleado " + c.empleado;
        const std::string error_row = c.row + of_employee;
        const testing::Matcher<const std::string&> is_error_row =
            c.first_figure
                ? testing::Matcher<const std::string&>{testing::AllOf(
                      testing::StartsWith(c.row), testing::MatchesRegex(".*:[A-Z_]+ '.*' \\(.*\\)" + of_employee))}
                : testing::Eq(error_row);

        std::size_t refusals = 0;
        for (const auto& [run, in_error] : told.in_error) {
            EXPECT_THAT(in_error, testing::AnyOf(0, 1)) << c.damage << ' ' << run;
            refusals += in_error;
        }
        EXPECT_EQ(told.in_error.size(), runs) << c.damage;
        EXPECT_THAT(told.errors, testing::AllOf(testing::SizeIs(refusals), Each(is_error_row))) << c.damage;
        switch (c.reach) {
            case Reach::every_run:
                EXPECT_EQ(refusals, runs) << c.damage;
                EXPECT_THAT(told.statuses, Each(3)) << c.damage;
                EXPECT_EQ(rows_of(written, c.empleado), rows_of(before, c.empleado)) << c.damage;
                break;
            case Reach::some_runs:
                EXPECT_GT(refusals, 0U) << c.damage;
                EXPECT_THAT(told.statuses, testing::Contains(3)) << c.damage;
                break;
            case Reach::posting:
                EXPECT_EQ(refusals, 0U) << c.damage;
                EXPECT_THAT(told.statuses, Each(0)) << c.damage;
                EXPECT_THAT(told.posting.out, HasSubstr(", 1 empleado con error")) << c.damage;
                EXPECT_THAT(read_file(damaged.sandbox.folder() / "RRU.txt"), HasSubstr(error_row)) << c.damage;
                break;
            case Reach::no_run:
                EXPECT_EQ(refusals, 0U) << c.damage;
                EXPECT_THAT(told.statuses, Each(0)) << c.damage;
                EXPECT_EQ(rows_of(written, c.empleado), rows_of(sound, c.empleado)) << c.damage;
                break;
        }
        EXPECT_EQ(told.posting.status, c.reach == Reach::posting ? 3 : 0) << c.damage;
        // Every other employee's rows are as they were, and of the damaged one's each is as stored or as it was.
        EXPECT_THAT(rows_of(written, c.empleado, false), testing::ContainerEq(rows_of(sound, c.empleado, false)))
            << c.damage;
        std::vector<std::string> as_stored_or_sound = rows_of(sound, c.empleado);
        std::ranges::copy(rows_of(before, c.empleado), std::back_inserter(as_stored_or_sound));
        std::ranges::copy(rows_of(spoiled, c.empleado), std::back_inserter(as_stored_or_sound));
        if (!c.read_as_it_stands) {
            EXPECT_THAT(rows_of(written, c.empleado), Each(testing::AnyOfArray(as_stored_or_sound))) << c.damage;
        }
        // A refused concept leaves the employee's balances of it as they were stored; one that reads the table
        // without deciding by the value stores them as the sound run did.
        for (const auto& [concepto, in_error] : told.in_error) {
            const auto of_concept = [&](const std::vector<std::string>& rows) {
                std::vector<std::string> kept;
                for (const std::string& row : rows_of(rows, c.empleado))
                    if (row.find(" CONCEPTO='" + concepto + "' ") != row.npos) kept.push_back(row);
                return kept;
            };
            if (in_error > 0) {
                EXPECT_EQ(of_concept(written), of_concept(spoiled)) << c.damage << ' ' << concepto;
            }
        }
        for (const std::string& concepto : c.stored_by) {
            EXPECT_EQ(told.in_error.at(concepto), 0) << c.damage << ' ' << concepto;
            std::vector<std::string> stored, as_sound;
            for (const std::string& row : rows_of(written, c.empleado))
                if (row.find(" CONCEPTO='" + concepto + "' ") != row.npos) stored.push_back(row);
            for (const std::string& row : rows_of(sound, c.empleado))
                if (row.find(" CONCEPTO='" + concepto + "' ") != row.npos) as_sound.push_back(row);
            EXPECT_FALSE(stored.empty()) << c.damage << ' ' << concepto;
            EXPECT_EQ(stored, as_sound) << c.damage << ' ' << concepto;
        }
        for (const std::string& concepto : c.listed_by)
            EXPECT_EQ(told.in_error.at(concepto), 0) << c.damage << ' ' << concepto;
    }
}

/// The rows of `written` of the concept, of the employees of `codes` or, with `of` false, of the others.
std::vector<std::string> rows_among(const std::vector<std::string>& written, const std::set<std::string>& codes,
                                    bool of = true) {
    std::vector<std::string> rows;
    for (const std::string& row : written) {
        const std::size_t at = row.find(" EMPLEADO='");
        const bool among = at != row.npos && codes.contains(row.substr(at + 11, 7));
        if (among == of) rows.push_back(row);
    }
    return rows;
}

TEST_P(StoredDates, ANumberOfAReferenceTableThatCannotBeCostsItsEmployeesWhereItIsReadAlikeOnBothEngines) {
    std::vector<std::string> sound;
    {
        SampleCompany undamaged = company();
        run_every_policy(undamaged, "0000004");
        sound = written_rows(undamaged.db);
    }
    const bool sqlite = GetParam() == sql::Engine::sqlite;
    const std::string infinity = sqlite ? "1e999" : "'Infinity'", infinity_text = sqlite ? "Inf" : "Infinity";
    const std::string by_code = "UPDATE VSY SET MNJ_VACAC = 'E'";
    const std::string coded = "UPDATE EMP SET COD_VAC = '01'";
    const struct {
        std::vector<std::string> damage;  // Of the fortnightly payroll, type Q and class 02, unless `among` says.
        std::string named;                // The error row of the policies that decide with the value; none if it holds.
        std::vector<std::string> refused;         // Every concept that refuses some employee, alike on both engines.
        std::vector<std::string> spared = {};     // Concepts that read the table but not the value: rows as sound.
        std::string among = "TIPO_NOM = 'Q'";     // The employees that the damage reaches.
        std::vector<std::string> also_told = {};  // Rows of no employee: what a run tells once.
    } cases[] = {
        {{"UPDATE TNM SET DIAS_P = 1e9 WHERE TIPO_NOM = 'Q'"},
         "Dias que no caben en un mes en TNM:DIAS_P '1000000000'",
         {"AUXE", "BVAC", "CESA", "INDM", "PANT", "PANV", "PESP", "PRIM", "PSEM", "PVCO", "PVPA", "VA03",
          "VACA", "VACB", "VACP", "VEXT", "CES1", "CES2", "CES3", "CES4", "CES5", "VA01", "VA02", "anual"},
         {"DIFE"}},
        {{"UPDATE TNM SET HRS_DIA = -8 WHERE TIPO_NOM = 'Q'"}, "Numero negativo en TNM:HRS_DIA '-8'", {}, {"DIFE"}},
        {{"UPDATE CNM SET DIAS_VAC = 1e9 WHERE CLASE_NOM = '02'"},
         "Dias que no caben en un año en CNM:DIAS_VAC '1000000000'",
         {"VA01", "VA02", "VA03", "VACA", "VACB", "VACP", "VAWE"},
         // Those have days of their own, or ask only whether there are any.
         {"CESA", "PRIM", "DIFE", "BVAC", "PVCO", "PVPA", "VEXT"},
         "CLASE_NOM = '02'"},
        // Under vacation codes the code's days take the place of the class's where a policy reads them.
        {{by_code, "INSERT INTO TVA (COD_VAC, DIAS_VAC) VALUES ('01', 15)", coded,
          "UPDATE CNM SET DIAS_VAC = 1e9 WHERE CLASE_NOM = '02'"},
         "Dias que no caben en un año en CNM:DIAS_VAC '1000000000'",
         {"VA01", "VA02", "VA03", "VACB", "VAWE"},
         {"BVAC", "VACA", "VACP"},
         "CLASE_NOM = '02'"},
        {{by_code, "INSERT INTO TVA (COD_VAC, DIAS_VAC) VALUES ('01', 367)", coded},
         "Dias que no caben en un año en TVA:DIAS_VAC '367'",
         {"VACA", "VACP"},
         {"BVAC", "VA03", "VACB"},
         "1 = 1"},
        {{by_code, "INSERT INTO TVA (COD_VAC, DIAS_VAC) VALUES ('01', 366)", coded}, "", {}, {}, "1 = 1"},
        {{"UPDATE TNM SET HORS_POR_MES = 745 WHERE TIPO_NOM = 'Q'"},
         "Horas que no caben en un mes en TNM:HORS_POR_MES '745'",
         {},
         {"DIFE"}},
        // What a month, a day and a year hold is a count that can be.
        {{"UPDATE TNM SET DIAS_P = 32 WHERE TIPO_NOM = 'Q'"}, "Dias que no caben en un mes en TNM:DIAS_P '32'", {}},
        {{"UPDATE TNM SET DIAS_P = 31 WHERE TIPO_NOM = 'Q'"}, "", {}},
        {{"UPDATE TNM SET HRS_DIA = 25 WHERE TIPO_NOM = 'Q'"}, "Horas que no caben en un dia en TNM:HRS_DIA '25'", {}},
        {{"UPDATE TNM SET HRS_DIA = 24 WHERE TIPO_NOM = 'Q'"}, "", {}},
        {{"UPDATE TNM SET HORS_POR_MES = 744 WHERE TIPO_NOM = 'Q'"}, "", {}},
        {{"UPDATE CNM SET DIAS_VAC = 367 WHERE CLASE_NOM = '02'"},
         "Dias que no caben en un año en CNM:DIAS_VAC '367'",
         {"VA01", "VA02", "VA03", "VACA", "VACB", "VACP", "VAWE"},
         {},
         "CLASE_NOM = '02'"},
        {{"UPDATE CNM SET DIAS_VAC = 366 WHERE CLASE_NOM = '02'"}, "", {}, {}, "CLASE_NOM = '02'"},
        // NaN, an infinity or a text, as each engine holds it, is read as no number, and named as stored.
        {{"UPDATE TNM SET DIAS_P = 'NaN' WHERE TIPO_NOM = 'Q'"},
         "Numero mal escrito en TNM:DIAS_P 'NaN'",
         {},
         {"DIFE"}},
        {{"UPDATE TNM SET HRS_DIA = " + infinity + " WHERE TIPO_NOM = 'Q'"},
         "Numero mal escrito en TNM:HRS_DIA '" + infinity_text + "'",
         {},
         {"DIFE"}},
        // The older severance with a window of the concept's days divides by them; the others read the row, not them.
        {{"UPDATE CPT SET VALOR = 'NaN' WHERE CONCEPTO = 'CESA'"},
         "Numero mal escrito en CPT:VALOR 'NaN'",
         {"CES5"},
         {"CESA"},
         "1 = 1"},
        {{"UPDATE TAG SET VAR_ANTG_01 = 'NaN'"},
         "Numero mal escrito en TAG:VAR_ANTG_01 'NaN'",
         {"INDM", "PANT", "PANV"},
         {"CESA", "PRIM"},
         "1 = 1"},
        // A range of another class decides nothing.
        {{"UPDATE TAG SET LIMITE_SUP = 'NaN' WHERE CLASE_ANTG = 'PD' AND LIMITE_INF = 6"},
         "Numero mal escrito en TAG:LIMITE_SUP 'NaN'",
         {"PANV"},
         {"PANT", "INDM"},
         "1 = 1"},
        // The minimum salary decides the special bonus and which table the indemnity reads; the seniority bonus only
        // tells that it is missing.
        {{"UPDATE ESSO SET SAL_MIN_LEGA = 'NaN'"},
         "Numero mal escrito en ESSO:SAL_MIN_LEGA 'NaN'",
         {"AUXE", "INDM"},
         {"PANT", "PANV", "CESA"},
         "1 = 1",
         {"Numero mal escrito en ESSO:SAL_MIN_LEGA 'NaN'", "Numero mal escrito en ESSO:SAL_MIN_LEGA 'NaN' Atencion"}},
        // The system row's own minimum salary is replaced by the year's.
        {{"UPDATE VSY SET SAL_MIN_LEGA = 'NaN'"}, "", {}, {}, "1 = 1"},
        {{"UPDATE CNM SET PRIM_VAC = 'NaN'"},
         "Numero mal escrito en CNM:PRIM_VAC 'NaN'",
         {"VA01", "VA03"},
         {"VACA"},
         "1 = 1"},
        {{"UPDATE PCE SET DIVISOR = 'NaN'"},
         "Numero mal escrito en PCE:DIVISOR 'NaN'",
         {"CES2", "CES3", "CES4"},
         {"CESA"},
         "1 = 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage.back());
        SampleCompany damaged = company();
        const std::vector<std::string> before = written_rows(damaged.db);
        for (const std::string& damage : c.damage) damaged.db.execute(damage);
        const std::vector<std::string> codes = damaged.db.texts("SELECT EMPLEADO FROM EMP WHERE " + c.among);
        ASSERT_THAT(codes, Not(IsEmpty()));
        const std::set<std::string> reached{codes.begin(), codes.end()};
        const Told told = run_every_policy(damaged, "0000004");
        const std::vector<std::string> written = written_rows(damaged.db);

        // Each error row names the value, or, for a count below 0 where a policy asks for it first, says that it is
        // missing as that policy always has, naming the column and the value.
        if (!c.named.empty()) {
            ASSERT_THAT(told.errors, Not(IsEmpty()));
        } else {
            EXPECT_THAT(told.errors, IsEmpty());
            EXPECT_THAT(told.statuses, Each(0));
        }
        for (const std::string& error : told.errors) {
            if (std::ranges::find(c.also_told, error) != c.also_told.end()) continue;
            EXPECT_THAT(error,
                        testing::AnyOf(testing::StartsWith(c.named + " Empleado "),
                                       testing::StartsWith("tipo de nomina sin # de horas del dia TNM:HRS_DIA '-8' ")));
            EXPECT_TRUE(reached.contains(error.substr(error.size() - 7))) << error;
        }
        // The others' rows are as in the sound run; of those reached, a concept that refuses one keeps no row of him,
        // and one that does not read the value stores his rows as the sound run did. The severance row holds what
        // was damaged in it.
        const auto others = [&](const std::vector<std::string>& rows) {
            std::vector<std::string> kept;
            for (const std::string& row : rows_among(rows, reached, false))
                if (!row.starts_with("PCE ") || c.named.find("PCE:") == std::string::npos) kept.push_back(row);
            return kept;
        };
        EXPECT_THAT(others(written), testing::ContainerEq(others(sound)));
        const std::vector<std::string> refused =
            damaged.db.texts("SELECT CONCEPTO || ' ' || EMPLEADO FROM RECHAZO WHERE F_CONS = '2025-06-30' ORDER BY 1");
        EXPECT_EQ(refused.empty(), c.named.empty());
        for (const std::string& each : refused) {
            const std::string concepto = split(each, ' ')[0], empleado = split(each, ' ')[1];
            EXPECT_EQ(damaged.db.integer({"SELECT COUNT(*) FROM ECS WHERE CONCEPTO = ? AND EMPLEADO = ? AND F_CONS = "
                                          "'2025-06-30'",
                                          concepto, empleado}),
                      0)
                << each;
        }
        if (!c.refused.empty()) {
            std::set<std::string> refusing;
            for (const auto& [concepto, in_error] : told.in_error)
                if (in_error > 0) refusing.insert(concepto);
            EXPECT_EQ(refusing, std::set<std::string>(c.refused.begin(), c.refused.end()))
                << c.damage.back() << ": a concept of the sample that decides with the value refuses those employees;"
                << " name a new one among the case's refused concepts, or among its spared ones if it reads the table"
                << " and not the value";
        }
        for (const std::string& concepto : c.spared) {
            EXPECT_EQ(told.in_error.at(concepto), 0) << concepto;
            const auto of_concept = [&](const std::vector<std::string>& rows) {
                std::vector<std::string> kept;
                for (const std::string& row : rows_among(rows, reached))
                    if (row.find(" CONCEPTO='" + concepto + "' ") != row.npos) kept.push_back(row);
                return kept;
            };
            EXPECT_THAT(of_concept(written), Not(IsEmpty())) << concepto;
            EXPECT_EQ(of_concept(written), of_concept(sound)) << concepto;
        }
        // Of every balance that an employee reached keeps, each is as stored before the runs or as in the sound run.
        // His severance row of the day is written by each severance concept in turn, so it is that of the last one
        // that took him.
        if (!c.named.empty()) {
            const auto balances = [&](const std::vector<std::string>& rows) {
                std::vector<std::string> kept;
                for (const std::string& row : rows_among(rows, reached))
                    if (!row.starts_with("CES ")) kept.push_back(row);
                return kept;
            };
            std::vector<std::string> as_stored_or_sound = balances(sound);
            std::ranges::copy(balances(before), std::back_inserter(as_stored_or_sound));
            EXPECT_THAT(balances(written), Each(testing::AnyOfArray(as_stored_or_sound)));
        }
    }
}

TEST_P(StoredDates, PayOfAnAbsurdSizeCostsItsEmployeeInEveryPolicyThatReadsItAndNoneStoresANegativeSeverance) {
    std::vector<std::string> sound;
    {
        SampleCompany undamaged = company();
        run_every_policy(undamaged, "0000006");
        sound = written_rows(undamaged.db);
    }
    SampleCompany damaged = company();
    const std::vector<std::string> before = written_rows(damaged.db);
    // His overtime of June, which the severances, the bonus and the indemnity average.
    const char* const overtime =
        "UPDATE ACU SET VALOR = -1e12 WHERE EMPLEADO = '0000006' AND CONCEPTO = '0010' AND MES = '06'";
    damaged.db.execute(overtime);
    const Told told = run_every_policy(damaged, "0000006");
    const std::vector<std::string> written = written_rows(damaged.db);

    for (const char* concepto : {"CESA", "PRIM", "INDM", "CES5"}) EXPECT_EQ(told.in_error.at(concepto), 1) << concepto;
    // Each refusal says, after its own words, which pay row takes the average below nothing.
    EXPECT_THAT(told.errors,
                Each(testing::AllOf(testing::AnyOf(testing::StartsWith("Empleado sin Salario Calculado "
                                                                       "Revise 0000006 "),
                                                   testing::StartsWith(" Empleado sin Salario Calculado "
                                                                       "Revise 0000006 "),
                                                   testing::StartsWith("Numero negativo en "
                                                                       "CES:SAL_PRO_CES '-")),
                                    testing::MatchesRegex(".* ACU:VALOR '-1000000000000' del concepto 0010 "
                                                          "del 2025-06-16( Empleado 0000006)?"))));
    EXPECT_EQ(damaged.db.integer("SELECT COUNT(*) FROM ECS WHERE EMPLEADO = '0000006' AND F_CONS = '2025-06-30' AND "
                                 "CONCEPTO IN (SELECT CONCEPTO FROM RECHAZO WHERE EMPLEADO = '0000006')"),
              0);
    EXPECT_EQ(damaged.db.integer("SELECT COUNT(*) FROM CES WHERE CES_CON < 0 OR INT_CON < 0"), 0);
    EXPECT_THAT(rows_of(written, "0000006", false), testing::ContainerEq(rows_of(sound, "0000006", false)));
    // Of his balances, each is as stored or as in the sound run. His one severance row of the day is written by each
    // severance concept in turn, so it is that of the last one that took him.
    const auto balances = [](const std::vector<std::string>& rows) {
        std::vector<std::string> kept;
        for (const std::string& row : rows_of(rows, "0000006"))
            if (!row.starts_with("CES ")) kept.push_back(row);
        return kept;
    };
    std::vector<std::string> as_stored_or_sound = balances(sound);
    std::ranges::copy(balances(before), std::back_inserter(as_stored_or_sound));
    EXPECT_THAT(balances(written), Each(testing::AnyOfArray(as_stored_or_sound)));
    // The vacations take his basic salary, not that pay.
    for (const char* concepto : {"VACA", "PVCO", "DIFE"}) EXPECT_EQ(told.in_error.at(concepto), 0) << concepto;

    // SCE01 takes extra pay that adds up to nothing or less as none, and his basic salary: his row is that of a run
    // in which no pay counts as extra.
    const auto severance_row = [](SampleCompany& sample) {
        EXPECT_EQ(tarv(sample.sandbox, {"consolidar", "--fecha", "2025-06-30", "--concepto", "CES1"}).status, 0);
        std::vector<std::string> rows;
        for (const std::string& row : rows_of(written_rows(sample.db), "0000006"))
            if (row.starts_with("CES ") && row.find(" F_LIQ=2025-06-30 ") != row.npos) rows.push_back(row);
        return rows;
    };
    // Alone, since the other severance concepts write the same row, and before the annual run closes the half-year.
    SampleCompany without_extra_pay = company(), damaged_alone = company();
    without_extra_pay.db.execute("DELETE FROM CVR WHERE CONCEPTO = 'CES1' AND VARIABLE_ = 'Agrup_CPT_AH'");
    damaged_alone.db.execute(overtime);
    const std::vector<std::string> on_basic_salary = severance_row(without_extra_pay);
    ASSERT_EQ(on_basic_salary.size(), 1U);
    EXPECT_EQ(severance_row(damaged_alone), on_basic_salary);
}

TEST_P(StoredDates, APayrollTypeThatIsNotDefinedIsNamedAfterEachPolicysOwnWords) {
    // With his payroll defined every policy comes to look the type up; without it, the policies that look the payroll
    // up first say so in their words, and name the type that leaves it undefined.
    for (const bool payroll_defined : {true, false}) {
        SCOPED_TRACE(payroll_defined ? "payroll X/02 defined" : "no payroll of type X");
        SampleCompany damaged = company();
        if (payroll_defined)
            damaged.db.execute(
                "INSERT INTO NOM (TIPO_NOM, CLASE_NOM, CALENDARIO, DESCRIPCION) SELECT 'X', CLASE_NOM, CALENDARIO, "
                "DESCRIPCION FROM NOM WHERE TIPO_NOM = 'Q' AND CLASE_NOM = '02'");
        damaged.db.execute("UPDATE EMP SET TIPO_NOM = 'X' WHERE EMPLEADO = '0000004'");
        const Told told = run_every_policy(damaged, "0000004");
        EXPECT_THAT(told.errors, Not(IsEmpty()));
        EXPECT_THAT(told.errors, Each(testing::AnyOf(testing::EndsWith(" EMP:Tipo_Nom 'X' Empleado 0000004"),
                                                     testing::EndsWith(" EMP:Tipo_Nom 'X'"))));
        // A policy of each family.
        for (const char* concepto :
             {"CESA", "CES1", "CES5", "PRIM", "PSEM", "VACA", "VACB", "VA03", "AUXE", "PANT", "INDM"})
            EXPECT_EQ(told.in_error.at(concepto), 1) << concepto;
    }
}

TEST_P(StoredDates, TheAccruedDaysReadOfTheEmployeesRowOnlyWhetherHeIsInService) {
    const struct {
        const char* damage;
        std::string refused;  // The error row of both policies, if they refuse him.
    } cases[] = {
        // Dates that only a balance would keep.
        {"F_ULT_SALAR = '0001-01-01'", ""},
        {"FCH_L50 = '0001-01-01'", ""},
        // He is active: the leaving date does not tell.
        {"F_RETIRO = '0001-01-01'", ""},
        {"F_JUBILADO = '0001-01-01'", "Fecha mal escrita en EMP:F_JUBILADO '0001-01-01'"},
    };
    for (const auto& c : cases) {
        for (const char* concepto : {"VA02", "VAWE"}) {
            SampleCompany damaged = company();
            damaged.db.execute(std::string{"UPDATE EMP SET "} + c.damage + " WHERE EMPLEADO = '0000004'");
            Told told;
            run_policy(damaged, sql::select<Cpt>(damaged.db, {" WHERE CONCEPTO = ?", concepto}).at(0), "0000004", told);
            EXPECT_EQ(told.in_error.at(concepto), c.refused.empty() ? 0 : 1) << c.damage << ' ' << concepto;
            EXPECT_EQ(told.errors, c.refused.empty() ? std::vector<std::string>{}
                                                     : std::vector<std::string>{c.refused + " Empleado 0000004"})
                << c.damage << ' ' << concepto;
        }
    }
}

TEST_P(StoredDates, AVacationValueCostsItsEmployeeWhereTheWalkDecidesWithItUnderItsSettingAndNowhereElse) {
    const bool sqlite = GetParam() == sql::Engine::sqlite;
    const struct {
        const char* concepto;
        const char* setting;  // A row of CVR for the concept, or null.
        const char* damage;   // Of 0000004's vacations.
        std::string refused;  // The error row, if he is refused.
        bool sqlite_only = false;
    } cases[] = {
        // A planned row's days count with the premium, and its planned date decides whether they do.
        {"VACP", nullptr, "ESTADO = '1', DIAS_T = 0, F_SAL_P = '0001-01-01' WHERE ANO = 2024",
         "Fecha mal escrita en VAC:F_SAL_P '0001-01-01'"},
        // The days of another period's payment come off a row marked for it.
        {"VACB", "'Pmc:RevVacPar', 'A'",
         "ESTADO = '3', DIAS_T = 15, F_SAL_R = '2025-06-24', TIPO_PAG = 'N', INDPER = '1', ANOP = '2025', "
         "MESP = '07', DIAS_VAC = 'abc' WHERE ANO = 2025",
         "Numero mal escrito en VAC:DIAS_VAC 'abc'", true},
        // The day of payment stands in for an empty departure, not for one that cannot be read.
        {"PVCO", nullptr, "F_SAL_R = '0001-01-01', F_ID = '2025-02-24' WHERE ANO = 2024",
         "Fecha mal escrita en VAC:F_SAL_R '0001-01-01'"},
        // A vacation after the year is passed over, days and all.
        {"VA03", nullptr, "F_SAL_R = '2027-02-24', DIAS_DINERO = 'abc' WHERE ANO = 2024", "", true},
        // Days taken with no departure would be owed again. The balances read the day of payment only for days paid
        // in money, so an unreadable one does not place them either.
        {"VACA", nullptr, "F_SAL_R = NULL, F_ID = '0001-01-01' WHERE ANO = 2024", "Fecha vacia en VAC:F_SAL_R"},
        {"VACP", nullptr, "F_SAL_R = NULL, F_ID = '0001-01-01' WHERE ANO = 2024", "Fecha vacia en VAC:F_SAL_R"},
        {"VACB", nullptr, "F_SAL_R = NULL, F_ID = '0001-01-01' WHERE ANO = 2024", "Fecha vacia en VAC:F_SAL_R"},
        // The simple balance places a vacation by the year of its departure and reads no day of payment.
        {"VA03", nullptr, "F_SAL_R = NULL, F_ID = '2025-05-17' WHERE ANO = 2024", "Fecha vacia en VAC:F_SAL_R"},
        {"VA03", nullptr, "F_SAL_R = NULL, F_ID = '0001-01-01' WHERE ANO = 2024", "Fecha vacia en VAC:F_SAL_R"},
    };
    for (const auto& c : cases) {
        if (c.sqlite_only && !sqlite) continue;
        SampleCompany damaged = company();
        if (c.setting)
            damaged.db.execute(std::string{"INSERT INTO CVR (CONCEPTO, VARIABLE_, DATO) VALUES ('"} + c.concepto +
                               "', " + c.setting + ")");
        damaged.db.execute(std::string{"UPDATE VAC SET "} + c.damage + " AND EMPLEADO = '0000004'");
        Told told;
        run_policy(damaged, sql::select<Cpt>(damaged.db, {" WHERE CONCEPTO = ?", c.concepto}).at(0), "0000004", told);
        EXPECT_EQ(told.in_error.at(c.concepto), c.refused.empty() ? 0 : 1) << c.damage;
        EXPECT_EQ(told.errors, c.refused.empty() ? std::vector<std::string>{}
                                                 : std::vector<std::string>{c.refused + " Empleado 0000004"})
            << c.damage;
    }
}

TEST_P(StoredDates, TheCorrectionOfEarlierYearsJudgesWhatItRewritesAndEveryOtherValueKeepsItsStoredText) {
    const bool sqlite = GetParam() == sql::Engine::sqlite;
    // Of the vacations of 0000004, hired in 1986: both corrections set the days of the period from 1987 on, and clear
    // the days of a row only planned, that of 2025. His row of 2023 needs its days of the period set.
    const struct {
        const char* damage;
        std::string column, stored;  // The damaged column, and the text that it must keep.
        std::string refused;         // The error row of both policies, if they refuse him.
        bool sqlite_only = true;
    } cases[] = {
        // Values that the walk never reads, in a row that the correction rewrites, or in one that it passes over.
        {"F_REG_R = '0001-01-01' WHERE ANO = 2024", "F_REG_R", "0001-01-01", "", false},
        {"F_REG_R = 'abc', DIAS_P = 12 WHERE ANO = 2024", "F_REG_R", "abc", ""},
        {"ANO = 1986, DIAS_P = 'abc' WHERE ANO = 1987", "DIAS_P", "abc", ""},
        // What decides which rows the correction rewrites, and what it would set.
        {"DIAS_P = 'abc' WHERE ANO = 2024", "DIAS_P", "abc", "Numero mal escrito en VAC:DIAS_P 'abc'"},
        {"DIAS_VAC = 'abc' WHERE ANO = 2025", "DIAS_VAC", "abc", "Numero mal escrito en VAC:DIAS_VAC 'abc'"},
        {"ANO = 'abc' WHERE ANO = 2024", "ANO", "abc", "Numero mal escrito en VAC:ANO 'abc'"},
    };
    for (const auto& c : cases) {
        if (c.sqlite_only && !sqlite) continue;
        const std::string damage{c.damage};
        const std::string where = damage.substr(damage.find(" WHERE ")) + " AND EMPLEADO = '0000004'";
        for (const char* concepto : {"VA02", "VAWE"}) {
            SampleCompany damaged = company();
            damaged.db.execute("UPDATE VAC SET DIAS_P = 12 WHERE ANO = 2023 AND EMPLEADO = '0000004'");
            // Found before the damage moves it.
            const std::int64_t cnsvac = damaged.db.integer("SELECT CNSVAC FROM VAC" + where);
            damaged.db.execute("UPDATE VAC SET " + damage + " AND EMPLEADO = '0000004'");
            Told told;
            run_policy(damaged, sql::select<Cpt>(damaged.db, {" WHERE CONCEPTO = ?", concepto}).at(0), "0000004", told);

            EXPECT_EQ(told.in_error.at(concepto), c.refused.empty() ? 0 : 1) << damage << ' ' << concepto;
            EXPECT_EQ(told.errors, c.refused.empty() ? std::vector<std::string>{}
                                                     : std::vector<std::string>{c.refused + " Empleado 0000004"})
                << damage << ' ' << concepto;
            EXPECT_EQ(damaged.db.texts({"SELECT CAST(" + c.column + " AS TEXT) FROM VAC WHERE CNSVAC = ?", cnsvac}),
                      std::vector<std::string>{c.stored})
                << damage << ' ' << concepto;
            EXPECT_EQ(damaged.db.integer("SELECT DIAS_P FROM VAC WHERE ANO = 2023 AND EMPLEADO = '0000004'"),
                      c.refused.empty() ? 15 : 12)
                << damage << ' ' << concepto;
        }
    }
}

TEST_P(StoredDates, ALeavingDateNotAfterTheHireOfAnActiveEmployeeIsOfAnEarlierPeriodInEveryPolicy) {
    std::vector<std::string> sound;
    {
        SampleCompany undamaged = company();
        run_every_policy(undamaged, "0000004");
        sound = written_rows(undamaged.db);
    }
    // Re-hired on the day he had left.
    SampleCompany rehired = company();
    rehired.db.execute("UPDATE EMP SET F_RETIRO = F_ANTIGUEDAD WHERE EMPLEADO = '0000004'");
    const Told told = run_every_policy(rehired, "0000004");
    EXPECT_THAT(told.errors, IsEmpty());
    EXPECT_THAT(told.statuses, Each(0));
    EXPECT_THAT(written_rows(rehired.db), testing::ContainerEq(sound));
}

TEST_P(StoredDates, ASalaryThatIsNothingAtThePesoIsNoneInEveryPolicy) {
    const auto run_with_salary = [&](const char* salario) {
        SampleCompany sample = company();
        sample.db.execute({"UPDATE HSL SET SALARIO = ? WHERE EMPLEADO = '0000004'", std::stod(salario)});
        const Told told = run_every_policy(sample, "0000004");
        return std::tuple{told.in_error, told.errors, written_rows(sample.db)};
    };
    const auto none = run_with_salary("0");
    ASSERT_THAT(std::get<1>(none), testing::Contains(HasSubstr("Empleado sin Basico")));
    for (const char* nothing : {"1e-300", "0.4", "-0.2"}) EXPECT_EQ(run_with_salary(nothing), none) << nothing;
}

TEST_P(StoredDates, AValueThatOnlySomePoliciesDecideByLeavesTheOthersStoringTheEmployee) {
    const struct {
        const char* damage;
        std::string refused_by, stored_by;  // A concept that decides by the value, and one that reads its table only.
    } cases[] = {
        {"UPDATE VAC SET DIAS_T = -15 WHERE ANO = 2024", "VACA", "VEXT"},
        {"UPDATE ACU SET HORAS = -120 WHERE CONCEPTO = '0001' AND FECHA = '2025-05-01'", "CES2", "CES5"},
        {"UPDATE EMP SET FCH_L50 = '2026-01-01'", "CES1", "PRIM"},
    };
    for (const auto& c : cases) {
        SampleCompany sample = company();
        sample.db.execute(std::string{c.damage} +
                          (std::string_view{c.damage}.find(" WHERE ") != std::string_view::npos ? " AND" : " WHERE") +
                          " EMPLEADO = '0000004'");
        const auto run = [&](const std::string& concepto) {
            return tarv(sample.sandbox, {"consolidar", "--fecha", "2025-06-30", "--concepto", concepto});
        };
        const Finished refused = run(c.refused_by), stored = run(c.stored_by);
        EXPECT_EQ(refused.status, 3) << c.damage;
        EXPECT_THAT(refused.err, HasSubstr("Empleado 0000004")) << c.damage;
        EXPECT_EQ(stored.status, 0) << c.damage << '\n' << stored.err;
        const std::string table = c.stored_by.starts_with("CES") ? "CES" : "ECS";
        const std::string of_concept = table == "CES" ? "" : " AND CONCEPTO = '" + c.stored_by + "'";
        EXPECT_EQ(sample.db.integer("SELECT COUNT(*) FROM " + table + " WHERE EMPLEADO = '0000004' AND F_" +
                                    (table == "CES" ? "LIQ" : "CONS") + " = '2025-06-30'" + of_concept),
                  1)
            << c.damage;
    }
}

TEST_P(StoredDates, OneInAReferenceTableRefusesOnlyTheConceptsThatReadItAndSaysWhere) {
    SampleCompany sample = company();
    sample.db.execute("INSERT INTO CVR (CONCEPTO, VARIABLE_, DATO) VALUES ('CESA', 'Pmc:LiqFechaFinMes', 'S')");
    const std::string bad = GetParam() == sql::Engine::sqlite ? "2025-13-45" : "infinity";
    sample.db.execute({"UPDATE CPR SET F_FIN = ? WHERE ANO = '2025' AND MES = '06' AND TIPO_NOM = 'M'", bad});
    const std::vector<std::string> before = written_rows(sample.db);

    const Finished severance = tarv(sample.sandbox, {"consolidar", "--fecha", "2025-06-30", "--concepto", "CESA"});
    EXPECT_EQ(severance.status, 1);
    EXPECT_EQ(severance.out, "CESA SCEGN: no se consolidó, falló\n");
    EXPECT_EQ(severance.err, "Fecha mal escrita en CPR:F_FIN '" + bad + "'\n");
    EXPECT_EQ(written_rows(sample.db), before);

    EXPECT_EQ(tarv(sample.sandbox, {"consolidar", "--fecha", "2025-06-30", "--concepto", "PRIM"}).status, 0);
}

TEST_P(StoredDates, ASettingThatDoesNotReadAsItsKindRefusesTheConceptsThatReadItAndNoOther) {
    SampleCompany sample = company();
    const std::vector<std::string> june = {"consolidar", "--fecha", "2025-06-30"};
    ASSERT_EQ(tarv(sample.sandbox, june).status, 0);
    const std::vector<std::string> sound = written_rows(sample.db);
    const std::vector<Cvr> concept_variables = sql::select<Cvr>(sample.db);
    const std::vector<Vsv> system_variables = sql::select<Vsv>(sample.db);

    // A system variable is named by its `VSV` row, a concept variable by its concept.
    const auto set = [&](const std::string& owner, const std::string& variable, const std::string& value) {
        if (owner == "VSV") {
            sample.db.execute({"UPDATE VSV SET DATO = ? WHERE IDVARIABLE = ?", value, variable});
            return;
        }
        sample.db.execute({"DELETE FROM CVR WHERE CONCEPTO = ? AND VARIABLE_ = ?", owner, variable});
        sql::insert<Cvr>(sample.db, {{owner, variable, value}});
    };
    const std::string number = "no es un numero", day = "no es un numero de dia de los años 1900 a 2199";
    const struct {
        const char* kind;
        std::string owner, variable, value;
        std::vector<std::string> refused;  ///< "CONCEPTO POLITICA"; none when the value reads.
        std::string expected;
    } cases[] = {
        {"number", "PSEM", "Pmc:Dias_Pag", "abc", {"PSEM SPRES"}, number},
        {"number", "PSEM", "Pmc:Dias_Pag", "NaN", {"PSEM SPRES"}, number},
        {"number", "PSEM", "Pmc:Dias_Pag", "5e0", {"PSEM SPRES"}, number},
        {"number", "PSEM", "Pmc:Dias_Pag", "2025-01-31", {"PSEM SPRES"}, number},
        {"number", "PSEM", "Pmc:Dias_Pag", " +5.00", {}, ""},
        {"count", "PRIM", "Pmc:DivDias", "x", {"PRIM SPRGN"}, number},
        {"count", "PRIM", "Pmc:DivDias", "0", {}, ""},  // not above 0: its default
        {"date", "CESA", "Pmc:FFinAcu", "2025-01-31", {"CESA SCEGN"}, day},
        {"date", "CESA", "Pmc:FFinAcu", "99999999", {"CESA SCEGN"}, day},
        {"date", "CESA", "Pmc:FFinAcu", "99", {"CESA SCEGN"}, day},
        {"date", "CESA", "Pmc:FFinAcu", "2415020", {"CESA SCEGN"}, day},  // 31 December 1899
        {"date", "CESA", "Pmc:FFinAcu", "2460857", {}, ""},
        {"date", "CESA", "Pmc:FFinAcu", "0", {}, ""},  // no date
        {"date", "CESA", "Pmc:FFinAcu", "", {}, ""},
        {"moving date", "PSEM", "Pmc:F_UlPag", "NaN", {"PSEM SPRES"}, day + " ni 99"},
        {"moving date", "PSEM", "Pmc:F_UlPag", "2025-01-31", {"PSEM SPRES"}, day + " ni 99"},
        {"moving date", "PSEM", "Pmc:F_UlPag", "99999999", {"PSEM SPRES"}, day + " ni 99"},
        {"moving date", "PSEM", "Pmc:F_UlPag", "2524594", {"PSEM SPRES"}, day + " ni 99"},  // 1 January 2200
        {"moving date", "PSEM", "Pmc:F_UlPag", "99", {}, ""},
        {"moving date", "PSEM", "Pmc:F_UlPag", "-1", {}, ""},
        {"system number", "VSV", "VRBSYS:1", "abc", {"CESA SCEGN", "PRIM SPRGN"}, number},
        {"system number", "VSV", "VRBSYS:1", "", {}, ""},
        {"system number", "VSV", "Pmc:limiteRetiro", "9O", {"CESA SCEGN"}, number},
        {"system number", "VSV", "Pmc:limiteRetiro", "90 ", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string{c.kind} + " " + c.variable + " '" + c.value + "'");
        set(c.owner, c.variable, c.value);
        const Finished run = tarv(sample.sandbox, june);

        std::string told;
        for (const std::string& concept_ : c.refused) {
            EXPECT_THAT(run.out, HasSubstr(concept_ + ": no se consolidó, rechazado\n"));
            told += "Variable mal escrita en el concepto " + split(concept_, ' ')[0] + ": " + c.variable + " '" +
                    c.value + "' " + c.expected + "\n";
        }
        EXPECT_EQ(run.err, told);
        EXPECT_EQ(run.status, c.refused.empty() ? 0 : 1);
        // The refused concepts keep the rows of the sound run, and the others write them again as they were.
        if (!c.refused.empty()) {
            EXPECT_TRUE(written_rows(sample.db) == sound) << "the rows are not those of the sound run";
        }

        sample.db.execute("DELETE FROM CVR");
        sample.db.execute("DELETE FROM VSV");
        sql::insert_all(sample.db, concept_variables);
        sql::insert_all(sample.db, system_variables);
        // A value that reads may change the figures, which the next case compares.
        if (c.refused.empty()) {
            ASSERT_EQ(tarv(sample.sandbox, june).status, 0);
        }
    }
}

TEST_P(HostileInput, RequestsAndCriteria) {
    const std::string run =
        RunRequest{"2025", "06", sample::month_end, "Por Concepto", "CESA", true, true, false, "0", "9"}.text();
    const std::string posting = PostingRequest{"2025", "06", sample::month_end, false, "", true}.text();
    for (int round = 0; round < 150; ++round) {
        client->ctx.qcl = {{{&classifiers()[roll(classifiers().size())], 1, any_value(), any_value()}}};
        client->told.clear();
        winconsol(client->ctx, mutated(run));
        wiccontecs(client->ctx, mutated(posting));
        ASSERT_THAT(client->told, testing::Each(Not(HasSubstr("Error de base de datos"))));
    }
}

TEST_P(HostileInput, ImportFiles) {
    const std::string sound = padded("0000001", 20) + padded("202412CESA31122024", 114) + "0000018000500000";
    const balances::Import import{.arhc = sandbox.folder() / "saldos.txt", .separador2 = "."};
    for (int round = 0; round < 100; ++round) {
        std::ofstream{import.arhc, std::ios::binary} << mutated(sound) << "\r\n"
                                                     << mutated(sound.substr(0, 38)) << sound.substr(38) << '\n'
                                                     << sound.substr(0, 134) << mutated(sound.substr(134));
        ScriptedScreen screen;
        client->ctx.screen = &screen;
        balances::inicia_proceso(client->ctx, import);
        ASSERT_THAT(screen.messages, testing::Each(Not(HasSubstr("Error de base de datos"))));
    }
}

}  // namespace
}  // namespace vorta
