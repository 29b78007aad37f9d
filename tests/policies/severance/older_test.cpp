/*
 * Runs the five older severance policies, SCE01 to SCE05, against a small company in a database
 * and compares the rows, logs and reports they leave with figures worked out by hand. A test
 * builds an `OlderCompany` for one policy, adjusts its variables, adds employees, salaries, pay
 * and earlier severance rows, and only then starts the run, because the run reads its input from
 * that database. Partial runs mostly go through `result()`, which hands back the stored row, and
 * annual ones through `annual()`. Tests that cover several policies or variants use a table of
 * cases and build a fresh company for each, so no case sees the rows of another.
 */
#include "support/company.h"
#include "support/scripted_screen.h"

namespace vorta {
namespace {

// `june` is the default date of a partial run, `last_year` the last annual consolidation that a
// new company starts with, and `year_end` the next annual one. In 30/360 days, `june` is 180 days
// after `last_year`.
const Date june = 2025y / 6 / 30, last_year = 2024y / 12 / 31, year_end = 2025y / 12 / 31;

using Variables = std::vector<sample::Variable>;

/// The concept "RUN" is dispatched, and "CESA" is the one that `PCE` names.
struct OlderCompany : Company {
    // The base class must have built the database before the body runs, and `settings` must be set
    // before `configure()` is called, since that writes to the concept it names.
    explicit OlderCompany(const std::string& policy, sql::Engine engine = sql::Engine::sqlite)
        : Company{engine}, settings{policy == "SCE01" ? "RUN" : "CESA"} {
        define("RUN", policy);
        add(Cpt{.concepto = "CESA", .factor = 8, .valor = 360});
        db.execute("UPDATE PCE SET CPTO_CES_PAR = 'CESA', DIVISOR = 360");
        db.execute("UPDATE VSY SET DIAS_CAMBIO_SAL = 90, DIAS_PROMEDIO = 364");
        db.execute("INSERT INTO REL (CODIGO, DESCRIPCION) VALUES ('L50', 'Ley 50'), ('ANT', 'Anterior')");
        // SCE02 refuses to start when CES holds no row at all, so this row of someone who is not
        // hired lets it run in tests that add no payments.
        add(Ces{.empleado = "GONE", .f_liq = last_year});
        // Tests choose the pay that enters an average by naming one of these groups in an
        // "Agrup_..." variable. "BOTH" overlaps the other two, so the resulting amount tells which
        // group was read.
        group("BASE", {"0001"});
        group("VARI", {"0011"});
        group("BOTH", {"0001", "0011"});
        // SCE05 averages only the variable pay, hence "VARI". SCE01 starts with no variables, so
        // its cases show the defaults unless they set something.
        if (policy == "SCE05")
            configure({{"Vlr_1", "360"}, {"Vlr_2", "365"}, {"Agrup_Cpt_BA", "VARI"}});
        else if (policy != "SCE01")
            configure({{"Vlr_1", "360"}, {"Tipo_Sal", "B"}, {"F_Top_Acm", std::to_string(june.number())}});
    }

    // Tests count on a later value replacing an earlier one of the same name: the "Vlr_1" of 360
    // set by the constructor becomes 100 in one case of SCE05.
    void configure(const Variables& variables) {
        for (const auto& [name, value] : variables) set(settings, name, value);
    }
    // Adds a row in state "3", which a later run must take into account but not overwrite. Call it
    // before the run, with `ces_pag` for severance drawn and `int_pag` for interest.
    void paid(const std::string& empleado, Date f_liq, const std::string& tipo, double ces_con, double ces_pag,
              double int_pag = 0) {
        add(Ces{.empleado = empleado,
                .f_liq = f_liq,
                .ces_con = ces_con,
                .ces_pag = ces_pag,
                .int_pag = int_pag,
                .estado = "3",
                .tipo = tipo});
    }
    // Without a row the test fails here with the run's log, and the empty `Ces` lets the caller's
    // comparisons go on instead of reading an empty optional. A fatal assertion is no option, as
    // it needs a function that returns void.
    Ces result(const std::string& empleado = "1", Date fecha = june) {
        consolidate("RUN", fecha);
        const std::optional<Ces> row = ces(empleado, fecha);
        EXPECT_TRUE(row) << log();
        return row.value_or(Ces{});
    }
    /// The numbers of the first line of the report, as the desktop would show it.
    std::vector<double> reported() {
        ScriptedScreen screen;
        ctx.screen = &screen;
        consolidate("RUN", june);
        // The screen is local to this function, so the context must let go of it before it is
        // destroyed.
        ctx.screen = nullptr;
        std::vector<double> numbers;
        for (const listing::Cell& cell : screen.reports.at(0).rows.at(0).cells)
            if (const double* number = std::get_if<double>(&cell)) numbers.push_back(*number);
        return numbers;
    }
    // True when the run did not fail. A refusal and a cancellation both give false, so callers
    // look at the log or the rows to tell them apart.
    bool annual(Date fecha) { return !run(fecha, {.concepto = "RUN", .anual = true}).failed(); }
    Date last_annual() { return sql::select_first<Pce>(db)->f_ult_cons; }

