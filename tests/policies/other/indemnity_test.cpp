/*
 * Tests the indemnity policy from its settings to the consolidated row. Dismissal prepares the
 * tables and default variables, and each test overrides some of them, hires employees, runs at and
 * then reads the rows, the tally or the logs. Most amounts rest on a salary of 3,000,000, which is
 * 100,000 a day, and on 3.5 years of service.
 */
#include "benefit.h"

namespace vorta {
namespace {

// By default the "IL" table applies: 30 days for the first year and 20 for each later one, with
// part years in proportion. Entries in more replace these defaults.
struct Dismissal : Benefit {
    explicit Dismissal(const Variables& more = {})
        : Benefit{"SINDM", {{"Pmc:TipCld", "C"}, {"Pmc:Tabla", "IL"}}, more} {
        sql::insert<Tag>(db, {{"IL", 0, 1, "", 30},
                              {"IL", 1, 99, "", 20},
                              {"IA", 0, 1, "", 20},
                              {"IA", 1, 99, "", 15},
                              {"AN", 3, 3, "", 60},
                              {"AN", 4, 4, "", 100},
                              {"UN", 3, 3, "", 60},
                              {"AD", 0, 9999, "", 4}});
        add(Tim{"TI", 0, 9999, 45, 10});
    }
};

// By months of 30 days this is 1260 days before 30 June 2025, or exactly 3.5 years of 360.
const Date three_and_a_half_years_ago = 2021y / 12 / 30;

TEST(Indemnity, ReadsTheTableThatApplies) {
    const std::string that_day = day_number(three_and_a_half_years_ago);
    const struct {
        // The plain case gives 30 + 2.5 * 20 = 80 days, and the 1.5 factor makes it 120. With "CH"
        // the row's 20 days are paid once, not per year. Under "E" the 3.5 years fall halfway
        // between 60 and 100, giving 80, while "UN" has no row above 3 and stays at 60. "AD" with
        // "A" takes off 4 days for each of the 1.5 years short of 5. An unknown table yields a row
        // of 0, not an error.
        Variables variables;
        double days;
    } cases[] = {
        {{}, 30 + 2.5 * 20},
        {{{"Pmc:Por_Exceso", "1.5"}}, 120},
        {{{"Pmc:Nslmin", "2"}, {"Pmc:OtrTbl", "IA"}, {"Pmc:Por_Exceso", "1.5"}}, 20 + 2.5 * 15},
        {{{"Pmc:TipoTabla", "CH"}}, 20},
        {{{"Pmc:TipoTabla", "CH"}, {"Pmc:Fecha_Corte", that_day}, {"Pmc:OtrTbl3", "IA"}}, 57.5},
        {{{"Pmc:Fecha_Corte", that_day}, {"Pmc:Fecha_Corte2", that_day}, {"Pmc:Nslmin", "2"}, {"Pmc:OtrTbl4", "IA"}},
         57.5},
        {{{"Pmc:MnjAntg", "S"}, {"Pmc:NroAnos", "3"}, {"Pmc:Nslmin", "2"}, {"Pmc:OtrTbl5", "IA"}}, 57.5},
        {{{"Pmc:TipoTabla", "I"}, {"Pmc:Tabla", "TI"}}, 45 + 2.5 * 10},
        {{{"Pmc:TpIndemn", "E"}, {"Pmc:Tabla", "AN"}}, 80},
        {{{"Pmc:TpIndemn", "E"}, {"Pmc:Tabla", "UN"}}, 60},
        {{{"Pmc:Tbl_Adic", "AD"}, {"Pmc:Tbl_Cond", "S"}}, 84},
        {{{"Pmc:Tbl_Adic", "AD"}, {"Pmc:Tbl_Cond", "A"}, {"Pmc:AnoTopAdc", "5"}}, 80 - 1.5 * 4},
        {{{"Pmc:Tbl_Adic", "AD"}, {"Pmc:Tbl_Cond", "P"}}, 80 - 10 * 4},
        {{{"Pmc:TipAu", "S"}, {"Pmc:APlicaAu", "T"}}, 79},
        {{{"Pmc:Tabla", "ZZ"}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(describe(c.variables));
        Dismissal company{c.variables};
        company.hire("1", three_and_a_half_years_ago, 3'000'000);
        // These 18 days count only where the absence variables are set: 18 / 360 of a year at 20
        // days takes 1 day off the 80, giving 79. The row's dias_t_t stays at 1260 even then.
        company.absent("1", 2025y / 3 / 1, 18);
        EXPECT_EQ(company.at().employees_in_error, 0);
        const Ecs row = company.row().value();
        EXPECT_EQ(row.prdsldact, c.days);
        EXPECT_EQ(row.vlrsldact, c.days * 100'000);
        EXPECT_EQ(row.vlrapract, row.vlrsldact);
        EXPECT_EQ(row.dias_t_t, 1260);
    }
}

TEST(Indemnity, UnderSustlabICountsFromTheAlternativeStartUnlessItIsNone) {
    Dismissal company{{{"Pmc:Sustlab", "I"}}};
    company.hire("1", three_and_a_half_years_ago, 3'000'000, [](Emp& emp) { emp.f_ingreso = 2023y / 6 / 30; });
    // The suite's "none" of 1900: from the hire date, not 125 years.
    company.hire("2", three_and_a_half_years_ago, 3'000'000, [](Emp& emp) { emp.f_ingreso = 1900y / 1 / 1; });
    EXPECT_EQ(company.at().employees_in_error, 0);
    // From 30 June 2023 there are two years: 30 for the first and 20 for the second.
    EXPECT_EQ(company.row("1").value().prdsldact, 30 + 1 * 20);
    EXPECT_EQ(company.row("2").value().prdsldact, 30 + 2.5 * 20);
}

TEST(Indemnity, AServiceThatNoRowCoversIsToldOnlyToTheTrace) {
    for (const char* debug : {"0", "1"}) {
        SCOPED_TRACE(debug);
        // The table starts at a year of service: the second employee has half of one.
        Dismissal company{{{"Pmc:Tabla", "SA"}, {"Pmc:Debug", debug}}};
        company.add(Tag{"SA", 1, 99, "", 20});
        company.hire("1", three_and_a_half_years_ago, 3'000'000);
        company.hire("2", 2024y / 12 / 30, 3'000'000);
        const Tally tally = company.at();
        EXPECT_EQ(tally.employees_in_error, 0);
        // The uncovered employee still gets a row, with a value of 0, so neither the tally nor the
        // row count reveals the gap.
        EXPECT_EQ(tally.rows, 2);
        EXPECT_EQ(company.row("2").value().vlrsldact, 0);
        EXPECT_EQ(company.log().find("No Liquidado por No encontrado en Tabla") != std::string::npos, debug[0] == '1');
    }
}

TEST(Indemnity, AFixedTermPaysTheDaysToItsExpiry) {
    const Date february = 2025y / 2 / 28;
    Dismissal company{{{"Pmc:CrtFijo", "S"}, {"Pmc:Dias_Pag", "4500"}}};
    company.hire("1", 2024y / 1 / 1, 3'000'000, [](Emp& emp) { emp.f_vcmt_contr = 2025y / 3 / 30; });
    company.hire("2", 2024y / 1 / 1, 3'000'000, [](Emp& emp) {
        emp.f_vcmt_contr = 2025y / 1 / 30;
        emp.jornada = "P";
        emp.hrs_contrato = 120;
    });
    company.hire("3", 2024y / 1 / 1, 3'000'000);
    // The third employee has no expiry date, so no term can be counted: that is an error without a
    // row, and the other two are still consolidated.
    EXPECT_EQ(company.at(february).employees_in_error, 1);
    // The value is 30 days at 100,000, although the row reports the 45 days that come from
    // "Pmc:Dias_Pag".
    EXPECT_EQ(company.row("1", february).value().vlrsldact, 3'000'000);
    EXPECT_EQ(company.row("1", february).value().prdsldact, 45);
    // The 120 contract hours halve the salary base to 1,500,000. The expiry has already passed by
    // February, yet 30 days of that base are paid.
    EXPECT_EQ(company.row("2", february).value().vlrsldact, 1'500'000);
    EXPECT_EQ(company.row("2", february).value().sal_bas, 1'500'000);
    EXPECT_FALSE(company.row("3", february));
}

TEST(Indemnity, AGreaterComparisonTakesTheRowButNotItsFigures) {
    Dismissal company{{{"Pmc:Compara", "S"}, {"Pmc:CptoOtr", "FIJO"}}};
    company.define("FIJO", "", {{"Pmc:CrtFijo", "S"}, {"Pmc:TpApropiacion", "N"}});
    company.hire("1", three_and_a_half_years_ago, 3'000'000, [](Emp& emp) { emp.f_vcmt_contr = 2025y / 12 / 30; });
    company.hire("2", three_and_a_half_years_ago, 3'000'000);
    // A comparison that counts 30 days and loses leaves the row with the concept's own days.
    company.hire("3", three_and_a_half_years_ago, 3'000'000, [](Emp& emp) { emp.f_vcmt_contr = 2025y / 7 / 30; });
    // The first run leaves its rows behind, so the checks below read what a second run for the
    // same date makes of them.
    company.at();
    EXPECT_EQ(company.at().employees_in_error, 0);

    EXPECT_FALSE(company.row("1"));
    const Ecs compared = company.ecs("1", "FIJO", june).value();
    // The comparison is worth 180 days, or 18,000,000, and wins over 8,000,000. The row moves to
    // "FIJO" and takes the 180 days, but its balance remains the concept's own 8,000,000; the
    // larger amount appears in the analysis line checked below.
    EXPECT_EQ(compared.vlrsldact, 8'000'000);
    EXPECT_EQ(compared.vlrapract, 0);
    EXPECT_EQ(compared.dias_t_t, 180);
    EXPECT_EQ(company.row("2").value().dias_t_t, 1260);
    EXPECT_EQ(company.row("3").value().dias_t_t, 1260);
    EXPECT_FALSE(company.ecs("3", "FIJO", june));
    const auto lines = company.lines("SINDMana.txt");
    EXPECT_THAT(lines.at(0), testing::EndsWith("Indemnizacion Definitiva,Fecha de Antiguedad,"));
    EXPECT_THAT(lines.at(1), testing::EndsWith(",000000018000000,000000000180.00,000000018000000,30.12.2021,"));
}

TEST(Indemnity, LeaversFollowTheirLetter) {
    // An empty appropriation means that no row is expected, which differs from a row with 0. "S"
    // keeps leavers of the consolidated month alone, while "P" also keeps those who left earlier
    // in the same year. Someone leaving on 1 July is still employed on 30 June and gets the full
    // 80 days.
    const struct {
        const char* letter;
        Date left;
        std::optional<double> appropriation;
    } cases[] = {
        {"", june, {}},
        {"S", june, 0},
        {"S", may, {}},
        {"L", june, 700},
        {"P", june, 700},
        {"P", may, 0},
        {"P", 2024y / 12 / 31, {}},
        {"P", 2025y / 7 / 1, 8'000'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letter + c.left.iso());
        Dismissal company{{{"Pmc:Retirados", c.letter}, {"Pmc:AgrCptRetiro", "PIND"}}};
        company.group("PIND", {"0140"});
        company.hire("1", three_and_a_half_years_ago, 3'000'000);
        company.retire("1", c.left);
        // The 700 is paid under a concept of the "PIND" group, which is how "L" and "P" find it
        // for a June leaver.
        company.settle("1", c.left, {{"0140", 700}});
        company.at();
        EXPECT_EQ(company.row() ? std::optional{company.row()->vlrapract} : std::nullopt, c.appropriation);
    }
}

}  // namespace
}  // namespace vorta
