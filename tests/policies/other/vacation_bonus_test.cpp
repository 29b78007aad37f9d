/*
 * Checks how the policy SPGEN values vacation periods that are still pending. Each test gives its
 * employees the same three periods, so that the results differ by variables, salary history or
 * departure alone. The run turns pending days or periods into a bonus, stores a row and writes a
 * listing with a summary, which the assertions compare with hand-worked amounts.
 */
#include "benefit.h"

namespace vorta {
namespace {

/// Two periods are due, with 10 and 5 days pending; half a year of a third has run.
void hire_with_periods(Company& company, const std::string& code, double salary) {
    company.hire(code, 2023y / 1 / 1, salary);
    const auto period = [&](int ano, Date leave, double taken) {
        // The key joins employee and year, 12,023 for employee 1 in 2023, so that employees do not
        // collide. The code must therefore be numeric.
        company.add(Vac{.cnsvac = std::stoi(code) * 10'000 + ano,
                        .empleado = code,
                        .ano = ano,
                        .f_sal_p = leave,
                        .dias_p = 15,
                        .dias_t = taken});
    };
    period(2023, 2024y / 1 / 1, 5);
    period(2024, 2025y / 1 / 1, 10);
    period(2025, 2026y / 1 / 1, 0);
}

TEST(VacationBonus, PricesEachPendingPeriodByItsKind) {
    const sample::Variable in_days{"Pmc:Tp_Prim", "D"}, ahead{"Pmc:Anticipos", "S"}, portion{"Pmc:Porcion", "S"};
    // A salary of 3,000 makes a day worth 100, so the 10 + 5 days pending give 1,500. The third
    // period joins only when Pmc:Porcion and Pmc:Anticipos are both set: in full under "D", for 30
    // days, but by half with the fixed 600, where 22.5 days of 15 give 900. Table TM pays 777 for
    // the first period and 10 percent of 3,000 for the second.
    const struct {
        Variables variables;
        double days, value;
    } cases[] = {
        {{in_days}, 15, 1500},
        {{in_days, portion}, 15, 1500},
        {{in_days, portion, ahead}, 30, 3000},
        {{in_days, {"Pmc:Porcion", "s"}, ahead}, 30, 3000},
        {{in_days, portion, {"Pmc:Anticipos", "s"}}, 30, 3000},
        {{in_days, {"Pmc:Npag", "S"}}, 0, 0},
        {{in_days, {"Pmc:Npag", "s"}}, 15, 1500},  // compared as stored
        {{in_days, {"Pmc:Topesaldo", "5"}}, 10, 1000},
        {{in_days, {"Pmc:Dias_minimos", "900"}}, 15, 1500},
        {{in_days, {"Pmc:Dias_minimos", "900"}, {"Pmc:TipAu", "S"}, {"Pmc:APlicaAu", "A"}}, 0, 0},
        {{{"Pmc:Tp_Prim", "V"}, {"Pmc:Prim_Vac", "700"}}, 15, 1400},
        {{{"Pmc:Tipo_Sal", "F"}, {"Pmc:VlrFijo", "600"}, portion, ahead}, 22.5, 900},
        {{{"Pmc:Tipo_Sal", "F"}, {"Pmc:VlrFijo", "600"}, {"Pmc:Porcion", "s"}, ahead}, 22.5, 900},
        {{{"Pmc:tbl_antg", "TD"}, portion, ahead}, 20, 2000},
        {{{"Pmc:tbl_antg", "TM"}}, 15, 777 + 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(describe(c.variables));
        Benefit company{"SPGEN", c.variables};
        sql::insert<Tag>(company.db, {{"TD", 0, 9, "D", 8}, {"TM", 0, 1, "V", 777}, {"TM", 2, 9, "P", 10}});
        hire_with_periods(company, "1", 3000);
        // Service is exactly 900 days, which meets a Pmc:Dias_minimos of 900. This one day of
        // absence brings it to 899 where absences are deducted, and nothing is paid.
        company.absent("1", 2025y / 2 / 3, 1);
        company.at();
        EXPECT_EQ(company.row().has_value(), c.value > 0);
        EXPECT_EQ(company.row().value_or(Ecs{}).prdsldact, c.days);
        EXPECT_EQ(company.row().value_or(Ecs{}).vlrsldact, c.value);
    }
}

TEST(VacationBonus, TheSalaryIsThatOfTheChosenDate) {
    // The salary is 3,000, then 6,000 from January and 9,000 from June 2025. "A" prices each
    // period at its own leave date, Pmc:UltPerCer takes the salary of the May pay period, and the
    // rest use June's.
    for (const auto& [variable, value] : {std::pair{sample::Variable{"Pmc:SLrPrima", "A"}, 10 * 100 + 5 * 200},
                                          {{"Pmc:SLrPrima", "a"}, 15 * 300},  // compared as stored
                                          {{"Pmc:UltPerCer", "S"}, 15 * 200},
                                          {{"Pmc:UltPerCer", "s"}, 15 * 200},
                                          {{"Pmc:UltPerCer", "N"}, 15 * 300}}) {
        Benefit company{"SPGEN", {{"Pmc:Tp_Prim", "D"}, variable}};
        hire_with_periods(company, "1", 3000);
        sql::insert<Hsl>(company.db, {{"1", 2, 2025y / 1 / 1, 6000}, {"1", 3, 2025y / 6 / 1, 9000}});
        company.db.execute("DELETE FROM CPR");
        company.add(Cpr{"M", "01", "2025", "05", "01", "", "T", 2025y / 5 / 1, may});
        company.at();
        EXPECT_EQ(company.row().value().vlrsldact, value) << variable.name;
    }
}

TEST(VacationBonus, ALeaverGivesBackAndNobodyBorrowsASalary) {
    Benefit company{"SPGEN", {{"Pmc:Tp_Prim", "D"}, {"Pmc:Retirados", "S"}, {"Pmc:Orden", "L"}}};
    hire_with_periods(company, "1", 3000);
    // The employee without a salary stands between two who have one, so a salary carried over from
    // a neighbour would produce a row here.
    hire_with_periods(company, "2", 0);
    hire_with_periods(company, "3", 3000);
    company.retire("3", 2025y / 6 / 10);
    // Leaving closes the balance at 0, so the 1,200 carried in is given back as a negative
    // appropriation.
    company.carry("3", "BENE", may, 1200);
    EXPECT_EQ(company.at().employees_in_error, 1);
    EXPECT_FALSE(company.row("2"));
    EXPECT_EQ(company.row("3").value().vlrsldact, 0);
    EXPECT_EQ(company.row("3").value().vlrapract, -1200);
    const auto lines = company.lines("Spgenana.txt.syt");
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[2], "RESUMEN,");
    EXPECT_EQ(lines[3], "Vacaciones,Primas,Pagos,EMP:REL_LABORAL,");
    EXPECT_EQ(lines[4], "000000000000000,000000000001500,000000000000000,L50,");
}

}  // namespace
}  // namespace vorta
