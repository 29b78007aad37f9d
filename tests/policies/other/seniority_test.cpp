/*
 * Checks how the policies SPRAN and SPRV1 accrue a seniority bonus and book it against earlier
 * balances, payments and settlements. A shared fixture loads the seniority tables, and each case
 * then adds variables, employees and history before it runs a date. The run picks a table row by
 * years of service, counts the days since the last step or anniversary, and stores a row that the
 * assertions read along with the log and the listing.
 */
#include "benefit.h"

namespace vorta {
namespace {

// Table PA gives 15 for years 1 to 10 and 10 for years 11 to 20; PB gives 6 throughout. The
// expected values show SPRAN using the figure as a percentage of the salary spread over 1,800
// days, and SPRV1 as days of pay spread over 360.
struct Seniority : Benefit {
    explicit Seniority(const std::string& politica, const Variables& more = {})
        : Benefit{politica, {{"TablaAntg", "PA"}}, more} {
        sql::insert<Tag>(db, {{"PA", 1, 10, "", 15}, {"PA", 11, 20, "", 10}, {"PB", 1, 20, "", 6}});
        group("PBON", {"0130"});
    }
};

TEST(SeniorityBonus, AccruesSinceTheLastStepOrAnniversary) {
    // On a salary of 3,000,000, SPRAN's first case is 646 days past the fifteenth year at 10
    // percent: 300,000 x 646 / 1,800 = 107,667. With Pmc:Divisor at 3, the step falls on 1 January
    // 2025 and leaves 180 days. For SPRV1, six days into the eleventh year the table gives 10 days
    // of pay: 1,000,000 x 6 / 360 = 16,667.
    const struct {
        const char* policy;
        Date hired, date;
        Variables variables;
        double days, value;
    } cases[] = {
        {"SPRAN", 2010y / 3 / 15, 2026y / 12 / 31, {}, 646, 107'667},
        {"SPRAN", 2022y / 1 / 1, june, {{"Pmc:Divisor", "3"}}, 180, 45'000},
        {"SPRAN", 2025y / 1 / 1, 2025y / 2 / 28, {}, 60, 15'000},
        {"SPRAN", 2025y / 1 / 1, 2025y / 2 / 28, {{"Pmc:MnjFebrero", "N"}}, 58, 14'500},
        {"SPRAN", 2015y / 12 / 20, 2025y / 11 / 30, {{"Pmc:TipCld", "J"}, {"Pmc:Dias_semestre", "360"}}, 1807, 301'167},
        {"SPRAN", 2022y / 1 / 1, june, {{"Prs:CalculaDias", "S"}, {"Pmc:DivDias", "2"}}, 360, 45'000},
        {"SPRV1", 2023y / 1 / 1, june, {}, 180, 750'000},
        {"SPRV1", 2015y / 7 / 1, june, {}, 360, 1'500'000},
        {"SPRV1", 2015y / 6 / 25, june, {}, 6, 16'667},
        {"SPRV1", 2023y / 1 / 1, june, {{"Pmc:TipAu", "S"}}, 168, 700'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.policy + c.hired.iso() + describe(c.variables));
        Seniority company{c.policy, c.variables};
        company.hire("1", c.hired, 3'000'000);
        // These 12 days count only in the case with Pmc:TipAu, which drops from 180 days to 168;
        // the others show that absences are ignored without it.
        company.absent("1", 2025y / 4 / 1, 12);
        company.at(c.date);
        EXPECT_EQ(company.row("1", c.date).value().dias_t_t, c.days);
        EXPECT_EQ(company.row("1", c.date).value().vlrsldact, c.value);
    }
}

TEST(SeniorityBonus, BooksByItsLetters) {
    const auto letter = [](const char* value) { return Variables{{"Pmc:TpApropiacion", value}}; };
    const auto leaver = [](const char* value) { return Variables{{"Pmc:Retirados", value}}; };
    // Accrued: 45,000 under SPRAN and 750,000 under SPRV1. Previous balance 30,000; paid in the month 4,000 and in
    // the year 5,000; final settlement 33,000.
    const struct {
        // For active staff under SPRAN, the empty letter appropriates 45,000 - 30,000 + 4,000 =
        // 19,000, "H" 41,000 - 30,000 = 11,000, and "C" and "T" 45,000 - 30,000 = 15,000. A
        // leaver's balance closes at 0: "L" takes the settlement as paid, so 33,000 - 30,000 =
        // 3,000, while "S" reports the 30,000 carried in as paid.
        const char* policy;
        Variables variables;
        double balance, appropriation, paid;
    } cases[] = {
        {"SPRAN", letter(""), 41'000, 19'000, 4'000},    {"SPRAN", letter("I"), 45'000, 19'000, 4'000},
        {"SPRAN", letter("H"), 41'000, 11'000, 4'000},   {"SPRAN", letter("C"), 41'000, 15'000, 4'000},
        {"SPRAN", letter("T"), 41'000, 15'000, 4'000},   {"SPRAN", letter("P"), 41'000, 0, 4'000},
        {"SPRV1", letter("P"), 750'000, 720'000, 4'000}, {"SPRAN", leaver("S"), 0, -26'000, 30'000},
        {"SPRAN", leaver("N"), 0, -26'000, 4'000},       {"SPRAN", leaver("L"), 0, 3'000, 33'000},
        {"SPRAN", leaver("P"), 0, 3'000, 33'000},        {"SPRAN", leaver("W"), 0, -25'000, 5'000},
        {"SPRAN", leaver("CW"), 0, -26'000, 4'000},      {"SPRV1", leaver("EP"), 0, -26'000, 4'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.policy + describe(c.variables));
        Seniority company{c.policy, c.variables};
        for (const char* name : {"Pmc:AgrPagPrmAct", "Pmc:Agr_Pag_Prm", "Pmc:AgrCptRetiro"})
            company.set("BENE", name, "PBON");
        company.hire("1", 2025y / 1 / 1, 3'000'000);
        company.carry("1", "BENE", may, 30'000);
        company.pay("1", "0130", 2025y / 3 / 1, 1'000);
        company.pay("1", "0130", 2025y / 6 / 1, 4'000);
        // The first variable tells a leaver's case from an active one, so a case must have at
        // least one variable and put its letter first.
        if (c.variables[0].name == "Pmc:Retirados") {
            company.retire("1", june);
            company.settle("1", june, {{"0130", 33'000}});
        }
        company.at();
        const Ecs row = company.row().value();
        EXPECT_EQ(row.vlrsldact, c.balance);
        EXPECT_EQ(row.vlrapract, c.appropriation);
        EXPECT_EQ(row.vlrpagact, c.paid);
    }
}

TEST(SeniorityBonus, AnEarlierSettlementReplacesTheMonthsPayments) {
    Seniority company{"SPRAN", {{"Pmc:VerEMR", "S"}, {"Pmc:AgrCptRetiro", "PBON"}, {"Pmc:AgrPagPrmAct", "PBON"}}};
    // The new contract has run 20 days: 450,000 x 20 / 1,800 = 5,000. The 9,000 of the old one
    // appears both as a settlement and as a payment, and counts once in the appropriation, 5,000 +
    // 9,000 = 14,000, without lowering the new balance.
    company.hire("1", 2025y / 6 / 11, 3'000'000);
    company.add(Emr{{}, "1", 2020y / 1 / 1, 2025y / 6 / 5});
    company.settle("1", 2025y / 6 / 5, {{"0130", 9'000}});
    company.pay("1", "0130", 2025y / 6 / 1, 9'000);
    company.at();
    EXPECT_EQ(company.row().value().vlrsldact, 5'000);
    EXPECT_EQ(company.row().value().vlrapract, 14'000);
}

TEST(SeniorityBonus, ALateHireIsLeftOutWithoutTouchingTheOthers) {
    Seniority company{"SPRV1",
                      {{"TablaAntg", ""},
                       {"Pmc:TablaAntg1", "PB"},
                       {"Pmc:FechaLim1", day_number(2023y / 1 / 1)},
                       {"Pmc:FechaLim2", day_number(2024y / 1 / 1)}}};
    company.db.execute("UPDATE CPT SET TABLA = 'PA'");
    // The limits are inclusive at their start. A hire on the second date gets no row, one on the
    // first date uses PB (600,000 x 180 / 360 = 300,000), and an earlier one uses PA from CPT. The
    // excluded employee comes first, so anything left over from it would show in the next two.
    company.hire("1", 2024y / 1 / 1, 3'000'000);
    company.hire("2", 2023y / 1 / 1, 3'000'000);
    company.hire("3", 2022y / 1 / 1, 3'000'000);
    EXPECT_EQ(company.at().employees_in_error, 0);
    EXPECT_FALSE(company.row("1"));
    EXPECT_EQ(company.row("2").value().vlrsldact, 300'000);
    EXPECT_EQ(company.row("3").value().vlrsldact, 750'000);
    EXPECT_EQ(company.lines("SPRV1ana.txt").at(0),
              "Estructura ,,, Empleado, Apellidos Nombres , Salario Base, Salario Promedio, Consolidado, Proxima "
              "Antiguedad, Dias Ausencia, Dias a Pagar, Dias Año, Antiguedad, Ultimo Pago, Dias Proporcional,");
}

TEST(SeniorityBonus, NoTableIsNoErrorAndIsToldOnlyToTheTrace) {
    const struct {
        const char* policy;
        const char* debug;
        std::size_t told;
    } cases[] = {
        {"SPRAN", "0", 0},
        {"SPRAN", "1", 1},  // its one class is everybody's, and is missed once
        {"SPRV1", "0", 0},
        {"SPRV1", "1", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.policy + std::string{" Debug "} + c.debug);
        Seniority company{c.policy, {{"TablaAntg", ""}, {"Pmc:Debug", c.debug}}};
        company.hire("1", 2025y / 1 / 1, 3'000'000);
        company.hire("2", 2020y / 1 / 1, 3'000'000);
        const Tally tally = company.at();
        EXPECT_EQ(tally.rows, 0);
        EXPECT_EQ(tally.employees_in_error, 0);
        const std::string log = company.log();
        std::size_t told = 0;
        // Restarting one character past the last match keeps the search from finding the same
        // message for ever.
        for (auto at = log.find("No liquidado por Tabla de Antiguedad"); at != std::string::npos;
             at = log.find("No liquidado por Tabla de Antiguedad", at + 1))
            ++told;
        EXPECT_EQ(told, c.told);
    }
}

TEST(SeniorityBonus, FollowsEachEmployeesOwnDatesAndCurrency) {
    const Date july = 2025y / 7 / 31;
    Seniority company{
        "SPRAN", {{"Pmc:EmpSenaLey50", "S"}, {"Pmc:Jubilados", "S"}, {"Pmc:AnoFiscal", "S"}, {"Pmc:TpInfCnsl", "P"}}};
    // The 210 days since 1 January earn 450,000 x 210 / 1,800 = 52,500. The 45,000 carried in does
    // not reduce that appropriation and shows up in vlrpagacu.
    company.hire("1", 2020y / 1 / 1, 3'000'000, [](Emp& emp) { emp.fch_l50 = 2025y / 1 / 1; });
    company.carry("1", "BENE", june, 45'000);
    // Becoming a pensioner within the month run leaves a row of 0; employee 3, a pensioner since
    // the month before, gets no row.
    company.hire("2", 2025y / 1 / 1, 3'000'000, [](Emp& emp) { emp.f_jubilado = 2025y / 7 / 10; });
    company.hire("3", 2025y / 1 / 1, 3'000'000, [](Emp& emp) { emp.f_jubilado = 2025y / 6 / 10; });
    company.hire("4", 2025y / 1 / 1, 1'500);
    company.db.execute("UPDATE HSL SET OTRA_MONEDA = 1, MONEDA = 'USD' WHERE EMPLEADO = '4'");
    // The rate is a month older than the run and still applies: 1,500 x 4,000 = 6,000,000, which
    // earns 900,000 x 210 / 1,800 = 105,000.
    company.add(Mndc{"USD", "U", june, 4'000});
    company.at(july);

    const Ecs from_ley50 = company.row("1", july).value();
    EXPECT_EQ(from_ley50.vlrapract, 52'500);
    EXPECT_EQ(from_ley50.vlrpagacu, 45'000);
    EXPECT_EQ(company.row("2", july).value().vlrsldact, 0);
    EXPECT_FALSE(company.row("3", july));
    EXPECT_EQ(company.row("4", july).value().vlrsldact, 105'000);
}

TEST(SeniorityBonus, WhatIsMissingIsLogged) {
    // The divisor of 25 lies past year 20, where table PA ends. The minimum of 181 is one day more
    // than the 180 worked, so it tests the edge of that rule.
    const struct {
        Variables variables;
        const char *payroll_class, *row;
    } cases[] = {
        {{{"TablaAntg", ""}, {"Pmc:Debug", "1"}}, "01", "No liquidado por Tabla de Antiguedad"},
        {{{"Pmc:Divisor", "25"}}, "01", "Pmc:Dias_Pag ,Sin Valor o Dato"},
        {{{"Pmc:Dias_Minimos", "181"}}, "01", "LOC:DIASANT 180 Menores que Pmc:Dias_Minimos 181"},
        {{}, "99", "Nomina no definida"},
    };
    for (const auto& c : cases) {
        Seniority company{"SPRAN", c.variables};
        company.hire("1", 2025y / 1 / 1, 3'000'000, [&](Emp& emp) { emp.clase_nom = c.payroll_class; });
        EXPECT_EQ(company.at().rows, 0);
        EXPECT_THAT(company.log(), HasSubstr(c.row));
    }
}

}  // namespace
}  // namespace vorta
