// A leaver's money counts once, in every policy that closes a leaver's balance: one table of policies and their
// leaver letters, run under both modes, with the settlement paid in the month of leaving or one or two months later,
// and recorded before or after the month of leaving is consolidated; and once with the payroll showing only part of
// the settlement, which is paid whole all the same, whichever of the two the letter looks at first. Each scenario is
// consolidated and posted month by month, and judged on its stored rows and its posting.

#include <future>

#include "posting/request.h"
#include "suite/zedra/ledger.h"
#include "support/company.h"

namespace vorta {
namespace {

using Variables = std::vector<sample::Variable>;

const Date may = 2025y / 5 / 31, left_on = 2025y / 6 / 20;
const Date month_ends[] = {may, 2025y / 6 / 30, 2025y / 7 / 31, 2025y / 8 / 31};

/// What a leaver's rows are judged by.
enum Rule : unsigned {
    ledger = 1,   ///< Previous balance + appropriation - payments = balance, the previous balance the last one.
    adds_up = 2,  ///< From the month of leaving on the appropriations add up to what was paid less what was carried.
    stays_closed = 4,  ///< Once closed at 0 with the settlement shown as paid, later months appropriate nothing.
    posted = 8,        ///< Each month's posting books that month's appropriation.
    every_rule = ledger | adds_up | stays_closed | posted,
};

/// A concept whose rows are judged, and what the final settlement pays it, in a concept of the payroll.
struct Judged {
    std::string concepto, paid_in;
    double settled;
};

/// A leaver letter, and the rules its documented meaning leaves to it.
struct Letter {
    std::string letter;
    unsigned rules = every_rule;
    bool month_by_month = true;  ///< Mode "M" applies to it.
    Variables variables{};       ///< Of the concept, that the letter's meaning depends on.
};

struct Policy {
    std::string politica, concepto;  ///< The policy, and the concept that is consolidated.
    std::vector<Judged> judged;
    Variables variables;  ///< The concept's, but for its leaver letter and its mode.
    std::vector<std::pair<std::string, Variables>> companions;   ///< Concepts whose rows it also writes.
    std::vector<std::pair<std::string, std::string>> groupings;  ///< Each of one concept.
    std::vector<Letter> letters;
};

const std::vector<Policy> policies = {
    {
        "SCEGN",
        "CESA",
        {{"CESA", "0100", 1'500'000}, {"INTC", "0101", 85'000}},
        {{"Pmc:Cpto_i", "INTC"},
         {"Pmc:TpApropiacion", "G"},
         {"Pmc:Agrup_Cpt_Pag", "PCES"},
         {"Pmc:ManejoRet", "S"},
         {"Pmc:AgrCptRetiro", "PCES"},
         {"Pmc:BusCesACU", "S"},
         {"Pmc:Agrup_Cpt_CES", "PCES"},
         {"Pmc:BusIntCesACU", "S"},
         {"Pmc:Agrup_Cpt_INT", "PINT"}},
        {{"INTC", {{"Pmc:TpApropiacion", "G"}, {"Pmc:soloPagMes", "S"}, {"Pmc:AgrCptRetiro", "PINT"}}}},
        {{"PCES", "0100"}, {"PINT", "0101"}},
        // "S" takes the previous balance as paid: it appropriates nothing, whatever is paid.
        {{"L"}, {"P"}, {"E"}, {"N"}, {"G"}, {"A"}, {"M"}, {"EP"}, {"S", ledger | posted}},
    },
    {
        "SPRGN",
        "PRIM",
        {{"PRIM", "0110", 1'450'000}},
        {{"Pmc:TipCld", "C"},
         {"Pmc:Dias_Pag", "1500"},
         {"Pmc:MnjFechasInf", "Semestre"},
         {"Pmc:F_UlPag", "99"},
         {"Pmc:F_IniAcu", "99"},
         {"Pmc:AgrPagPrmAct", "PPRI"},
         {"Pmc:BsqAnticipos", "S"},
         {"Pmc:Agrup_Cpt_Pag", "PPRI"},
         {"Pmc:AgrCptRetiro", "PPRI"}},
        {},
        {{"PPRI", "0110"}},
        // "LA" appropriates nothing for a leaver.
        {{"P"}, {"N"}, {"S"}, {"L"}, {"W"}, {"CW"}, {"AR"}, {"AS"}, {"EP"}, {"G"}, {"A"}, {"LA", posted}},
    },
    {
        "SPRES",
        "PSEM",
        {{"PSEM", "0112", 500'000}},
        {{"Pmc:TipCld", "C"},
         {"Pmc:Dias_Pag", "5"},
         {"Pmc:F_UlPag", std::to_string(Date{2024, 12, 30}.number())},
         {"Pmc:F_IniAcu", std::to_string(Date{2025, 1, 1}.number())},
         {"Pmc:AgrCptRetiro", "PSEP"}},
        {},
        {{"PSEP", "0112"}},
        {{"P"}, {"N"}, {"S"}, {"L"}, {"W"}, {"CW"}, {"AR"}, {"EP"}},
    },
    {
        "SVGEN",
        "VACA",
        {{"VACA", "0120", 2'000'000}},
        {{"Pmc:TipCld", "C"},
         {"Pmc:Anticipos", "F"},
         {"Pmc:RevAnoAntig", "S"},
         {"Pmc:Agr_Pag_Vac", "PVAC"},
         {"Pmc:AgrPagVacAct", "PVAC"},
         {"Pmc:Agrup_Cpt_Pag", "PVAC"},
         {"Pmc:AgrCptRetiro", "PVAC"}},
        {},
        {{"PVAC", "0120"}},
        // "S" takes the previous balance as paid; "E" and "N" release it, and show the settlement of the month. Under
        // "Pmc:ValPagoMes" "S", "A" shows the month's payments in the settlement's place.
        {{"A"},
         {"A", every_rule, true, {{"Pmc:ValPagoMes", "S"}}},
         {"L"},
         {"G"},
         {"W"},
         {"P"},
         {"S", ledger | posted},
         {"E", posted},
         {"N", posted}},
    },
    {
        "SPVGA",
        "VACP",
        {{"VACP", "0120", 2'000'000}},
        {{"Pmc:TipCld", "C"},
         {"Pmc:Anticipos", "F"},
         {"Pmc:RevAnoAntig", "S"},
         {"Pmc:Agr_Pag_Vac", "PVAC"},
         {"Pmc:AgrPagVacAct", "PVAC"},
         {"Pmc:Agrup_Cpt_Pag", "PVAC"},
         {"Pmc:AgrCptRetiro", "PVAC"},
         {"Pmc:Tp_Prim", "D"},
         {"Pmc:Prim_Vac", "500"}},
        {},
        {{"PVAC", "0120"}},
        {{"A"}},
    },
    {
        "SPRVG",
        "VACB",
        {{"VACB", "0120", 2'000'000}},
        {{"Pmc:TipCld", "C"},
         {"Pmc:Anticipos", "F"},
         {"Pmc:Agr_Pag_Vac", "PVAC"},
         {"Pmc:AgrPagPVacAct", "PVAC"},
         {"Pmc:Agrup_Cpt_Pag", "PVAC"},
         {"Pmc:AgrCptRetiro", "PVAC"}},
        {},
        {{"PVAC", "0120"}},
        // "S" takes the previous balance as paid. Mode "M" applies to "G" alone.
        {{"L", every_rule, false}, {"G"}, {"S", ledger | posted}},
    },
};

enum class Recorded { before, after };

struct Scenario {
    const Policy* policy;
    Letter letter;
    std::string mode;         ///< "Pmc:ConsolidadoMes": blank or "M".
    int months_late;          ///< Of the payment, after the month of leaving.
    Recorded recorded;        ///< The settlement, against the consolidation of the month of leaving.
    bool short_paid = false;  ///< The payroll pays a tenth less than the settlement records.

    std::string name() const {
        return concat(policy->politica, " ", letter.letter, letter_variables(), " mode '", mode, "' paid ", months_late,
                      " months late", short_paid ? ", short," : "", " recorded ",
                      recorded == Recorded::before ? "before" : "after");
    }
    std::string letter_variables() const {
        std::string text;
        for (const auto& [name, value] : letter.variables) text += concat(" ", name, " ", value);
        return text;
    }
    /// What the payroll pays of the settlement.
    double in_payroll(const Judged& judged) const { return short_paid ? judged.settled * 0.9 : judged.settled; }

    /// Blank mode follows a payment made in the month of leaving, or a settlement recorded when it is consolidated.
    bool followed() const {
        return (mode == "M" && letter.month_by_month) || months_late == 0 || recorded == Recorded::before;
    }
};

/// What the posting of a month booked for the employee on the concept, debits less credits.
double booked(Company& company, const std::string& concepto, Date month_end) {
    double total = 0;
    company.db.query({"SELECT TIPO, VALOR FROM MCN WHERE EMPLEADO = '1' AND CONCEPTO = ? AND ANO = ? AND MES = ?"
                      " AND TIPO_PPR = 'C'",
                      concepto, month_end.ano(), month_end.mes()},
                     [&](const sql::Row& row) { total += (row.text(0) == "DB" ? 1 : -1) * row.real(1); });
    return total;
}

bool same(double a, double b) { return std::abs(a - b) < 0.005; }

/// The faults that the scenario's rows and posting show.
std::vector<std::string> judge(Company& company, const Scenario& s,
                               const std::map<std::string, std::vector<double>>& books) {
    std::vector<std::string> faults;
    for (const Judged& judged : s.policy->judged) {
        const auto fault = [&](Date month, const auto&... what) {
            faults.push_back(concat(judged.concepto, " ", month.iso(), ": ", what...));
        };
        std::optional<Ecs> last = company.ecs("1", judged.concepto, may);
        const double carried = last ? last->vlrsldact : 0;
        double appropriated = 0, shown_paid = 0;
        bool closed = false, any = false;
        for (std::size_t m = 1; m < std::size(month_ends); ++m) {
            const Date month_end = month_ends[m];
            const std::optional<Ecs> row = company.ecs("1", judged.concepto, month_end);
            const double in_books = books.at(judged.concepto)[m];
            if ((s.letter.rules & posted) && !same(in_books, row ? row->vlrapract : 0))
                fault(month_end, "posted ", in_books, " for an appropriation of ", row ? row->vlrapract : 0);
            if (!row) continue;
            any = true;
            const std::string figures =
                concat(row->vlrsldant, " + ", row->vlrapract, " - ", row->vlrpagact, " = ", row->vlrsldact);
            if (s.letter.rules & ledger) {
                if (!same(row->vlrsldant + row->vlrapract - row->vlrpagact, row->vlrsldact))
                    fault(month_end, "does not add up: ", figures);
                if (!same(row->vlrsldant, last ? last->vlrsldact : 0))
                    fault(month_end, "previous balance ", row->vlrsldant, " where the last was ",
                          last ? last->vlrsldact : 0);
            }
            if ((s.letter.rules & stays_closed) && closed && (row->vlrapract != 0 || row->vlrpagact != 0))
                fault(month_end, "closed, and yet ", figures);
            appropriated += row->vlrapract;
            shown_paid += row->vlrpagact;
            closed = closed || (row->vlrsldact == 0 && shown_paid >= judged.settled);
            last = row;
        }
        if (!any) fault(month_ends[1], "no row for the leaver from the month of leaving on");
        if ((s.letter.rules & adds_up) && s.followed() && !same(appropriated, judged.settled - carried))
            fault(month_ends[3], "appropriated ", appropriated, " from the month of leaving on, where ", judged.settled,
                  " was paid and ", carried, " carried in");
    }
    if (faults.empty()) return faults;
    // The rows, to read the faults by.
    for (const Judged& judged : s.policy->judged)
        for (const Date month_end : month_ends)
            if (const std::optional<Ecs> row = company.ecs("1", judged.concepto, month_end))
                faults.push_back(concat(judged.concepto, " ", month_end.iso(), " stores ", row->vlrsldant, " + ",
                                        row->vlrapract, " - ", row->vlrpagact, " = ", row->vlrsldact));
    return faults;
}

/// A company with the policy's concepts under the letter and the mode, their posting rules, and employee "1", hired in
/// 2019 at 3,000,000 a month.
void set_up(Company& company, const Policy& policy, const Letter& letter, const std::string& mode) {
    company.define(policy.concepto, policy.politica, {{"Pmc:Retirados", letter.letter}, {"Pmc:ConsolidadoMes", mode}});
    for (const auto& [name, value] : policy.variables) company.set(policy.concepto, name, value);
    for (const auto& [name, value] : letter.variables) company.set(policy.concepto, name, value);
    for (const auto& [concepto, variables] : policy.companions) {
        company.define(concepto, "");
        for (const auto& [name, value] : variables) company.set(concepto, name, value);
    }
    for (const auto& [agrupacion, concepto] : policy.groupings) company.group(agrupacion, {concepto});
    for (const Judged& judged : policy.judged)
        company.add(Ccu{.concepto = judged.concepto,
                        .cuenta = "5105",
                        .tipo = "D",
                        .tp_fte = "L",
                        .idf_prv = "C",
                        .comprobante = "PRV",
                        .ind_tercero = "N",
                        .ind_cco = "Movimiento",
                        .estructura = "CCOSTO"});
    company.hire("1", 2019y / 3 / 1, 3'000'000);
}

std::vector<std::string> run(const Scenario& s, sql::Engine engine) {
    const Policy& policy = *s.policy;
    Company company{engine};
    set_up(company, policy, s.letter, s.mode);

    const auto settle = [&] {
        std::vector<std::pair<std::string, double>> lines;
        for (const Judged& judged : policy.judged) lines.emplace_back(judged.paid_in, judged.settled);
        company.settle("1", left_on, lines);
    };
    std::map<std::string, std::vector<double>> books;
    for (std::size_t m = 0; m < std::size(month_ends); ++m) {
        const Date month_end = month_ends[m];
        if (m == 1) {
            company.retire("1", left_on);
            if (s.recorded == Recorded::before) settle();
        }
        if (m == 2 && s.recorded == Recorded::after) settle();
        if (m == 1 + static_cast<std::size_t>(s.months_late))
            for (const Judged& judged : policy.judged)
                company.pay("1", judged.paid_in, month_end.first_of_month(), s.in_payroll(judged));
        company.add(Cpc{"01", month_end.ano(), month_end.mes(), month_end.first_of_month(), month_end});
        company.consolidate(policy.concepto, month_end);
        PostingRequest request{.ano = month_end.ano(), .mes = month_end.mes(), .fecha = month_end};
        EXPECT_TRUE(wiccontecs(company.ctx, request.text())) << s.name() << "\n" << company.log();
        for (const Judged& judged : policy.judged)
            books[judged.concepto].push_back(booked(company, judged.concepto, month_end));
    }
    return judge(company, s, books);
}

std::vector<Scenario> every_scenario() {
    std::vector<Scenario> all;
    for (const Policy& policy : policies)
        for (const Letter& letter : policy.letters)
            for (const char* mode : {"", "M"}) {
                for (const int months_late : {0, 1, 2})
                    for (const Recorded recorded : {Recorded::before, Recorded::after})
                        all.push_back({&policy, letter, mode, months_late, recorded});
                // Settled and paid in the month of leaving, both known at once.
                all.push_back({&policy, letter, mode, 0, Recorded::before, true});
            }
    return all;
}

TEST(Leavers, ALeaversMoneyCountsOnceWhateverThePolicyLetterModeAndMonthOfPayment) {
    const std::vector<Scenario> scenarios = every_scenario();
    for (const sql::Engine engine : both_engines) {
        // Four at a time, each on a company of its own; one at a time where the rows of each company are kept, which
        // are numbered in the order the companies close.
        const int at_once = std::getenv("VORTA_KEEP_ROWS") ? 1 : 4;
        std::vector<std::vector<std::string>> faults(scenarios.size());
        std::atomic<std::size_t> next = 0;
        const auto work = [&] {
            for (std::size_t i = next++; i < scenarios.size(); i = next++) faults[i] = run(scenarios[i], engine);
        };
        std::vector<std::future<void>> workers;
        for (int n = 0; n < at_once; ++n) workers.push_back(std::async(std::launch::async, work));
        for (std::future<void>& worker : workers) worker.get();
        for (std::size_t i = 0; i < scenarios.size(); ++i)
            EXPECT_THAT(faults[i], testing::IsEmpty())
                << scenarios[i].name() << (engine == sql::Engine::sqlite ? " on SQLite" : " on PostgreSQL");
    }
}

// Settled and paid in the month of leaving, June, and month by month: July shows nothing, and a further 10,000 paid in
// August is all that August books.
TEST(Leavers, OnceClosedOnlyANewPaymentCounts) {
    const Date june = 2025y / 6 / 30, july = 2025y / 7 / 31, august = 2025y / 8 / 31;
    for (const Policy& policy : policies)
        for (const Letter& letter : policy.letters) {
            if (!(letter.rules & stays_closed) || !letter.month_by_month) continue;
            SCOPED_TRACE(concat(policy.politica, " ", letter.letter));
            Company company;
            set_up(company, policy, letter, "M");
            company.consolidate(policy.concepto, may);
            company.retire("1", left_on);
            std::vector<std::pair<std::string, double>> lines;
            for (const Judged& judged : policy.judged) {
                lines.emplace_back(judged.paid_in, judged.settled);
                company.pay("1", judged.paid_in, june.first_of_month(), judged.settled);
                company.pay("1", judged.paid_in, august.first_of_month(), 10'000);
            }
            company.settle("1", left_on, lines);
            for (const Date month_end : {june, july, august}) company.consolidate(policy.concepto, month_end);
            for (const Judged& judged : policy.judged) {
                SCOPED_TRACE(judged.concepto);
                const std::optional<Ecs> in_july = company.ecs("1", judged.concepto, july);
                if (in_july) {
                    EXPECT_EQ(std::tuple(in_july->vlrapract, in_july->vlrpagact), std::tuple(0, 0));
                }
                const std::optional<Ecs> in_august = company.ecs("1", judged.concepto, august);
                ASSERT_TRUE(in_august);
                EXPECT_EQ(
                    std::tuple(in_august->vlrsldant, in_august->vlrapract, in_august->vlrpagact, in_august->vlrsldact),
                    std::tuple(0, 10'000, 10'000, 0));
            }
        }
}

// Left on 20 April and paid the settlement then, before the company consolidated with this module: no row follows the
// leaver until June, and June has nothing of that payment left to book.
TEST(Leavers, ALeaverFirstConsolidatedMonthsAfterLeavingIsNotProvidedForAgain) {
    for (const Policy& policy : policies)
        for (const Letter& letter : policy.letters)
            for (const char* mode : {"", "M"}) {
                SCOPED_TRACE(concat(policy.politica, " ", letter.letter, " mode '", mode, "'"));
                Company company;
                set_up(company, policy, letter, mode);
                company.retire("1", 2025y / 4 / 20);
                std::vector<std::pair<std::string, double>> lines;
                for (const Judged& judged : policy.judged) {
                    lines.emplace_back(judged.paid_in, judged.settled);
                    company.pay("1", judged.paid_in, 2025y / 4 / 1, judged.settled);
                }
                company.settle("1", 2025y / 4 / 20, lines);
                for (const Date month_end : {2025y / 6 / 30, 2025y / 7 / 31}) {
                    company.consolidate(policy.concepto, month_end);
                    for (const Judged& judged : policy.judged) {
                        const std::optional<Ecs> row = company.ecs("1", judged.concepto, month_end);
                        if (!row) continue;
                        EXPECT_EQ(std::tuple(row->vlrapract, row->vlrpagact), std::tuple(0, 0))
                            << judged.concepto << " " << month_end.iso();
                    }
                }
            }
}

}  // namespace
}  // namespace vorta
