/*
 * Runs the SVGEN vacation balance policy against small companies built in a database and checks
 * the rows it books, its listing and its log. A case builds a fresh VacationCompany, sets the
 * concept's variables, adds pay, absences, vacations, carried balances or settlements, runs the
 * consolidation and reads the rows back by employee, concept and date. The company starts with
 * employee 1, whose service from 1 January 2023 makes 900 days on 30 June 2025: 37.5 vacation
 * days, or 3,750,000 at 100,000 a day. Many expected figures are that baseline moved by one rule.
 * Some tests run the same scenario under SPVGA or SPRVG, where the rule is shared or differs in
 * one point.
 */
#include "listing/pages.h"
#include "support/page_checks.h"
#include "support/scripted_screen.h"
#include "support/vacations.h"

namespace vorta {
namespace {

using Variables = VacationCompany::Variables;
const Date june = VacationCompany::june, may = VacationCompany::may;

// Variables such as Pmc:FctrolRet and Pmc:FIniAcuPagM take a date as its serial number in text, so
// dates pass through here on their way to set.
std::string day_number(Date date) { return std::to_string(date.number()); }

// Follows one employee through the two rows that a single run for VACA writes, the balance and its
// premium under PRVA, and then through the listing and the log. The whole scenario repeats on each
// engine, so a difference in how an amount is stored or returned shows as a wrong figure.
TEST(Svgen, BooksAndListsTheBalanceAndItsPremiumOnBothEngines) {
    for (const sql::Engine engine : {sql::Engine::sqlite, sql::Engine::postgresql}) {
        VacationCompany c{"SVGEN",
                          {{"Pmc:TipAu", "S"},
                           {"Pmc:APlicaAu", "T"},
                           {"Pmc:AUPromedio", "U"},
                           {"Pmc:Agrup_Cpt_BA", "VARV"},
                           {"Pmc:cpto_p", "PRVA"},
                           {"Pmc:Tp_Prim", "D"},
                           {"Pmc:Prim_Vac", "1000"},
                           {"Pmc:Debug", "1"}},
                          engine};
        // Pmc:Agrup_Cpt_BA names this group, which brings concept 0011 into the average: 3,600,000
        // / 12 = 300,000 on top of the salary makes sal_pro 3,300,000, while sal_bas stays at
        // 3,000,000.
        c.group("VARV", {"0011"});
        c.pay("1", "0011", 2025y / 3 / 1, 3'600'000);  // 300,000 a month, so a day is worth 110,000
        c.absent("1", 2023y / 3 / 1, 36);              // 864 days of service are 2.4 periods
        c.vacation(2025y / 6 / 3, 15);
        // June pays the vacation at 110,000 a day: 15 days are 1,650,000. The premium's 10 days,
        // which Pmc:Prim_Vac gives in hundredths as 1000, are 1,100,000.
        c.pay("1", "0120", 2025y / 6 / 1, 1'650'000);
        c.pay("1", "0121", 2025y / 6 / 1, 1'100'000);
        c.carry("1", "VACA", may, 3'800'000);
        c.carry("1", "PRVA", may, 2'500'000);

        const Ecs row = c.balance().value();
        // Booked holds the balance, the month's appropriation, the month's payments and the year's
        // payments, in that order. 2.4 periods of 15 days are 36; less the 15 taken, 21 remain,
        // worth 2,310,000. The appropriation closes the month: 2,310,000 - 3,800,000 + 1,650,000 =
        // 160,000.
        EXPECT_EQ(booked(row), (Booked{2'310'000, 160'000, 1'650'000, 1'650'000}));
        EXPECT_EQ(std::tie(row.prdsldact, row.dias_t_t, row.diar_r, row.sal_pro, row.sal_bas),
                  std::tuple(21, 900, 36, 3'300'000, 3'000'000));
        // The premium follows the same steps with 10 days a period: 24 earned less 10 taken leaves
        // 14, worth 1,540,000, and 1,540,000 - 2,500,000 + 1,100,000 = 140,000.
        EXPECT_EQ(booked(c.ecs("1", "PRVA", june)), (Booked{1'540'000, 140'000, 1'100'000, 1'100'000}));

        // The year's payments and the previous balance listed are the premium's.
        const std::vector<std::string> lines = c.lines("Svgenana.txt");
        EXPECT_EQ(lines.at(1),
                  "M01|1|Perez 1 Luz|||||||000000003300000|000000001100000|000000002310000|000000001540000|00021.00|"
                  "00014.00|00015.00|00036.00|00002.40|00001.00|01.01.2023|00000864|00015.00|00000010|"
                  "Del 03.06.2025 Al 03.06.2025|000000002500000|000000000110000||");
        EXPECT_EQ(lines.at(3), "Vacaciones|Primas|Pagos|EMP:TIPO_NOM,EMP:CLA|");
        // With one employee in the group, the totals must repeat that employee's balance, premium
        // and premium payments.
        EXPECT_EQ(lines.back(), "000000002310000|000000001540000|000000001100000|M01L50|");
        EXPECT_THAT(c.log(), HasSubstr(" Pmc:RevSalAnt S    Pmc:CtrolRet       Pmc:Revisa31 "));
    }
}

// Five employees of area A1 fit on the first page with the first rows of the 80 of A2, which run on to the second.
TEST(Svgen, HeadsEachPageWithTheBreakItStartsIn) {
    const struct {
        bool by_area;
        std::vector<std::string> breaks;  ///< By page.
    } cases[] = {
        {true, {"EMP:AREA   A1", "EMP:AREA   A2"}},
        {false, {"", ""}},  // without break levels the whole listing is one group
    };
    for (const auto& [by_area, breaks] : cases) {
        VacationCompany c{"SVGEN", {{"Pmc:Orden", "X"}}};
        ScriptedScreen screen;
        c.ctx.screen = &screen;
        // Has to run before the hiring loop, so that it moves only employee 1. The loop then puts
        // 2 to 5 in A1 and 6 to 85 in A2, which makes the 5 and the 80.
        c.db.execute("UPDATE EMP SET AREA = 'A1'");
        for (int i = 2; i <= 85; ++i)
            c.hire(std::to_string(i), 2024y / 1 / 1, 3'000'000, [&](Emp& e) { e.area = i <= 5 ? "A1" : "A2"; });
        if (by_area) c.ctx.qcl = {{{find_classifier("Area"), 1, "A1", "A2"}}};
        c.run(june, {.concepto = "VACA", .clasifica = by_area});

        const listing::Pages pages{screen.reports.at(0), {}};
        // Stops the test on a mismatch, because the loop below indexes breaks by page number.
        ASSERT_EQ(pages.count(), breaks.size());
        for (std::size_t i = 0; i < pages.count(); ++i) {
            const std::vector<std::string> lines = lines_of(pages.page(i));
            // The line that starts so, or the one after it.
            const auto line_of = [&](std::string_view start, std::ptrdiff_t after = 0) -> std::string {
                const auto found =
                    std::ranges::find_if(lines, [&](const auto& line) { return line.starts_with(start); });
                // Gives an empty string rather than reading past the end. Without a match the
                // distance to the end is 0, which is not above 0; with a match on the last line it
                // is 1, which is not above an after of 1.
                return lines.end() - found > after ? found[after] : "";
            };
            // Without a break the heading has a single bar there, not an empty field between two.
            const std::string shown = breaks[i].empty() ? "|" : "|" + breaks[i] + "|";
            EXPECT_EQ(line_of("Ref - "), "Ref - SvGEN    ana" + shown + "Hora : 09.00.00") << i;
            if (by_area) {
                EXPECT_THAT(line_of("Empleado|", 1), testing::StartsWith(breaks[i])) << "the group under the captions";
            }
        }
    }
}

TEST(Svgen, CountsAndValuesServiceAsTheConceptSays) {
    // The plain case is 900 / 360 x 15 = 37.5 days. February 2025 closes 780 days, so 32.5. The
    // half period counts with Pmc:Fraccion 50 and is dropped with 49, which leaves 2 x 15 = 30.
    // Two periods a year of 10 days give 5 x 10 = 50, and half of 37.5 is 18.75, rounded to 19.
    const struct {
        Variables variables;
        // The value is the days times a day's pay, 3,000,000 / 30 = 100,000 in the plain case.
        // With a divisor of 25 a day is worth 120,000, and paying 10 of each 15 days turns 37.5
        // into 25, so 3,000,000.
        double days, value;
        Date date = june;
    } cases[] = {
        {{}, 37.5, 3'750'000},
        {{{"Pmc:TipCld", ""}}, 37.5, 3'750'000},        // the payroll's calendar
        {{{"Pmc:TipCld", "J"}}, 37.479452, 3'747'945},  // 912 of 365
        {{}, 32.5, 3'250'000, 2025y / 2 / 28},          // February has 30 days
        {{}, 36.25, 3'625'000, may},                    // and so has May
        {{{"Pmc:Tipo_Pag", "F"}, {"Pmc:Fraccion", "50"}}, 37.5, 3'750'000},
        {{{"Pmc:Tipo_Pag", "F"}, {"Pmc:Fraccion", "49"}}, 30, 3'000'000},
        {{{"Pmc:NroPerAno", "2"}, {"Pmc:Dias_Vac", "1000"}}, 50, 5'000'000},
        {{{"Pmc:FactPago", "50"}, {"Pmc:Redondeo", "U"}}, 19, 1'900'000},
        {{{"Pmc:SalFijo", "1000100"}, {"Pmc:Redondeo", "T"}, {"Prs:CalculaDias", "S"}}, 37.5, 1'250'100},
        {{{"Prs:CalculaDias", "S"}}, 15, 1'500'000},
        {{{"Pmc:DiasDivSlr", "25"}, {"Pmc:PropDias", "10"}}, 37.5, 3'000'000},
        {{{"Pmc:MnjTablaImp", "S"}, {"Pmc:TablaIMP", "T"}}, 37.5, 750'000},
        {{{"Pmc:caldiasT", "HT"}, {"Pmc:AgrupHrsTTL", "HORA"}}, 10, 1'000'000},  // 1,920 hours are 240 days
        {{{"Pmc:MnjMoneda", "F"}}, 37.5, 7'500'000},
    };
    for (const auto& [variables, days, value, date] : cases) {
        SCOPED_TRACE(described(variables) + date.iso());
        VacationCompany c{"SVGEN", variables};
        // Every case gets the table, the hours and the dollar rate, yet the plain cases must still
        // give 3,750,000: the data may count only where a variable asks for it. The table's
        // 600,000 then stands in for the salary, 600,000 / 30 x 37.5 = 750,000, and the rate of 2
        // doubles the value to 7,500,000.
        c.add(Tim{"T", 2, 3, 600'000});
        c.group("HORA", {"0001"});
        c.pay("1", "0001", 2023y / 2 / 1, 0, 1920);
        c.db.execute("UPDATE HSL SET OTRA_MONEDA = 1, MONEDA = 'USD'");
        c.add(Mndc{"USD", "U", 2025y / 1 / 1, 2});
        const Ecs row = c.balance(date).value();
        EXPECT_DOUBLE_EQ(row.prdsldact, days);
        EXPECT_EQ(row.vlrsldact, value);
    }
}

// Each case checks how many days one vacation takes off the 37.5 earned. 7.9 loses its decimals
// and 40 is cut to the 15 of one period. In the first year of service a vacation counts only from
// the last day, 31 December 2023, unless pmc:RevAnoAntig is S. One that starts after the run still
// counts in July 2025, but not in January 2026.
TEST(Svgen, TakesOffOnlyTheVacationsThatCount) {
    const auto planned = [](Vac& v) { v.estado = "1", v.dias_vac = 6; };
    // The assignments run from left to right, and f_id must take the date before f_sal_r is
    // cleared.
    const auto in_money = [](Vac& v) { v.f_id = v.f_sal_r, v.f_sal_r = {}, v.estado = "1"; };
    // Four of the days belong to July's payroll, after the run. Pmc:RevVacPar A therefore takes
    // off 9 - 4 = 5, and T takes off 1 - 4 = -3, which raises the balance to 40.5.
    const auto paid_in_july = [](Vac& v) { v.anop = "2025", v.mesp = "07", v.dias_vac = 4, v.indper = "1"; };
    // After 30 June it has 1 to 7 July, of which two are holidays.
    const auto in_parts = [](Vac& v) { v.tipo_pag = "S", v.f_reg_r = 2025y / 7 / 8; };
    const Date march = 2025y / 3 / 3, july = 2025y / 7 / 10;
    const struct {
        Variables variables;
        Date departure;
        double days;
        // Empty where the vacation needs nothing beyond its date and days. It is handed on as it
        // is, so vacation must accept an empty function.
        std::function<void(Vac&)> adjust;
        double taken;
    } cases[] = {
        {{}, march, 7.9, {}, 7},
        {{}, march, 40, {}, 15},
        {{}, 2023y / 12 / 30, 9, {}, 0},
        {{}, 2023y / 12 / 31, 9, {}, 9},
        {{{"pmc:RevAnoAntig", "S"}}, 2023y / 6 / 1, 9, {}, 9},
        {{}, july, 9, {}, 9},
        {{}, 2026y / 1 / 5, 9, {}, 0},
        {{{"Pmc:Anticipos", "F"}}, july, 9, {}, 0},
        {{{"Pmc:Anticipos", "FV"}}, july, 9, {}, 9},
        {{{"Pmc:Anticipos", "FV"}}, july, 9, paid_in_july, 0},
        {{}, march, 9, planned, 0},
        {{{"Pmc:AntipoPrima", "S"}}, march, 9, planned, 6},
        {{{"Pmc:ConsVacDinero", "S"}}, march, 9, in_money, 9},
        {{{"Pmc:Suspension", "S"}}, march, 9, [](Vac& v) { v.ind_susp = "1", v.dias_susp = 3; }, 12},
        {{{"Pmc:PagPrimSal", "S"}}, march, 3, {}, 15},
        {{{"Pmc:SaldoPer", "P"}, {"Pmc:PerVac", "3000"}}, march, 12, {}, 6},
        {{{"Pmc:ExcVacExt", "S"}}, march, 9, [](Vac& v) { v.indiad = "1"; }, 0},
        {{}, march, 9, [](Vac& v) { v.indadic = "1"; }, 0},
        {{{"Pmc:RevVacPar", "A"}}, march, 9, paid_in_july, 5},
        {{{"Pmc:RevVacPar", "T"}}, march, 1, paid_in_july, -3},
        {{}, 2025y / 6 / 20, 12, in_parts, 7},
        {{{"Pmc:RevVacPar", "N"}}, 2025y / 6 / 20, 12, in_parts, 12},
    };
    for (const auto& [variables, departure, days, adjust, taken] : cases) {
        SCOPED_TRACE(described(variables) + departure.iso());
        VacationCompany c{"SVGEN", variables};
        c.add(Cpr{"M", "01", "2025", "06", "01", "", "", 2025y / 6 / 1, june});
        // Both holidays fall within 1 to 7 July, so 7 - 2 = 5 days of the vacation that returns on
        // 8 July lie after the run, and 12 - 5 = 7 are taken off. With Pmc:RevVacPar N all 12 are.
        for (const Date holiday : {2025y / 7 / 5, 2025y / 7 / 6}) c.add(Dnh{"", holiday});
        c.vacation(departure, days, adjust);
        EXPECT_DOUBLE_EQ(c.balance().value().prdsldact, 37.5 - taken);
    }
}

// The days of a period come from the vacation that takes it, not from a fixed 15. The sum is 3
// left of the first period, 20 of the second and 10 for the half year running, 33 in all; 15 days
// throughout would give 37.5 - 12 = 25.5.
TEST(Svgen, GivesEachPeriodItsOwnDaysWhenTheyVary) {
    VacationCompany c{"SVGEN"};
    c.set_system("VAC:TIPOCONSOLIDADO", "1");
    c.vacation(2024y / 2 / 1, 12);                                                // 3 of 15 left
    c.vacation(2025y / 2 / 1, 0, [](Vac& v) { v.estado = "1", v.dias_p = 20; });  // all 20, and half of 20 running
    EXPECT_EQ(c.balance().value().prdsldact, 33);
}

// Under Pmc:ExcVacExt U the periods come from the extralegal vacations themselves, here two, less
// the share of days taken, 2 of 5.
TEST(Svgen, CountsAYearForEachExtralegalVacationAndNoPeriodForOneWithoutDays) {
    VacationCompany c{"SVGEN", {{"Pmc:ExcVacExt", "U"}}};
    c.vacation(2024y / 2 / 1, 2, [](Vac& v) { v.indiad = "1", v.dias_p = 5; });
    // Zero days of right would make the share taken 0 / 0, so this one adds its year and takes
    // nothing off.
    c.vacation(2025y / 2 / 1, 0, [](Vac& v) { v.indiad = "1", v.dias_p = 0; });
    // The ordinary vacation must leave the figure alone; as one more period taken it would bring
    // the 24 down to 9.
    c.vacation(2025y / 3 / 1, 15);
    EXPECT_EQ(c.balance().value().prdsldact, 24);  // (2 - 2/5) x 15
}

// Everyone carries 3,000,000 from May. The settlement paid 3,400,000, and June's payroll 200,000 of it. A leaver under
// a letter that reads the settlement is paid the settlement or, month by month, what the payroll paid, and the rest of
// the settlement waits; under "G", "W" and "A" with "Pmc:ValPagoMes" "S", which read the payroll, what it paid.
TEST(Svgen, SettlesLeaversByTheirLetter) {
    // One leaver goes in the month of the run, one before the last carried balance, and one is
    // still working on 30 June.
    const Date this_month = 2025y / 6 / 18, earlier = 2025y / 4 / 18, later = 2025y / 7 / 18;
    const sample::Variable monthly{"Pmc:ConsolidadoMes", "M"}, paid{"Pmc:Agrup_Cpt_Pag", "PVAC"};
    const struct {
        std::string letter;
        Variables variables;
        Date left;
        // Empty where the run writes no row for the leaver, which is not the same as a row with a
        // balance of 0.
        std::optional<Booked> expected;
    } cases[] = {
        {"", {}, this_month, {}},
        {"A", {monthly}, this_month, Booked{3'200'000, 400'000, 200'000, 0}},
        {"A", {{"Pmc:ValPagoMes", "S"}}, this_month, Booked{0, -2'800'000, 200'000, 0}},
        {"A", {monthly, {"Pmc:ValPagoMes", "S"}}, this_month, Booked{3'200'000, 400'000, 200'000, 0}},
        {"A", {monthly}, earlier, {}},
        {"A", {monthly, paid}, earlier, Booked{3'200'000, 400'000, 200'000, 0}},
        // A substitution of any earlier day is active up to it, without the payments after it; one of an earlier month
        // that was settled is closed as a leaver's.
        {"A", {{"Pmc:ManejaSust", "S"}, monthly}, earlier, Booked{3'200'000, 400'000, 200'000, 0}},
        {"A", {{"Pmc:ManejaSust", "S"}}, 2025y / 6 / 1, Booked{3'629'167, 829'167, 200'000, 0}},  // 871 days
        {"A", {{"Pmc:ManejaSust", "S"}}, this_month, Booked{3'700'000, 900'000, 200'000, 0}},     // 888 days
        {"A", {{"Pmc:CtrolRet", "S"}}, later, Booked{3'750'000, 950'000, 200'000, 0}},
        {"A", {monthly, {"Pmc:RevPagoRet", "C"}}, this_month, Booked{3'750'000, 950'000, 200'000, 0}},
        {"G", {}, this_month, Booked{0, -2'800'000, 200'000, 200'000}},
        {"S", {}, this_month, Booked{0, 0, 3'000'000, 0}},
        {"S", {monthly}, this_month, Booked{0, 0, 3'000'000, 0}},
        {"L", {}, earlier, {}},
        {"W", {}, this_month, Booked{0, -2'800'000, 200'000, 0}},
        {"P", {}, this_month, Booked{0, 400'000, 3'400'000, 3'400'000}},
        {"P", {}, later, Booked{3'750'000, 950'000, 200'000, 200'000}},
        {"E", {{"Pmc:SoloRetMes", "S"}}, this_month, Booked{0, -3'000'000, 3'400'000, 3'400'000}},
        {"E", {{"Pmc:ConsNormRet", "S"}}, this_month, Booked{3'700'000, 700'000, 3'400'000, 3'400'000}},
        {"E", {{"Pmc:ConsNormRet", "T"}}, this_month, Booked{0, -2'800'000, 200'000, 200'000}},
        {"N", {}, earlier, Booked{0, -3'000'000, 3'000'000, 0}},
        {"", {{"Pmc:NewProcess", "S"}, paid}, earlier, Booked{3'550'000, 750'000, 200'000, 0}},
        {"", {{"Pmc:NewProcess", "S"}}, earlier, {}},
    };
    for (const auto& [letter, variables, left, expected] : cases) {
        SCOPED_TRACE(letter + ' ' + described(variables) + left.iso());
        VacationCompany c{"SVGEN", variables};
        c.set("VACA", "Pmc:Retirados", letter);
        c.carry("1", "VACA", may, 3'000'000);
        c.retire("1", left);
        // The two amounts tell the sources apart. Read from the settlement, the appropriation is
        // 3,400,000 - 3,000,000 = 400,000; read from the payroll, it is 200,000 - 3,000,000 =
        // -2,800,000. Month by month, 3,400,000 - 200,000 = 3,200,000 is left waiting.
        c.settle("1", left, {{"0120", 3'400'000}});
        c.pay("1", "0120", 2025y / 6 / 1, 200'000);
        EXPECT_EQ(booked(c.balance()), expected);
    }
}

// Hired on 1 January 2023; a substitution counts the service up to the leaving date, in every month and on a 31st too.
TEST(Svgen, StopsAtASubstitutionEvenWhenTheRunFallsOnA31st) {
    // In months of 30 days, 1 January 2023 to 24 April 2025 is 720 + 90 + 24 = 834 days, and to 15
    // July 2025 it is 720 + 180 + 15 = 915. A run on the 31st must add nothing to either.
    const Date july = 2025y / 7 / 31;
    const struct {
        const char* politica;
        Date left;
        double days;
    } cases[] = {
        {"SVGEN", 2025y / 4 / 24, 834},  // any earlier day
        {"SPVGA", 2025y / 7 / 15, 915},  // from the 2nd of the month
    };
    for (const auto& [politica, left, days] : cases) {
        SCOPED_TRACE(politica);
        VacationCompany c{politica, {{"Pmc:Prim_Vac", "1000"}, {"Pmc:Retirados", "A"}, {"Pmc:ManejaSust", "S"}}};
        c.retire("1", left);
        for (const Date date : {june, july}) c.consolidate("VACA", date);
        const Ecs in_july = c.ecs("1", "VACA", july).value();
        EXPECT_EQ(in_july.dias_t_t, days);
        // Whoever left after 30 June was still active in June's run, so only the earlier leaver
        // has the same service in both months.
        if (left > june) continue;
        const Ecs in_june = c.ecs("1", "VACA", june).value();
        EXPECT_EQ(in_june.dias_t_t, days);
        EXPECT_EQ(in_july.vlrsldact, in_june.vlrsldact);
    }
}

// Someone not yet hired on the run's date earns no days, so the row exists only to carry payments.
// Employee 2 has one and gets a row that appropriates it; employee 3 has none and gets no row.
TEST(Svgen, WritesOnlyTheOwnPaymentsOfSomeoneHiredAfterTheDate) {
    VacationCompany c{"SVGEN", {{"Pmc:NctrolAnt", "S"}, {"Pmc:BusPagAno", "S"}, {"Pmc:Agrup_Cpt_VAC", "PVAC"}}};
    c.hire("2", 2025y / 7 / 5, 3'000'000);
    c.hire("3", 2025y / 7 / 5, 3'000'000);
    // September 2024 lies outside calendar 2025 and still shows in the year's payments, so under
    // Pmc:BusPagAno the search reaches back past January.
    c.pay("2", "0120", 2024y / 9 / 1, 500'000);
    c.consolidate("VACA", june);
    EXPECT_EQ(booked(c.ecs("2", "VACA", june)), (Booked{0, 500'000, 0, 500'000}));
    EXPECT_EQ(c.ecs("2", "VACA", june)->sal_pro, 0);
    EXPECT_FALSE(c.ecs("3", "VACA", june));
}

// Hiring and leaving both fall after the run's date. A leaver's letter alone still produces a row
// of zeros, but once Pmc:FctrolRet holds a date, a leaver without payments is dropped.
TEST(Svgen, WritesALeaverHiredAfterTheDateUnlessAControlDateAsksForPayments) {
    VacationCompany c{
        "SVGEN",
        {{"Pmc:NctrolAnt", "S"}, {"Pmc:BusPagAno", "S"}, {"Pmc:Agrup_Cpt_VAC", "PVAC"}, {"Pmc:Retirados", "A"}}};
    c.hire("2", 2025y / 7 / 5, 3'000'000);
    c.retire("2", 2025y / 7 / 20);
    c.consolidate("VACA", june);
    EXPECT_EQ(booked(c.ecs("2", "VACA", june)), (Booked{0, 0, 0, 0}));

    c.set("VACA", "Pmc:FctrolRet", day_number(2025y / 1 / 1));
    // A second run for the same date replaces what the first one wrote, so the row of zeros
    // checked above must be gone.
    c.consolidate("VACA", june);
    EXPECT_FALSE(c.ecs("2", "VACA", june));
}

// The employee left in April and still carries 3,000,000.
TEST(Svgen, KeepsAnEarlierLeaverWhileTheSettlementIsPostponedButNotOnceResettled) {
    const Date left = 2025y / 4 / 18;
    const Lqe postponed{1, "1", left, "X", "20250401"}, resettled{1, "1", left, "2", "20250601", "", "1"};
    // A postponed settlement leaves no row unless PMC:RevLiqAplaz is S. Then the 3,000,000 stays
    // as it is, or grows to 3,750,000 for the full 900 days when Pmc:RevPagoRet is C. A resettled
    // leaver goes the other way: N closes the 3,000,000 against June's payment, and S writes
    // nothing.
    const struct {
        std::string rev_liq_aplaz, rev_pago_ret;
        Lqe settlement;
        double paid_in_june;
        std::optional<Booked> expected;
    } cases[] = {
        {"N", "", postponed, 0, {}},
        {"S", "", postponed, 0, Booked{3'000'000, 0, 0, 0}},
        {"S", "C", postponed, 0, Booked{3'750'000, 750'000, 0, 0}},
        {"N", "", resettled, 3'000'000, Booked{0, 0, 3'000'000, 0}},
        {"S", "", resettled, 3'000'000, {}},
    };
    for (const char* politica : {"SVGEN", "SPVGA"})
        for (const auto& [rev_liq_aplaz, rev_pago_ret, settlement, paid_in_june, expected] : cases) {
            VacationCompany c{politica,
                              {{"Pmc:Prim_Vac", "1000"},
                               {"Pmc:Retirados", "A"},
                               {"Pmc:ConsolidadoMes", "M"},
                               {"Pmc:Agrup_Cpt_Pag", "PVAC"},
                               {"Pmc:RevPagoRet", rev_pago_ret}}};
            c.set_system("PMC:RevLiqAplaz", rev_liq_aplaz);
            c.carry("1", "VACA", may, 3'000'000);
            c.retire("1", left);
            c.add(settlement);
            c.pay("1", "0120", 2025y / 6 / 1, paid_in_june);
            EXPECT_EQ(booked(c.balance()), expected) << politica << rev_liq_aplaz << rev_pago_ret << settlement.estado;
        }
}

// Left on 28 May with 3,000,000 carried from April; the settlement of 3,400,000 is paid on 1 June. Under monthly
// rules the months from May on appropriate 400,000 in all, whether May saw the settlement or not.
TEST(Svgen, ASettlementPaidTheMonthAfterLeavingIsPaidOnce) {
    const struct {
        const char* politica;
        const char* letter;
        bool settled_before_may;
        // Empty where May writes no row, as opposed to a row that appropriates 0. In the loop
        // below, c.may is this amount and plain may is the date.
        std::optional<double> may;
        double june;
        double waiting_in_may = 0;
        Variables more = {};
    } cases[] = {
        // "A" and "L" read the settlement, which waits in May for June's payment.
        {"SVGEN", "A", true, 400'000, 0, 3'400'000},
        {"SVGEN", "L", true, 400'000, 0, 3'400'000},
        // "W" and SPVGA's "A" read the payroll, and take the settlement while it has paid nothing.
        {"SVGEN", "W", true, 400'000, 0},
        {"SPVGA", "A", true, 400'000, 0},
        // May keeps April's balance, and June closes it against the payment.
        {"SVGEN", "A", false, 0, 400'000, 3'000'000},
        {"SVGEN", "W", false, 0, 400'000, 3'000'000},
        {"SPVGA", "A", false, 0, 400'000, 3'000'000},
        // SPRVG sees the leaver only in the month that pays, and June releases what April carried.
        {"SPRVG", "G", true, std::nullopt, 400'000, 0, {{"Pmc:AgrPagPVacAct", "PVAC"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string{c.politica} + ' ' + c.letter + (c.settled_before_may ? " settled" : " unsettled"));
        Variables variables{{"Pmc:Prim_Vac", "1000"},
                            {"Pmc:Retirados", c.letter},
                            {"Pmc:ConsolidadoMes", "M"},
                            {"Pmc:Agrup_Cpt_Pag", "PVAC"}};
        variables.insert(variables.end(), c.more.begin(), c.more.end());
        VacationCompany company{c.politica, variables};
        company.retire("1", 2025y / 5 / 28);
        company.carry("1", "VACA", 2025y / 4 / 30, 3'000'000);
        company.pay("1", "0120", 2025y / 6 / 1, 3'400'000);
        // Called either before or after May's run, which decides whether May sees the settlement.
        // June's run sees it in both cases.
        const auto settle = [&] { company.settle("1", 2025y / 5 / 28, {{"0120", 3'400'000}}); };
        if (c.settled_before_may) settle();
        company.consolidate("VACA", may);
        if (!c.settled_before_may) settle();
        company.consolidate("VACA", june);
        // Goes one month past the closing to show that a leaver whose balance is 0 gets no further
        // row.
        company.consolidate("VACA", 2025y / 7 / 31);

        const std::optional<Ecs> in_may = company.ecs("1", "VACA", may);
        std::vector<Ecs> rows{company.ecs("1", "VACA", june).value()};
        // Keeps the rows in date order: front is the first month booked, which must start from
        // April's 3,000,000, and back is June.
        if (in_may) rows.insert(rows.begin(), *in_may);
        EXPECT_EQ(in_may ? std::optional{in_may->vlrapract} : std::nullopt, c.may);
        EXPECT_EQ(rows.back().vlrapract, c.june);
        EXPECT_EQ(rows.front().vlrsldant, 3'000'000);
        if (in_may) {
            EXPECT_EQ(in_may->vlrsldact, c.waiting_in_may);
            EXPECT_EQ(rows.back().vlrsldant, in_may->vlrsldact);
        }
        EXPECT_EQ(rows.back().vlrsldact, 0);
        double appropriated = 0;
        for (const Ecs& row : rows) {
            appropriated += row.vlrapract;
            // Each row has to balance on its own. For SVGEN's A settled before May, May is
            // 3,000,000 + 400,000 - 0 = 3,400,000 and June 3,400,000 + 0 - 3,400,000 = 0. Settled
            // later, May stays at 3,000,000 and June is 3,000,000 + 400,000 - 3,400,000 = 0.
            EXPECT_EQ(row.vlrsldant + row.vlrapract - row.vlrpagact, row.vlrsldact);
        }
        EXPECT_EQ(appropriated, 3'400'000 - 3'000'000);
        EXPECT_FALSE(company.ecs("1", "VACA", 2025y / 7 / 31));
    }
}

// The balance grew by 750,000. An earlier contract was settled in June for 900,000, and the payroll paid 200,000.
TEST(Svgen, AppropriatesThePaymentsThatTheConceptChooses) {
    const sample::Variable ver_emr{"Pmc:VerEMR", "S"};
    // The appropriation is the growth plus whichever payments count: 750,000 + 200,000 = 950,000
    // with the payroll's, 750,000 + 900,000 = 1,650,000 with the earlier contract's, and 1,850,000
    // with both. Pmc:TpApropiacion P adds neither and leaves 750,000.
    const struct {
        Variables variables;
        Booked expected;
    } cases[] = {
        {{}, {3'750'000, 950'000, 200'000, 200'000}},
        {{ver_emr}, {3'750'000, 1'650'000, 0, 0}},
        {{ver_emr, {"Pmc:PagAnoACU", "S"}}, {3'750'000, 1'650'000, 900'000, 200'000}},
        {{ver_emr, {"Pmc:Retirados", "A"}}, {3'750'000, 1'850'000, 200'000, 0}},
        {{ver_emr, {"Pmc:ConsNormRet", "L"}}, {3'750'000, 1'850'000, 0, 200'000}},
        {{ver_emr, {"Pmc:Retirados", "A"}, {"Pmc:TpApropiacion", "H"}}, {3'750'000, 1'650'000, 200'000, 0}},
        {{{"Pmc:TpApropiacion", "P"}}, {3'750'000, 750'000, 200'000, 200'000}},
        {{{"Pmc:ConsNormRet", "S"}}, {3'550'000, 950'000, 200'000, 200'000}},
        {{{"Pmc:TpInfCnsl", "P"}}, {3'750'000, 950'000, 200'000, 0}},  // it is not January
    };
    for (const auto& [variables, expected] : cases) {
        VacationCompany c{"SVGEN", variables};
        c.carry("1", "VACA", may, 3'000'000);
        // The leaving date goes only into EMR and retire is not called, so the employee stays
        // active and the full 900 days still count.
        c.db.execute("INSERT INTO EMR (EMPLEADO, F_RETIRO) VALUES ('1', '2025-06-05')");
        c.settle("1", 2025y / 6 / 5, {{"0120", 900'000}});
        c.pay("1", "0120", 2025y / 6 / 1, 200'000);
        EXPECT_EQ(booked(c.balance()), expected) << described(variables);
    }
}

TEST(Svgen, TakesOffTheDaysThatTheSettlementPaid) {
    VacationCompany c{
        "SVGEN",
        {{"Pmc:Retirados", "E"}, {"Pmc:ConsNormRet", "S"}, {"Pmc:DescDiaDef", "S"}, {"Pmc:AgrCptRetiroHrs", "PVAC"}}};
    c.retire("1", 2025y / 6 / 18);  // 888 days earned 37
    c.settle("1", 2025y / 6 / 18, {{"0120", 3'000'000}});
    // settle is given only a concept and an amount, so the days paid are written straight into its
    // detail: 37 - 30 = 7.
    c.db.execute("UPDATE LQD SET DIAS = 30");
    EXPECT_EQ(c.balance().value().prdsldact, 7);
}

// Only May's pay period carries the closing mark C, so the average stops there and misses the
// raise of 1 June. sal_pro stays at 3,000,000, while sal_bas already shows 6,000,000.
TEST(Svgen, EndsTheAverageWithTheLastClosedPayPeriod) {
    VacationCompany c{"SVGEN", {{"Pmc:UltPerCer", "S"}}};
    c.add(Cpr{"M", "01", "2025", "05", "01", "", "C", 2025y / 5 / 1, may});
    c.add(Cpr{"M", "01", "2025", "06", "01", "", "", 2025y / 6 / 1, june});
    c.db.execute("INSERT INTO HSL (EMPLEADO, CNSHSL, F_AUMENTO, SALARIO) VALUES ('1', 99, '2025-06-01', 6000000)");
    const Ecs row = c.balance().value();
    EXPECT_EQ(std::tie(row.sal_pro, row.sal_bas), std::tuple(3'000'000, 6'000'000));
}

// Service runs on to 30 June, 900 days and 3,750,000, where stopping on the 15th would give 885
// days and 3,687,500. The row is still found under 15 June.
TEST(Svgen, RunsToTheEndOfThePayPeriodButDatesTheRowOnTheRun) {
    VacationCompany c{"SVGEN", {{"Pmc:LiqFechaFinMes", "S"}, {"Pmc:TipoPag", "F"}}};
    // Moves the start of the month's payments back to 1 May, so May's 70,000 counts as paid this
    // month. With nothing carried, the appropriation is 3,750,000 + 70,000.
    c.set("VACA", "Pmc:FIniAcuPagM", day_number(2025y / 5 / 1));
    c.add(Cpr{"M", "01", "2025", "06", "01", "", "", 2025y / 6 / 1, june});
    c.pay("1", "0120", 2025y / 5 / 1, 70'000);
    EXPECT_EQ(booked(c.balance(2025y / 6 / 15)), (Booked{3'750'000, 3'820'000, 70'000, 70'000}));
}

TEST(Svgen, AppropriatesNothingUnderAnUnknownKindAndSaysSoOnce) {
    VacationCompany c{"SVGEN", {{"Pmc:TpApropiacion", "X"}}};
    // A second employee is needed to tell a message given once per run from one given per
    // employee.
    c.hire("2", 2024y / 1 / 1, 3'000'000);
    EXPECT_EQ(booked(c.balance()), (Booked{3'750'000, 0, 0, 0}));
    const std::string log = c.log();
    // Must hold before the next check: if the text were missing, find and rfind would both return
    // npos and compare equal.
    ASSERT_THAT(log, HasSubstr("Pmc:TpApropiacion X"));
    EXPECT_EQ(log.find("Pmc:TpApropiacion X"), log.rfind("Pmc:TpApropiacion X"));
}

// Three employees fail for different reasons: 2 has no basic salary, 3 has an undefined payroll
// class, and 4 is paid in dollars with no rate loaded. The run carries on, and its single row is
// employee 1's.
TEST(Svgen, BadDataCostsOnlyThatEmployee) {
    VacationCompany c{"SVGEN", {{"Pmc:MnjMoneda", "F"}}};
    c.hire("2", 2024y / 1 / 1, 0);
    c.hire("3", 2024y / 1 / 1, 3'000'000, [](Emp& emp) { emp.clase_nom = "99"; });
    c.hire("4", 2024y / 1 / 1, 1'000);
    c.db.execute("UPDATE HSL SET OTRA_MONEDA = 1, MONEDA = 'USD' WHERE EMPLEADO = '4'");
    const Tally tally = c.consolidate("VACA", june);
    EXPECT_EQ(std::tie(tally.rows, tally.employees_in_error), std::tuple(1, 3));
    for (const char* row : {" Revise 2 Perez 2 Empleado sin Basico ", "Clase de nomina no definida 3",
                            "Para empleado 4 Salario por otra moneda CON INCOVENIENTES"})
        EXPECT_THAT(c.log(), HasSubstr(row));
}

}  // namespace
}  // namespace vorta
