/*
 * Drives the consolidation through its outer entry points (run, winconsol, consolidar, cierre,
 * extraccion and the menu's list of actions) for each engine in both_engines. The fixture gives
 * four employees a CESA balance of 1 dated 30 June 2025, so a row that a run wrote shows a balance
 * other than 1, and a refusal shows as four rows still at 1. Steps within a test share one context
 * and one database, so their order matters: a close, for instance, changes what is offered and
 * accepted afterwards.
 */
#include "launcher/menu.h"
#include "launcher/request.h"
#include "support/company.h"
#include "support/scripted_screen.h"

namespace vorta {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
const Date june = 2025y / 6 / 30;

/// Four employees, each with a balance of 1 that a run replaces.
class Launcher : public testing::TestWithParam<sql::Engine>, public Company {
protected:
    // The four differ in payroll, class, surname and area, so that orderings and filters give
    // different results. The area of 1 and 3 holds an apostrophe, which would end an SQL text
    // literal if it were pasted in as it stands. INTC, named in CESA's variable, is a second
    // concept that CESA's own run writes.
    Launcher() : Company{GetParam()} {
        define("CESA", "SCEGN", {{"Pmc:Cpto_i", "INTC"}});
        add(Tnm{"Q", 15, 8, 240});
        add(Nom{"M", "09", "C"});
        add(Nom{"Q", "01", "C"});
        const char* staff[][5] = {{"1", "Zea", "M", "01", "A:&'"},
                                  {"2", "Mora", "M", "09", "B"},
                                  {"3", "Ruiz", "Q", "01", "A:&'"},
                                  {"X", "Arias", "M", "01", "B"}};
        for (const auto& row : staff) {
            hire(row[0], 2020y / 1 / 1, 2'000'000, [&](Emp& emp) {
                std::tie(emp.apellido, emp.tipo_nom, emp.clase_nom, emp.area) =
                    std::tie(row[1], row[2], row[3], row[4]);
            });
            carry(row[0], "CESA", june, 1);
        }
        ctx.ano_a = "2025";
        ctx.mes_m = "06";
        ctx.f_d = june;
    }