    // The concept whose variables `configure()` sets: the dispatched "RUN" for SCE01, and "CESA"
    // for the others.
    std::string settings;
};

void old_regime(Emp& emp) { emp.rel_laboral = "ANT"; }
// Halves what the employee earns: in the Sce01 day counts, 180 days at 2,400,000 give 600,000
// instead of 1,200,000.
void half_time(Emp& emp) {
    emp.jornada = "P";
    emp.hrs_contrato = 120;
}

const std::string all_five[] = {"SCE01", "SCE02", "SCE03", "SCE04", "SCE05"};

// An annual run stores its row as state "2", type "C", with nothing paid; a partial one stores
// "1P", as the SCE01 listing test shows. It runs on both engines because the policies must behave
// alike on each.
TEST(OlderSeverance, AnAnnualRunSettlesTheYearAndSparesPaidRows) {
    for (const sql::Engine engine : both_engines) {
        for (const std::string& policy : all_five) {
            SCOPED_TRACE(policy);
            OlderCompany c{policy, engine};
            c.hire("1", 2019y / 3 / 1, 2'400'000);
            c.hire("2", 2019y / 3 / 1, 2'400'000);
            // This row already stands on the date of the run, and 77 is an amount no calculation
            // would give, so it shows whether the row was replaced.
            c.paid("2", year_end, "C", 77, 77);

            ASSERT_TRUE(c.annual(year_end)) << c.log();
            const Ces row = c.ces("1", year_end).value();
            EXPECT_EQ(row.estado + row.tipo, "2C");
            // A bound that suits all five policies: a full year gives 2,400,000 in SCE01 to SCE04,
            // but 360 * 6,400 = 2,304,000 in SCE05.
            EXPECT_GT(row.ces_con, 2'300'000);
            EXPECT_EQ(row.ces_pag, 0);
            EXPECT_EQ(c.ces("2", year_end)->ces_con, 77);

            // SCE03 and SCE04 leave the date of the last annual consolidation alone, so the same
            // annual run can be repeated. The others move it to `year_end` and then refuse that
            // date.
            const bool moves = policy != "SCE03" && policy != "SCE04";
            EXPECT_EQ(c.last_annual(), moves ? year_end : last_year);
            EXPECT_EQ(c.annual(year_end), !moves);
            // A partial run on the date of the last annual one is refused; one that follows SCE03 or SCE04 spares it.
            EXPECT_EQ(c.run(year_end, {.concepto = "RUN"}).failed(), moves);
            // Compares every field after the two further runs: whether they were refused, repeated
            // the calculation or spared the row, the stored result must be the same.
            EXPECT_EQ(c.ces("1", year_end)->fields(), row.fields());
        }
    }
}

// The scripted screen asks the run to stop. Neither the employee's row nor the new consolidation
// date may remain, or a second attempt would find the year already closed.
TEST(OlderSeverance, ACancelledAnnualRunChangesNothing) {
    OlderCompany c{"SCE01"};
    c.hire("1", 2019y / 3 / 1, 2'400'000);
    ScriptedScreen screen;
    screen.stops = true;
    c.ctx.screen = &screen;
    EXPECT_FALSE(c.annual(year_end));
    EXPECT_EQ(c.last_annual(), last_year);
    EXPECT_FALSE(c.ces("1", year_end));
}

// The messages are compared letter by letter, with their odd accents and capitals, and they differ
// between policies: "Consolidacion" in SCE01 but "Consolidación" in SCE03. Correcting the spelling
// in one place breaks the match.
TEST(OlderSeverance, RefusesToStartWithoutItsParameters) {
    const struct {
        const char *policy, *damage, *message;
    } cases[] = {
        {"SCE01", "UPDATE PCE SET F_ULT_CONS = NULL", "Sin Fecha de Ultima Consolidacion"},
        {"SCE02", "DELETE FROM CES", "No hay Cesantias Consolidadas Disponibles"},
        {"SCE02", "DELETE FROM CVR", "Falta definir los dias del Año en Valor_1"},
        {"SCE03", "DELETE FROM VSY", "Faltan parAmetros generales del M_dulo"},
        {"SCE03", "UPDATE PCE SET F_ULT_CONS = NULL", "Sin Fecha de Ultima Consolidación"},
        {"SCE04", "UPDATE PCE SET CPTO_CES_PAR = 'X'", "No se encontró el Concepto de Cesantías"},
        {"SCE05", "DELETE FROM PCE", "PCE no existe  Revise\nSin Fecha de Ultima Consolidacion  Error de Informacion"},
    };
    for (const auto& [policy, damage, message] : cases) {
        OlderCompany c{policy};
        c.hire("1", 2019y / 3 / 1, 2'400'000);
        // The damage comes after the setup, since the constructor itself fills these tables. The
        // hired employee makes the last check meaningful: there was someone to consolidate, yet no
        // row was written.
        c.db.execute(damage);
        EXPECT_FALSE(c.annual(year_end)) << message;
        EXPECT_THAT(c.log(), HasSubstr(message));
        EXPECT_FALSE(c.ces("1", year_end));
    }
}

// Employee 5 has an unknown "X" as labour relation and is the one error. Employee 7 comes after
// and must still get a row, which proves that the run goes on.
TEST(OlderSeverance, SkipsWhoEarnsNoneAndGoesOnAfterBadData) {
    for (const std::string& policy : all_five) {
        OlderCompany c{policy};
        c.hire("1", 2019y / 3 / 1, 2'400'000, [](Emp& emp) { emp.rel_laboral = "INT"; });
        // The retirement and leaving dates of employees 2 and 3 lie after the run of June, and
        // employee 4 is hired the day after it.
        c.hire("2", 2019y / 3 / 1, 2'400'000, [](Emp& emp) { emp.f_jubilado = 2025y / 9 / 1; });
        c.hire("3", 2019y / 3 / 1, 2'400'000, [](Emp& emp) { emp.f_retiro = 2025y / 9 / 1; });
        c.hire("4", 2025y / 7 / 1, 2'400'000);
        c.hire("5", 2019y / 3 / 1, 2'400'000, [](Emp& emp) { emp.rel_laboral = "X"; });
        c.hire("6", 2019y / 3 / 1, 2'400'000, [](Emp& emp) { emp.rel_sindical = "U"; });
        c.hire("7", 2019y / 3 / 1, 2'400'000);
        const Tally tally = c.consolidate("RUN", june);
        // Employee 7 takes one of these rows, so among 1, 2, 3, 4 and 6 at most one more is
        // consolidated, and under SCE02 to SCE04 none.
        EXPECT_EQ(tally.rows, policy == "SCE01" || policy == "SCE05" ? 2 : 1) << policy;
        EXPECT_EQ(tally.employees_in_error, 1);
        EXPECT_TRUE(c.ces("7", june));
        EXPECT_THAT(c.log(), HasSubstr("Empleado sin Relacion Laboral Definida 5 Perez 5"));
    }
}

TEST(OlderSeverance, InterestRunsOnlyOnTheDaysThatEarnSeverance) {
    // 2,400,000 a month, Ley 50 unless told: SCE01 to SCE04 accrue 6,666.67 a day, SCE05 6,400 (8 % of 80,000). The
    // interest is 1 % a month of the severance owed; days are 30/360 unless "TipCld" is "J".
    struct Given {
        Date hired, fch_l50{}, last_annual = last_year;
        void (*adjust)(Emp&) = nullptr;
        Variables variables{};
        Date drawn_on{};  ///< A paid withdrawal of 200,000.
    };
    const Given in_march{2025y / 3 / 1}, ley50_in_april{2025y / 2 / 1, 2025y / 4 / 1},
        drew_in_may{.hired = 2025y / 3 / 1, .drawn_on = 2025y / 5 / 31},
        no_annual_last_year{.hired = 2024y / 7 / 1, .last_annual = 2023y / 12 / 31}, since_2019{2019y / 3 / 1},
        old_since_2019{.hired = 2019y / 3 / 1, .adjust = old_regime},
        real_days_ley50_in_april{
            .hired = 2019y / 3 / 1, .fch_l50 = 2025y / 4 / 1, .variables = {{"IntUltFec", "S"}, {"TipCld", "J"}}},
        real_days_old_with_ley50_date{.hired = 2025y / 1 / 15,
                                      .fch_l50 = 2025y / 4 / 1,
                                      .adjust = old_regime,
                                      .variables = {{"IntUltFec", "S"}, {"TipCld", "J"}}},
        last_paid_row_in_2023{.hired = 2019y / 3 / 1, .variables = {{"IntUltFec", "S"}}, .drawn_on = 2023y / 6 / 30};
    // For `in_march`, 1 March to 30 June is 120 days: 120 * 6,666.67 = 800,000, and four months at
    // 1 % give 32,000. In SCE05 the withdrawal of May leaves 768,000 - 200,000 = 568,000, with
    // interest from 1 June only: 568,000 * 30 / 3,000 = 5,680.
    const struct {
        std::string policy;
        const Given& given;
        double days, interest_days, severance, interest;
    } cases[] = {
        {"SCE01", in_march, 120, 120, 800'000, 32'000},
        {"SCE02", in_march, 120, 120, 800'000, 32'000},
        {"SCE03", in_march, 120, 120, 800'000, 32'000},
        {"SCE04", in_march, 120, 120, 800'000, 32'000},
        {"SCE05", in_march, 120, 120, 768'000, 30'720},
        {"SCE01", ley50_in_april, 90, 90, 600'000, 18'000},
        {"SCE02", ley50_in_april, 90, 90, 600'000, 18'000},
        {"SCE03", ley50_in_april, 90, 90, 600'000, 18'000},
        {"SCE04", ley50_in_april, 90, 90, 600'000, 18'000},
        {"SCE05", ley50_in_april, 90, 90, 576'000, 17'280},
        // A payment moves the start of the interest in SCE05 only, and never before the hire.
        {"SCE01", drew_in_may, 120, 120, 600'000, 24'000},
        {"SCE02", drew_in_may, 120, 120, 600'000, 24'000},
        {"SCE03", drew_in_may, 120, 120, 600'000, 24'000},
        {"SCE04", drew_in_may, 120, 120, 600'000, 24'000},
        {"SCE05", drew_in_may, 120, 30, 568'000, 5'680},
        {"SCE01", no_annual_last_year, 360, 360, 2'400'000, 288'000},
        {"SCE02", no_annual_last_year, 360, 360, 2'400'000, 288'000},
        {"SCE03", no_annual_last_year, 360, 360, 2'400'000, 288'000},
        {"SCE04", no_annual_last_year, 360, 360, 2'400'000, 288'000},
        {"SCE05", no_annual_last_year, 360, 360, 2'304'000, 276'480},
        {"SCE01", since_2019, 180, 180, 1'200'000, 72'000},
        {"SCE02", since_2019, 180, 180, 1'200'000, 72'000},
        {"SCE03", since_2019, 180, 180, 1'200'000, 72'000},
        {"SCE04", since_2019, 180, 180, 1'200'000, 72'000},
        {"SCE05", since_2019, 180, 180, 1'152'000, 69'120},
        // The old regime earns since the hire, and its interest starts on the last annual consolidation itself.
        {"SCE05", old_since_2019, 2'280, 180, 14'592'000, 875'520},
        // Under "IntUltFec", without a paid row, not before the day of entry to Ley 50.
        {"SCE05", real_days_ley50_in_april, 91, 91, 582'400, 17'666},
        {"SCE05", real_days_old_with_ley50_date, 167, 91, 1'068'800, 32'420},
        // Nor from the day after a paid row of a year that no longer earns severance.
        {"SCE05", last_paid_row_in_2023, 180, 180, 1'152'000, 69'120},
    };
    // `k` must stay a reference into the table: `&k - cases` gives the index of the case in a
    // failure message, and a copy would have another address.
    for (const auto& k : cases) {
        const Given& g = k.given;
        OlderCompany c{k.policy};
        if (k.policy != "SCE01" && k.policy != "SCE05") c.configure({{"Pm1Ps3", "P"}});
        c.configure(g.variables);
        // The date is set before the run because the count of days starts from it: with
        // 2023-12-31, an employee hired in July 2024 earns 360 days by June 2025.
        c.db.execute({"UPDATE PCE SET F_ULT_CONS = ?", g.last_annual});
        c.hire("1", g.hired, 2'400'000, [&](Emp& emp) {
            emp.fch_l50 = g.fch_l50;
            if (g.adjust) g.adjust(emp);
        });
        if (g.drawn_on) c.paid("1", g.drawn_on, "P", 0, 200'000);
        const Ces row = c.result();
        EXPECT_EQ(row.dias, k.days) << "case " << &k - cases;
        EXPECT_EQ(row.ces_con, k.severance) << "case " << &k - cases;
        EXPECT_EQ(row.int_con, k.interest) << "case " << &k - cases;
        // The row is not asked for its days of interest, so they are checked through the amount.
        // The divisor 3,000 is 1 % for 30 days, and the tolerance allows for rounding: 582,400 *
        // 91 / 3,000 = 17,666.13 is stored as 17,666.
        EXPECT_NEAR(row.int_con, row.ces_con * k.interest_days / 3'000, 0.5) << "case " << &k - cases;
    }
}

TEST(Sce01, ChoosesTheSalaryByItsSwitches) {
    // A day's basic salary is 80,000. The year paid 36,000,000 (100,000 a day), 28,800,000 of it for 2,400 hours.
    const Variables by_hours = {{"Pm2Ps2", "H"}, {"Agrup_Cpt_BA", "BOTH"}, {"Agrup_Cpt_BH", "BASE"}};
    // Hourly averages turn into days of eight hours: 36,000,000 / 2,400 * 8 = 120,000 for "BOTH"
    // and 28,800,000 / 2,400 * 8 = 96,000 for "BASE". The "Vlr_1" of 150,000 joins the monthly
    // salary: 2,550,000 / 30 = 85,000. "Por_Exceso" 110 takes 110 % of 80,000, which is 88,000.
    const struct {
        Variables variables;
        bool hourly, raised;
        double daily;
    } cases[] = {
        {{}, false, false, 80'000},
        {{}, false, true, 100'000},
        {{{"Agrup_CPT_AH", "VARI"}}, false, false, 100'000},
        {{}, true, true, 120'000},
        {{{"N_Var_Sys", "1"}, {"Vlr_1", "150000"}}, false, false, 85'000},
        {{{"Pm2Ps3", "R"}, {"Tipo_Sal", "M"}}, false, false, 100'000},
        {{{"Pm2Ps3", "R"}, {"Tipo_Sal", "B"}, {"Por_Exceso", "110"}}, false, false, 88'000},
        {{{"Pm2Ps3", "R"}, {"Tipo_Sal", "U"}}, false, false, 180'000},
        {{{"Pm2Ps3", "R"}, {"Tipo_Sal", "U"}}, true, true, 96'000 + 120'000},
        {{{"Pm2Ps3", "R"}, {"Tipo_Sal", "U"}, {"Agrup_Cpt_BH", "BASE"}}, false, true, 100'000},
    };
    for (const auto& k : cases) {
        OlderCompany c{"SCE01"};
        c.set_system("VRBSYS:1", "2847000");
        c.configure({{"BaseCST", "BOTH"}});
        c.configure(k.variables);
        if (k.hourly) c.configure(by_hours);
        c.hire("1", 2019y / 3 / 1, 2'400'000);
        // The new salary equals the old one, so the basic pay stays at 80,000 a day. The change on
        // record is enough to make SCE01 use the average, 100,000, when no variable says
        // otherwise.
        if (k.raised) c.add(Hsl{"1", 2, 2025y / 5 / 1, 2'400'000});
        // September lies in the twelve months up to June but not in the calendar year, so an
        // average over 2025 alone would miss most of the pay.
        c.pay("1", "0001", 2024y / 9 / 1, 28'800'000, 2'400);
        c.pay("1", "0011", 2025y / 6 / 1, 7'200'000);
        const Ces row = c.result();
        EXPECT_EQ(row.sal_pro_ces, k.daily * 30);
        // 180 days of the year's 360 earn half a month, 15 days of salary. Interest on that for
        // 180 days is 15 * 180 / 3,000 = 0.9 of a day's salary.
        EXPECT_EQ(row.ces_con, k.daily * 15);
        EXPECT_EQ(row.int_con, k.daily * 90 / 100);
    }
}

// The last day of February completes a month of 30, hence 60 days. The run of March 2026 is 450
// days after the last annual one but yields 360, while the old regime goes back to the hire and
// reaches 900.
TEST(Sce01, CountsDaysByRegimeAndCalendar) {
    const struct {
        Date hired, fecha;
        void (*adjust)(Emp&);
        Variables variables;
        double days, severance;
    } cases[] = {
        {2019y / 3 / 1, 2025y / 2 / 28, nullptr, {}, 60, 400'000},
        {2019y / 3 / 1, june, nullptr, {{"Pm2Ps1", "J"}}, 181, 1'206'666.67},
        {2019y / 3 / 1, 2026y / 3 / 31, nullptr, {}, 360, 2'400'000},
        {2023y / 1 / 1, june, old_regime, {}, 900, 6'000'000},
        {2019y / 3 / 1, june, half_time, {}, 180, 600'000},
        {2019y / 3 / 1, june, [](Emp& emp) { emp.fch_l50 = 2025y / 4 / 1; }, {}, 90, 600'000},
        // The six days of last November are deducted too.
        {2019y / 3 / 1, june, nullptr, {{"Pm2Ps4", "A"}}, 171, 1'140'000},
    };
    for (const auto& k : cases) {
        OlderCompany c{"SCE01"};
        c.configure(k.variables);
        c.hire("1", k.hired, 2'400'000, k.adjust);
        // Only the case with "Pm2Ps4" deducts these absences: 180 - 6 - 3.5 = 170.5, which counts
        // as 171 days, and 171 * 6,666.67 = 1,140,000. The other cases show that they are ignored
        // by default.
        c.absent("1", 2024y / 11 / 4, 6);
        c.absent("1", 2025y / 3 / 3, 3.5);
        const Ces row = c.result("1", k.fecha);
        EXPECT_EQ(row.dias, k.days);
        EXPECT_EQ(row.ces_con, k.severance);
    }
}

// 900 days earn 6,000,000. The two payments of type "P" sum to 1,500,000 and leave 4,500,000,
// while last year's "C" row is listed but not deducted.
TEST(Sce01, NetsPaymentsAndListsThemWithCommas) {
    OlderCompany c{"SCE01"};
    c.hire("1", 2023y / 1 / 1, 2'400'000, old_regime);
    // A salary of zero and no pay: the employee is only logged, and the listing below must hold a
    // single line.
    c.hire("2", 2023y / 1 / 1, 0);
    c.paid("1", 2024y / 5 / 10, "P", 0, 1'000'000, 40'000);
    c.paid("1", last_year, "C", 3'800'000, 0, 456'000);
    c.paid("1", 2025y / 3 / 31, "P", 0, 500'000, 15'000);
    const Ces row = c.result();
    EXPECT_EQ(row.estado + row.tipo, "1P");
    EXPECT_EQ(row.ces_pag, 4'500'000);
    EXPECT_EQ(row.ces_pag_ant, 1'500'000);
    // Interest on the net severance: 4,500,000 * 180 / 3,000. The 40,000 and 15,000 already paid
    // appear in the listing as 55,000, beside a total of 325,000.
    EXPECT_EQ(row.int_pag, 270'000);
    EXPECT_THAT(c.lines("Scesaana.txt.syt"),
                testing::ElementsAre("1,Perez 1 Luz,000000003800000,000000006000000,000000002200000,000000001500000,"
                                     "000000004500000,000000001200000,000000000325000,000000000055000,000000000270000,"
                                     "000000000900.00,000000000000.00,000000002400000,000000000500000,30.06.2025,"
                                     "01.01.2023,,31.03.2025,"));
    EXPECT_THAT(c.log(), HasSubstr("Empleado sin Acumulado no salario 2 Perez 2"));
}

// At half time, 20 hours are five days of four hours. SCE02 takes them from 91 real days (86),
// SCE04 from 90 commercial ones (85), and SCE03 deducts nothing. All three earn 2,500 a day, and
// their interest covers 90 days: 215,000 * 90 / 3,000 = 6,450.
TEST(Sce02To04, DifferInCalendarAbsencesAndPartTime) {
    // Half time, hired on 1 April (91 real days, 90 commercial), and 20 hours absent.
    const struct {
        const char* policy;
        double days, salary, severance, interest;
    } cases[] = {
        {"SCE02", 86, 1'800'000, 215'000, 6'450},
        {"SCE03", 90, 1'800'000, 225'000, 6'750},
        {"SCE04", 85, 900'000, 212'500, 6'375},
    };
    for (const auto& k : cases) {
        OlderCompany c{k.policy};
        c.configure({{"Pm1Ps3", "C"}});
        c.hire("1", 2025y / 4 / 1, 3'600'000, half_time);
        c.absent("1", 2025y / 5 / 5, 2.5);
        const Ces row = c.result();
        EXPECT_EQ(row.dias, k.days) << k.policy;
        EXPECT_EQ(row.sal_pro_ces, k.salary);
        EXPECT_EQ(row.sal_bas, 60'000);
        EXPECT_EQ(row.ces_con, k.severance);
        EXPECT_EQ(row.int_con, k.interest);
    }
}

// The averages are 8,000,000 / 1,000 * 8 = 64,000 and 9,000,000 / 1,000 * 8 = 72,000. The raise of
// 1 May is within the 90 days of "Dias_Chg_Sal", so `previous` goes back to 2,100,000 / 30 =
// 70,000. SCE02 obeys "Pm1Ps4" with an empty "Agrup_Cpt_BA", but SCE03 needs the name with "cpn:"
// to give the same 80,000.
TEST(Sce02To04, AverageByHours) {
    // A day is 80,000 since May and was 70,000. By the hours, "BASE" paid 64,000 a day and "BOTH" 72,000.
    const sample::Variable p{"Pm1Ps3", "P"}, m{"Tipo_Sal", "M"}, recent{"Dias_Chg_Sal", "90"}, previous{"Pm1Ps2", "C"};
    const struct {
        const char* policy;
        Variables variables;
        const char* membership;
        double daily;
    } cases[] = {
        {"SCE02", {}, "SI", 64'000},
        {"SCE02", {}, "NO", 72'000},
        {"SCE04", {}, "NO", 64'000},
        {"SCE02", {m}, "SI", 80'000},
        {"SCE03", {m, recent, previous}, "SI", 70'000},
        {"SCE02", {p, m}, "NO", 80'000},
        {"SCE02", {p, m, recent}, "NO", 64'000},
        {"SCE02", {p, {"Pm1Ps4", "E"}}, "NO", 64'000},
        {"SCE02", {p, {"Pm1Ps4", "E"}, {"Agrup_Cpt_BA", ""}}, "NO", 80'000},
        {"SCE03", {p, {"Pm1Ps4", "E"}, {"Agrup_Cpt_BA", ""}}, "NO", 64'000},
        {"SCE03", {p, {"cpn:Pm1Ps4", "E"}, {"Agrup_Cpt_BA", ""}}, "NO", 80'000},
        {"SCE02", {{"Por_Exceso", "1000"}}, "SI", 64'000 + 8'000},
        {"SCE02", {m, {"N_Var_Sys", "1"}, {"Vlr_2", "150000"}}, "SI", 85'000},
    };
    for (const auto& k : cases) {
        OlderCompany c{k.policy};
        c.set_system("VRBSYS:1", "2847000");
        // The concept now has a group and the value "SI", which the case's `membership` matches or
        // not. That match changes which average SCE02 takes: 64,000 with "SI" and 72,000 with
        // "NO".
        c.db.execute("UPDATE CPT SET GRUPO = 'G', VALOR_GRUPO = 'SI' WHERE CONCEPTO = 'CESA'");
        c.configure({{"Tipo_Sal", ""}, {"Agrup_Cpt_AH", "BASE"}, {"Agrup_Cpt_AC", "BASE"}, {"Agrup_Cpt_BA", "BOTH"}});
        // These come after the common settings so that a case can replace them, as `m` does with
        // the empty "Tipo_Sal".
        c.configure(k.variables);
        c.add(Cvr{"CESA", "Rel_Sindical", "U", "RS", "U"});
        c.hire("1", 2019y / 3 / 1, 2'100'000, [](Emp& emp) { emp.rel_sindical = "U"; });
        c.add(Hsl{"1", 2, 2025y / 5 / 1, 2'400'000});
        // A raise that starts after the run. If it were read, a day would be worth 300,000, which
        // no case expects.
        c.add(Hsl{"1", 3, 2025y / 8 / 1, 9'000'000});
        c.add(Ogr{"1", "G", k.membership});
        c.pay("1", "0001", 2025y / 2 / 1, 8'000'000, 1'000);
        c.pay("1", "0011", 2025y / 2 / 1, 1'000'000);
        EXPECT_EQ(c.result().sal_pro_ces, k.daily * 30) << "case " << &k - cases;
    }
}

// In SCE03 the total paid is 2,000,000 of last year plus 500,000 of this one, and this year's
// 1,200,000 less 500,000 leaves 700,000. SCE02 prints fewer figures and shows last year's amount
// as -2,000,000.
TEST(Sce02To04, ShowLastYearsLey50SeveranceAsPaidToTheFund) {
    const auto report = [](const char* policy) {
        OlderCompany c{policy};
        c.configure({{"Pm1Ps3", "P"}});
        c.hire("1", 2019y / 3 / 1, 2'400'000);
        c.paid("1", last_year, "C", 2'000'000, 2'000'000);
        c.paid("1", 2025y / 3 / 31, "P", 0, 500'000, 15'000);
        return c.reported();
    };
    EXPECT_THAT(report("SCE03"), testing::ElementsAre(2'000'000, 1'200'000, 1'200'000, 500'000, 700'000, 1'200'000,
                                                      2'500'000, 36'000, 15'000, 21'000, 180, 0, 2'400'000));
    EXPECT_THAT(report("SCE02"),
                testing::ElementsAre(2'000'000, 1'200'000, 1'200'000, -2'000'000, 700'000, 500'000, 180, 0, 2'400'000));
}

// The 80 hours absent are ten days, so the first case divides by 360 - 10 and earns 180 - 10 days:
// 170 * 8 % of 87,200 = 1,185,920. With "Pmc:RestaAus" at "n" the divisor is 360 again, while
// "Vlr_1" holds the days to 100. Someone hired in April is averaged over 90 days: 2,520,000 / 90 =
// 28,000.
TEST(Sce05, AddsTheAverageOfVariablePayToADaysSalary) {
    const struct {
        Date hired;
        Variables variables;
        double daily, days, severance, interest;
        Date fch_l50{}, f_ini_int = 2025y / 1 / 1;
    } cases[] = {
        {2019y / 3 / 1, {}, 80'000 + 7'200, 170, 1'185'920, 71'155},  // 2,520,000 / 350
        {2019y / 3 / 1, {{"Pmc:RestaAus", "n"}, {"Vlr_1", "100"}}, 80'000 + 7'000, 100, 696'000, 41'760},
        {2025y / 4 / 1, {}, 80'000 + 28'000, 80, 691'200, 20'736, {}, 2025y / 4 / 1},  // Three months of interest.
        {2019y / 3 / 1, {{"Pmc:UltPerCer", "S"}, {"CldInt", "J"}}, 80'000, 180, 1'152'000, 69'504},
        {2019y / 3 / 1, {{"IntUltFec", "S"}}, 87'200, 170, 1'185'920, 71'155},
        // Without a paid row the interest starts as usual, not on the day of entry to Ley 50 years ago.
        {2019y / 3 / 1, {{"IntUltFec", "S"}}, 87'200, 170, 1'185'920, 71'155, 2019y / 3 / 1},
    };
    for (const auto& k : cases) {
        OlderCompany c{"SCE05"};
        c.group("AUSE", {"0050"});
        c.configure({{"Agrup_Cpt_BH", "AUSE"}, {"Debug", "1"}, {"DebugAll", "1"}});
        c.configure(k.variables);
        // May carries "2" and June a blank. With "Pmc:UltPerCer" the pay and the absence of June
        // both drop out, which leaves 80,000 a day and 180 days. "CldInt" then counts 181 real
        // days of interest: 1,152,000 * 181 / 3,000 = 69,504.
        c.add(Cpr{"M", "01", "2025", "05", "01", "", "2", 2025y / 5 / 1, 2025y / 5 / 31});
        c.add(Cpr{"M", "01", "2025", "06", "01", "", "", 2025y / 6 / 1, june});
        c.hire("1", k.hired, 2'400'000, [&](Emp& emp) { emp.fch_l50 = k.fch_l50; });
        c.pay("1", "0011", 2025y / 6 / 1, 2'520'000);
        c.pay("1", "0050", 2025y / 6 / 1, 0, 80);
        const Ces row = c.result();
        EXPECT_EQ(row.sal_pro_ces, k.daily);
        EXPECT_EQ(row.dias, k.days);
        EXPECT_EQ(row.ces_con, k.severance);
        EXPECT_EQ(row.int_con, k.interest);
        EXPECT_EQ(row.f_ini_int, k.f_ini_int);
    }
}

// A raise is recent when it is within "Dias_Minimos" of the run. The weighted day is (301 * 60,000
// + 60 * 90,000) / 361 = 64,986, or 65,014 over 365 real days; for a hire in January it is
// 12,600,000 / 180 = 70,000. A raise dated after the run has no weight.
TEST(Sce05, WeighsARecentRaiseOverTheLastYear) {
    const struct {
        Date hired, raised;
        const char* calendar;
        double daily;
    } cases[] = {
        {2019y / 3 / 1, 2025y / 3 / 1, "C", 90'000},   // Not recent.
        {2019y / 3 / 1, 2025y / 5 / 1, "C", 64'986},   // 301 days at 60,000 and 60 at 90,000.
        {2019y / 3 / 1, 2025y / 5 / 1, "J", 65'014},   // 304 and 61.
        {2025y / 1 / 1, 2025y / 5 / 1, "C", 70'000},   // 120 and 60.
        {2025y / 3 / 30, 2025y / 8 / 1, "C", 60'000},  // The hire is the only change so far.
    };
    for (const auto& k : cases) {
        OlderCompany c{"SCE05"};
        c.configure({{"Dias_Minimos", "90"}, {"TipCld", k.calendar}});
        c.hire("1", k.hired, 1'800'000);
        c.add(Hsl{"1", 2, k.raised, 2'700'000});
        EXPECT_EQ(c.result().sal_pro_ces, k.daily);
    }
}

TEST(OlderSeverance, TwoSalariesOfOneDayThatAWalkOfTheHistoryReadsRefuseTheEmployeeAndTwoAlikeAreOne) {
    // Of a day that only the walk reads: the salary before a recent raise (SCE03), or a raise of the last year that
    // a later one follows (SCE05). The salary in force is of a day of its own.
    const sample::Variable m{"Tipo_Sal", "M"}, recent{"Dias_Chg_Sal", "90"}, previous{"Pm1Ps2", "C"};
    const struct {
        const char* policy;
        Variables variables;
        std::vector<Hsl> history;  // Beside the hire on 1 March 2019 at 2,100,000.
        Hsl second;                // Of a day of the history, at another salary.
        // The order of the two salaries in the message is part of the check, and it differs: the
        // lower sequence number comes first for SCE03 and the higher one for SCE05.
        const char* named;
        double salary;  // With `second` at its day's salary: a month's for SCE03, a day's for SCE05.
    } cases[] = {
        {"SCE03",
         {m, recent, previous, {"Agrup_Cpt_AH", "BASE"}},
         {{"1", 2, 2025y / 5 / 1, 2'400'000}},
         {"1", 3, 2019y / 3 / 1, 2'000'000},
         "Dos salarios del mismo dia en HSL:SALARIO '2100000' y '2000000' del 2019-03-01",
         2'100'000},  // The salary before the raise.
        // 301 days at 70,000, 30 at 90,000 and 30 at 100,000: 26,770,000 over 361.
        {"SCE05",
         {{"Dias_Minimos", "90"}},
         {{"1", 2, 2025y / 5 / 1, 2'700'000}, {"1", 4, 2025y / 6 / 1, 3'000'000}},
         {"1", 3, 2025y / 5 / 1, 2'800'000},
         "Dos salarios del mismo dia en HSL:SALARIO '2800000' y '2700000' del 2025-05-01",
         74'155},
    };
    for (const auto& k : cases) {
        for (const bool alike : {false, true}) {
            SCOPED_TRACE(std::string{k.policy} + (alike ? " alike" : ""));
            OlderCompany c{k.policy};
            c.configure(k.variables);
            // Employee 2 has the same hire and pay but no further salaries, and must be
            // consolidated in both variants, so the refusal stays with employee 1.
            for (const char* empleado : {"1", "2"}) {
                c.hire(empleado, 2019y / 3 / 1, 2'100'000);
                c.pay(empleado, "0001", 2025y / 2 / 1, 8'000'000, 1'000);  // The hours that the average divides by.
            }
            for (const Hsl& row : k.history) c.add(row);
            Hsl second = k.second;
            // Gives the second salary the amount of its own day, so that the two rows agree. The
            // hire's salary is not in `history`, which is why the day of the hire is handled
            // apart.
            if (alike)
                for (const Hsl& row : k.history)
                    if (row.f_aumento == second.f_aumento) second.salario = row.salario;
            if (alike && second.f_aumento == 2019y / 3 / 1) second.salario = 2'100'000;
            c.add(second);
            const Tally tally = c.consolidate("RUN", june);
            EXPECT_TRUE(c.ces("2", june));
            if (alike) {
                EXPECT_EQ(tally.employees_in_error, 0);
                EXPECT_EQ(c.ces("1", june).value_or(Ces{}).sal_pro_ces, k.salary);
            } else {
                EXPECT_EQ(tally.employees_in_error, 1);
                EXPECT_FALSE(c.ces("1", june));
                EXPECT_THAT(c.log(), HasSubstr(k.named));
            }
        }
    }
}

// 1,152,000 earned less 1,200,000 drawn leaves -48,000. The negative balance is stored as it is,
// but its interest is held at zero instead of turning negative.
TEST(Sce05, AnOverdrawnEmployeeOwesNoInterestAndEveryFieldHasItsTitle) {
    OlderCompany c{"SCE05"};
    c.configure({{"IntUltFec", "S"}});
    c.hire("1", 2019y / 3 / 1, 2'400'000);
    c.paid("1", 2025y / 3 / 31, "P", 0, 1'200'000, 36'000);
    const Ces row = c.result();
    EXPECT_EQ(row.ces_con, 1'152'000 - 1'200'000);
    EXPECT_EQ(row.int_con, 0);
    EXPECT_EQ(row.ces_pag_ano, 1'200'000);
    // With "IntUltFec" the interest starts on the day after the last payment, here 31 March.
    EXPECT_EQ(row.f_ini_int, Date{2025y / 4 / 1});

    const std::vector<std::string> lines = c.lines("Sce05ana.txt");
    // Must be fatal, since the checks below index both lines: the titles and one employee.
    ASSERT_EQ(lines.size(), 2);
    // A field added to the line without its title, or the reverse, would shift the columns, so the
    // two counts must agree.
    EXPECT_EQ(split(lines[0], '|').size(), split(lines[1], '|').size());
    EXPECT_THAT(lines[1], testing::StartsWith("M01|1|Perez 1 Luz|L50|Ley 50|000000000000000|000000001152000|"));
    EXPECT_THAT(lines[1], testing::EndsWith("|000000080000.00|30.06.2025|01.01.2025|||2025|06||"));
}

}  // namespace
}  // namespace vorta
