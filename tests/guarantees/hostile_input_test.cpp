// Whatever comes in, the module may refuse it but never crashes, hangs or stores what is not a number. These tests
// earn their keep under the sanitizers. Their dice are seeded, so a failure repeats.

#include <fstream>
#include <random>
#include <set>

#include "balances/import.h"
#include "launcher/request.h"
#include "policies/vacation/simple_questions.h"
#include "posting/request.h"
#include "support/declared_variables.h"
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
    for (const VariableTable& table : variable_tables)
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

/// What the runs of every policy and the posting told.
struct Told {
    std::map<std::string, std::int64_t> in_error;  ///< By concept.
    std::vector<std::string> errors;
    std::vector<int> statuses;  ///< Of the runs of `tarv`.
    int posting_status = 0;
};

/// Runs every policy of the sample company as its users would: `tarv`, but for SVA01 and SVA02, which ask on a
/// screen, and SVAWE, which runs for one employee. Then posts June.
Told run_every_policy(SampleCompany& company, const std::string& one) {
    Told told;
    const auto read = [&](const Finished& finished) {
        told.statuses.push_back(finished.status);
        for (const std::string& line : split(finished.out, '\n')) {
            const std::size_t count = line.find(", total ");
            if (line.empty() || count == line.npos) continue;
            const std::string errors = split(line.substr(count), ',')[2];
            told.in_error[split(line, ' ')[0]] = std::stoll(errors);
        }
        for (const std::string& line : split(finished.err, '\n'))
            if (!line.empty()) told.errors.push_back(line);
    };
    const std::vector<std::string> on_june = {"consolidar", "--fecha", "2025-06-30"};
    read(tarv(company.sandbox, on_june));

    for (const Cpt& cpt : company.concepts()) {
        if (told.in_error.contains(cpt.concepto)) continue;
        if (one_of(cpt.pol_consol, {"SVA01", "SVA02"})) {
            AskingScreen screen;
            company.client->ctx.screen = &screen;
            company.client->told.clear();
            const RunOutcome outcome = consolidar(company.client->ctx, {.concepto = cpt.concepto});
            company.client->ctx.screen = nullptr;
            EXPECT_FALSE(outcome.failed()) << cpt.pol_consol;
            told.in_error[cpt.concepto] = outcome.concepts.at(0).tally.employees_in_error;
            told.errors.insert(told.errors.end(), company.client->told.begin(), company.client->told.end());
            continue;
        }
        std::vector<std::string> arguments = on_june;
        arguments.insert(arguments.end(), {"--concepto", cpt.concepto});
        if (cpt.pol_consol == "SVAWE") arguments.insert(arguments.end(), {"--desde", one, "--hasta", one});
        read(tarv(company.sandbox, arguments));
    }
    const Finished posting = tarv(company.sandbox, {"contabilizar", "--fecha", "2025-06-30"});
    told.posting_status = posting.status;
    EXPECT_EQ(posting.err, "");
    return told;
}

class StoredDates : public testing::TestWithParam<sql::Engine> {
protected:
    static constexpr auto damaged = "0000004";  // Active, on the old severance regime, with vacations taken.

    SampleCompany company() const { return {GetParam(), 12, Sandbox::Reach::others_too}; }
};

INSTANTIATE_TEST_SUITE_P(BothEngines, StoredDates, testing::ValuesIn(both_engines));

TEST_P(StoredDates, AMissingOrImpossibleDateCostsItsEmployeeInEveryPolicyAndNothingElse) {
    std::vector<std::string> expected;
    std::size_t policies = 0;
    {
        SampleCompany without = company();
        without.db.execute({"DELETE FROM EMP WHERE EMPLEADO = ?", damaged});
        const Told told = run_every_policy(without, damaged);
        ASSERT_THAT(told.errors, IsEmpty());
        expected = written_rows(without.db);
        policies = without.concepts().size();
    }
    ASSERT_EQ(policies, 25U);

    const bool sqlite = GetParam() == sql::Engine::sqlite;
    const struct {
        const char* damage;
        std::string row;
        bool sqlite_only;
    } cases[] = {
        {"UPDATE EMP SET F_ANTIGUEDAD = NULL, F_INGRESO = NULL", "Sin fecha de antiguedad: EMP:F_ANTIGUEDAD vacia",
         false},
        {"UPDATE EMP SET F_ANTIGUEDAD = '2023-02-29'", "Fecha mal escrita en EMP:F_ANTIGUEDAD '2023-02-29'", true},
        {"UPDATE EMP SET F_INGRESO = '0000-00-00'", "Fecha mal escrita en EMP:F_INGRESO '0000-00-00'", true},
        {"UPDATE EMP SET F_RETIRO = '2025-13-45'", "Fecha mal escrita en EMP:F_RETIRO '2025-13-45'", true},
        {"UPDATE HSL SET F_AUMENTO = 'abc'", "Fecha mal escrita en HSL:F_AUMENTO 'abc'", true},
        // What PostgreSQL holds and the suite's calendar has not.
        {"UPDATE EMP SET F_RETIRO = 'infinity'", "Fecha mal escrita en EMP:F_RETIRO 'infinity'", false},
        {"UPDATE HSL SET F_AUMENTO = '0044-03-15 BC'", "Fecha mal escrita en HSL:F_AUMENTO '0044-03-15 BC'", false},
    };
    for (const auto& c : cases) {
        if (c.sqlite_only && !sqlite) continue;
        SampleCompany damaged_company = company();
        damaged_company.db.execute(sql::Statement{std::string{c.damage} + " WHERE EMPLEADO = ?", damaged});
        const Told told = run_every_policy(damaged_company, damaged);

        EXPECT_THAT(told.statuses, Each(3)) << c.damage;
        EXPECT_EQ(told.in_error.size(), policies) << c.damage;
        EXPECT_THAT(told.in_error, Each(testing::Pair(testing::_, 1))) << c.damage;
        EXPECT_THAT(told.errors, testing::AllOf(testing::SizeIs(policies), Each(c.row + " Empleado " + damaged)));
        EXPECT_EQ(told.posting_status, 0) << c.damage;
        EXPECT_THAT(written_rows(damaged_company.db), testing::ContainerEq(expected)) << c.damage;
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
    EXPECT_EQ(severance.out, "CESA SCEGN: no se consolidó\n");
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
            EXPECT_THAT(run.out, HasSubstr(concept_ + ": no se consolidó\n"));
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