    std::vector<std::string> employees(const std::string& condition) {
        // The condition is pasted into the statement as SQL, so "1 = 1" asks for every CESA row.
        // The ordering lets tests compare exact lists.
        return db.texts("SELECT EMPLEADO FROM ECS WHERE CONCEPTO = 'CESA' AND " + condition + " ORDER BY EMPLEADO");
    }
    // A deleted row is missing here just like an untouched one. Tests that must tell them apart
    // also ask for the balance 1 or count the rows.
    std::vector<std::string> replaced() { return employees("VLRSLDACT <> 1"); }
    std::vector<std::string> listed() {
        std::vector<std::string> codes;
        // Employee lines are recognised by their two closing bars, and their second field is the
        // code. The order of the file is kept, because that order is what is tested.
        for (const std::string& line : lines("Scegnana.txt"))
            if (line.ends_with("||")) codes.push_back(split(line, '|')[1]);
        return codes;
    }
    // Replaces the criteria with a single one. A missing upper bound with an empty lower one
    // leaves nobody out.
    void choose(std::string_view clasifica, const std::string& desde, std::optional<std::string> hasta) {
        ctx.qcl = {{{find_classifier(clasifica), 1, desde, std::move(hasta)}}};
    }
};

INSTANTIATE_TEST_SUITE_P(BothEngines, Launcher, testing::ValuesIn(both_engines));

// By default M 01 comes first with Arias (X) before Zea (1), then M 09 (2), then Q 01 (3). By
// area, 2 precedes X although X has the lower class and the earlier surname, so the default order
// no longer applies.
TEST_P(Launcher, ListsByPayrollAndSurnameOrByTheCriteria) {
    run(june, {});
    EXPECT_THAT(listed(), ElementsAre("X", "1", "2", "3"));
    choose("Area", "", std::nullopt);
    run(june, {.clasifica = true});
    EXPECT_THAT(listed(), ElementsAre("1", "3", "2", "X"));
}

// Range and criteria narrow each other: codes 2 to Z hold 2, 3 and X, and area B leaves 2 and X. A
// payroll bound compares type and class together, so "M 05" to "Q 01" takes M 09 and Q 01 but not
// M 01. Four rows must remain each time, which shows that what was deleted was also written again.
TEST_P(Launcher, DeletesAndConsolidatesTheSameEmployees) {
    const struct {
        std::optional<Scope::Range> range;
        const char *clasifica, *desde, *hasta;
        std::vector<std::string> expected;
    } cases[] = {
        {{{"2", "3"}}, nullptr, "", "", {"2", "3"}}, {{{"4", "5"}}, nullptr, "", "", {}},
        {{}, "Area", "A:&'", "A:&'", {"1", "3"}},    {{{"2", "Z"}}, "Area", "B", "B", {"2", "X"}},
        {{}, "Nomina", "M 05", "Q 01", {"2", "3"}},
    };
    for (const auto& c : cases) {
        // The cases share a database, so the balances go back to 1 before the next run is judged.
        db.execute("UPDATE ECS SET VLRSLDACT = 1");
        if (c.clasifica) choose(c.clasifica, c.desde, c.hasta);
        EXPECT_FALSE(run(june, {.range = c.range, .clasifica = c.clasifica != nullptr}).failed());
        EXPECT_EQ(replaced(), c.expected);
        EXPECT_EQ(employees("1 = 1").size(), 4U);
    }
}

// For a June run the limit falls between 31 March and 1 April. The row of 2 stays as it was, while
// that of 3 is deleted and not rewritten, so it is in neither list. A range without employees,
// which runs without failing in the test above, is refused here.
TEST_P(Launcher, TheQueueSparesTheRowsOfOldLeavers) {
    set_system("Pmc:PruebaConsol", "S");
    retire("2", 2025y / 3 / 31);
    retire("3", 2025y / 4 / 1);
    run(june, {});
    EXPECT_THAT(employees("VLRSLDACT = 1"), ElementsAre("2"));
    EXPECT_THAT(replaced(), ElementsAre("1", "X"));
    EXPECT_TRUE(run(june, {.range = {{"4", "5"}}}).refused);
}

// AAAA names an unknown policy and fails before its row is deleted, yet CESA still runs. ZZZZ is
// held back by its variable, which is why three concepts give two outcomes.
TEST_P(Launcher, AConceptThatCannotRunKeepsItsRowsAndTheNextGoesOn) {
    define("AAAA", "NADA");
    carry("1", "AAAA", june, 9);
    define("ZZZZ", "SCEGN", {{"Pmc:NoGenerar", "S"}});
    const RunOutcome outcome = run(june, {});
    ASSERT_EQ(outcome.concepts.size(), 2U);
    EXPECT_TRUE(outcome.failed());
    EXPECT_TRUE(ecs("1", "AAAA", june));
    EXPECT_EQ(replaced().size(), 4U);
    EXPECT_THAT(log(), HasSubstr("POLITICA DE CONSOLIDACION NADA NO UBICADA"));
}

TEST_P(Launcher, TheDesktopCanDeclineCancelOrStopAndNothingChanges) {
    // The unary plus turns each lambda into a plain function pointer. Without it the three would
    // have different types and could not share one list.
    for (const auto refuse :
         {+[](ScriptedScreen& s) { s.confirms = false; }, +[](ScriptedScreen& s) { s.destino.reset(); },
          +[](ScriptedScreen& s) { s.stops = true; }}) {
        ScriptedScreen screen;
        refuse(screen);
        ctx.screen = &screen;
        run(june, {});
        // The question is asked exactly once in each case, also where the missing destination or
        // the stop is what ends the run.
        EXPECT_THAT(screen.questions, ElementsAre("Borra Consolidacion para CESA  - Continua?"));
        EXPECT_EQ(employees("VLRSLDACT = 1").size(), 4U);
    }
}

// Closing returns the four rows it closed and leaves only the reports on offer. A refusal reaches
// the caller in two ways: consolidar returns a failed outcome, extraccion throws.
TEST_P(Launcher, AClosedDateRefusesARunAndAnExtractionUnderAnyPeriod) {
    EXPECT_EQ(offered_actions(ctx).size(), 7U);
    EXPECT_EQ(cierre(ctx), 4);
    EXPECT_THAT(offered_actions(ctx), ElementsAre(MenuAction::informes));

    // Under another period the date is outside it, and refused as such.
    for (const auto& [month, offered] : {std::pair{"06", std::vector{MenuAction::informes}}, {"07", {}}}) {
        ctx.mes_m = month;
        EXPECT_EQ(offered_actions(ctx), offered) << month;
        EXPECT_TRUE(consolidar(ctx, {}).failed());
        EXPECT_THROW(extraccion(ctx), Refused);
    }
    EXPECT_EQ(db.integer("SELECT COUNT(*) FROM ECS"), 4);
    EXPECT_THAT(replaced(), IsEmpty());
}

// The status is taken once and then asked again under a changed context. It must compare the
// fields it was worked out from, and offer its seven actions again when they are put back.
TEST_P(Launcher, TheMenusStatusOffersNothingOnceAFieldItDependsOnHasChanged) {
    const MenuStatus open = menu_status(ctx);
    const std::function<void()> changes[] = {
        [&] { ctx.ano_a = "2024"; },
        [&] { ctx.mes_m = "07"; },
        [&] { ctx.f_d = june - 1; },
        [&] { ctx.tipo_csl = "Por Concepto", ctx.cpt_ecs = "CESA"; },
        [&] { ctx.consol_cia = true, choose("Area", "B", "B"); },
    };
    for (const auto& change : changes) {
        change();
        EXPECT_THAT(open.offered(ctx), IsEmpty());
        // The concept, and the criteria, are not looked at without "Por Concepto" and by company.
        std::tie(ctx.ano_a, ctx.mes_m, ctx.f_d, ctx.tipo_csl, ctx.consol_cia) =
            std::tuple{"2025", "06", june, "Global", false};
        EXPECT_EQ(open.offered(ctx).size(), 7U);
    }
}

// Only X has a closed INTC row, but the CESA rows of all four stay untouched: the run is refused
// as a whole, not employee by employee.
TEST_P(Launcher, AClosedInterestRowRefusesTheSeveranceThatWouldRewriteIt) {
    add(Ecs{.empleado = "X", .ano = "2025", .mes = "06", .concepto = "INTC", .f_cons = june, .estado = "2"});
    EXPECT_TRUE(run(june, {}).failed());
    EXPECT_THAT(replaced(), IsEmpty());
}

TEST_P(Launcher, AnEmployeeInErrorKeepsNoEarlierRowOfAnyConceptThatTheRunReplaces) {
    for (const char* empleado : {"1", "2", "3", "X"}) carry(empleado, "INTC", june, 1);
    db.execute("UPDATE EMP SET ESTADO = 'R', F_RETIRO = NULL WHERE EMPLEADO = '2'");
    const RunOutcome outcome = run(june, {});
    // INTC gets no outcome of its own, since its rows are written by the run of CESA.
    ASSERT_EQ(outcome.concepts.size(), 1U);
    EXPECT_EQ(outcome.concepts[0].tally.employees_in_error, 1);
    for (const char* concepto : {"CESA", "INTC"}) {
        EXPECT_FALSE(ecs("2", concepto, june)) << concepto << ": the posting would take it for this run's";
        EXPECT_TRUE(ecs("X", concepto, june)) << concepto;
    }
    EXPECT_EQ(db.integer("SELECT COUNT(*) FROM ECS WHERE VLRSLDACT = 1"), 0);
}

TEST_P(Launcher, EachCompanyIsClosedAndExtractedOnItsOwn) {
    ctx.cia.indice_cia = "Area";
    ctx.consol_cia = true;
    choose("Area", "B", "B");
    EXPECT_EQ(cierre(ctx), 2);
    // The area of 1 and 3 lies between "A" and "AZ". Closing B must not hinder this run.
    choose("Area", "A", "AZ");
    EXPECT_FALSE(run(june, {}).failed());
    EXPECT_THAT(replaced(), ElementsAre("1", "3"));
    // Two employees with a CESA and an INTC row each make four. The rows of B stay behind.
    EXPECT_EQ(extraccion(ctx), 4);
    EXPECT_THAT(offered_actions(ctx), ElementsAre(MenuAction::generacion, MenuAction::saldos_iniciales));
    EXPECT_THAT(employees("1 = 1"), ElementsAre("2", "X"));
}

TEST_P(Launcher, AUserWhoMayOnlyViewChangesNothing) {
    db.execute("UPDATE DER SET A_ADI = 0, A_MOD = 0, A_BOR = 0");
    EXPECT_TRUE(run(june, {}).refused);
    EXPECT_THROW(cierre(ctx), Refused);
    EXPECT_THROW(extraccion(ctx), Refused);
    // The state is checked along with the balance, because a close would change no balance.
    EXPECT_EQ(employees("VLRSLDACT = 1 AND ESTADO = ''").size(), 4U);
    EXPECT_EQ(log(), "") << "not even the refusal";
}

TEST_P(Launcher, ABadRequestSaysWhyAndChangesNothing) {
    add(Cpt{"RARO", "", "OTRA"});
    const std::pair<const char*, const char*> cases[] = {
        {"", "cONCEPTO DE cONSOLIDACION NO DEFINIDO  Revise "},
        {"20250602460857Por ConceptoRARO", "POLITICA DE cONSOLIDACION NO DEFINIDO  Revise "},
        {"202506        global", "campos vienen mal diligenciados"},
        {"20250602460857Global          1001", "campos vienen mal diligenciados"},
        {"20251302460857Global", "campos vienen mal diligenciados: mes 13"},
        {"2025062460857xGlobal", "campos vienen mal diligenciados: fecha"},
        {"20250602460857Global          010", "Debe Indicar Clasificacion por  Revise "},
        {"20250602460857Global          001", " Revise, Filtrado "},
    };
    for (const auto& [request, row] : cases) {
        ctx.log.reiniciar_rru();
        EXPECT_TRUE(winconsol(ctx, request).refused) << request;
        EXPECT_THAT(log(), HasSubstr(row));
    }
    EXPECT_THAT(replaced(), IsEmpty());
    // After the date come sixteen characters of kind and concept, three flags and the codes of the
    // range. The first flag announces a range, so the case above with "100" and only one code was
    // refused.
    EXPECT_FALSE(winconsol(ctx, "20250602460857Por ConceptoCESA1002                   3").failed());
    EXPECT_THAT(replaced(), ElementsAre("2", "3"));
}

}  // namespace
}  // namespace vorta
