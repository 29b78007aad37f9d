// A leaver's money counts once, in every policy that closes a leaver's balance: one table of policies and their
// leaver letters, each reading what was paid where it says (the final settlement or the payroll), run under both
// modes, with the settlement paid in the month of leaving or one or two months later, and recorded before or after the
// month of leaving is consolidated. Across those go the payroll paying only part of the settlement, paying it in two
// halves, or paying it on the policy's own payment grouping; a paid settlement that has nothing, or a line of 0, for
// the concept; a last row a year older than the month before leaving; the payroll paying him in the month of leaving
// beside the settlement; a settlement in cents; a leaving date corrected after its month was posted; a re-hire while
// the earlier period still waits for its payment, its settlement recorded even after his first month back; and a
// concept that reads no settlement grouping, under the settings that take a leaver's severance as paid before the
// ledger sees it. Each scenario is consolidated and posted month by month, and judged on its stored rows and its
// posting by what the documents of each letter say, which the letter table holds; where nothing is known paid in the
// month of leaving, by the figures that its family's page gives the letter, which `own_figures` holds in that page's
// words.

#include <future>

#include "posting/request.h"
#include "suite/zedra/ledger.h"
#include "support/company.h"
#include "support/watched_database.h"

namespace vorta {
namespace {

using Variables = std::vector<sample::Variable>;

const Date a_year_earlier = 2024y / 5 / 31, may = 2025y / 5 / 31, left_on = 2025y / 6 / 20;
const Date month_ends[] = {may, 2025y / 6 / 30, 2025y / 7 / 31, 2025y / 8 / 31};

/// What a leaver's rows are judged by.
enum Rule : unsigned {
    ledger = 1,  ///< Previous balance + appropriation - payments = balance, the previous balance the last one.
    /// What the rows show paid is what the letter's source paid, and the appropriations add up to it and to what is
    /// still owed, less what was carried in.
    adds_up = 2,
    stays_closed = 4,  ///< Once closed at 0 with the settlement shown as paid, later months appropriate nothing.
    posted = 8,        ///< Each month's posting books that month's appropriation.
    /// Month by month the balance is what the settlement still owes or, while none is recorded, what the balance
    /// before leaves once the month's payment comes off.
    waits = 16,
    every_rule = ledger | adds_up | stays_closed | posted | waits,
};

/// A concept whose rows are judged, what the final settlement pays it, in a concept of the payroll, and the concept
/// on which the payroll pays it through the policy's own payment grouping, if that is another.
struct Judged {
    std::string concepto, paid_in;
    double settled;
    std::string own_paid_in = {};
    /// What the letters that keep a leaver's balance under "M" keep, worked by hand and in whole pesos: the employee,
    /// hired in 2019 at 3,000,000 a month, has 170 days of service in 2025 on 20 June (commercial calendar).
    /// Severance: 170 x 3,000,000 / 360; the bonus: 15 days a semester, 170 / 180 of them at 100,000 a day. The
    /// interest row's own figures are another policy's concept's, which no document states for a leaver.
    std::optional<double> accrued_to_leaving = {};
};

/// Where a leaver letter reads what was paid.
enum class Reads { settlement, payroll };

/// Words of a document in docs, however its lines are broken.
struct Quote {
    std::string document, words;
};

const std::string saldos = "saldos.md", vacaciones = "politicas/vacaciones.md";

/// A leaver letter, and what its documents say of it.
struct Letter {
    std::string letter;
    Reads reads;
    /// Under "M" too, the recorded settlement stands in while the payroll has paid nothing since leaving. Outside "M"
    /// every letter that takes a payment takes the other source while its own knows nothing.
    bool settlement_stands_in_by_month = false;
    unsigned rules = every_rule;
    bool month_by_month = true;      ///< Mode "M" applies to it.
    Variables variables{};           ///< Of the concept, that the letter's meaning depends on.
    bool reads_own_grouping = true;  ///< It finds the payroll on the policy's own payment grouping.
    bool paid_to_enter = false;      ///< Month by month, it takes a leaver in only in a month that pays him.
    /// Under "M", while no settlement is recorded, the leaver of the month keeps the balance his letter gives him.
    bool keeps_balance = false;
    /// For a letter that takes no payment, what its documents say, word for word: the balances page's and its
    /// policy's page.
    std::vector<Quote> excused_by = {};
    /// While nothing is known paid, it owes the leaver what accrued to the leaving date; otherwise its own figures.
    bool owes_accrual = false;
};

const auto settlement = Reads::settlement;
const auto payroll = Reads::payroll;

struct Policy {
    std::string politica, concepto;  ///< The policy, and the concept that is consolidated.
    std::vector<Judged> judged;
    Variables variables;  ///< The concept's, but for its leaver letter and its mode.
    std::vector<std::pair<std::string, Variables>> companions;   ///< Concepts whose rows it also writes.
    std::vector<std::pair<std::string, std::string>> groupings;  ///< Each of one concept.
    Variables own;  ///< Those that put the policy's own payment groupings on "POWN", which holds the `own_paid_in`.
    std::vector<Letter> letters;
    bool whole_pesos = false;  ///< It rounds its stored balances to whole pesos.
};

const std::vector<Policy> policies = {
    {
        "SCEGN",
        "CESA",
        {{"CESA", "0100", 1'500'000, "0190", 1'416'667}, {"INTC", "0101", 85'000}},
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
        {{"Pmc:Agrup_Cpt_Pag", "POWN"}},
        // Every letter reads the settlement. "E" and "N" appropriate as usual, and "G" keeps the balance: the leaver
        // keeps his.
        {{"L", settlement},
         {"P", settlement},
         {"E", settlement, false, every_rule, true, {}, true, false, true, {}, true},
         {"N", settlement, false, every_rule, true, {}, true, false, true, {}, true},
         {"G", settlement, false, every_rule, true, {}, true, false, true},
         {"A", settlement},
         {"M", settlement},
         {"EP", settlement},
         {"S",
          settlement,
          false,
          ledger | posted,
          true,
          {},
          true,
          false,
          false,
          {{saldos,
            "Conservan sus propias cifras, y no toman pago alguno: `S` en SCEGN (el saldo anterior se da por pagado)"},
           {"politicas/cesantias.md", "`S`: el saldo anterior se da por pagado"}}}},
        true,
    },
    {
        "SPRGN",
        "PRIM",
        {{"PRIM", "0110", 1'450'000, "0119", 1'416'667}},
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
        {{"Pmc:AgrPagPrmAct", "POWN"}, {"Pmc:Agr_Pag_Prm", "POWN"}, {"Pmc:Agrup_Cpt_Pag", "POWN"}},
        // "N", "W" and "CW" take the settlement while the payroll has paid nothing, under "M" too. Under "M" the
        // leaver of the month keeps his accrual under "AR", "A", "AS" and "G".
        {{"P", settlement},
         {"N", payroll, true},
         {"S", payroll},
         {"L", settlement},
         {"W", payroll, true},
         {"CW", payroll, true},
         {"AR", payroll, false, every_rule, true, {}, true, false, true},
         {"AS", payroll, false, every_rule, true, {}, true, false, true},
         {"EP", payroll},
         {"G", payroll, false, every_rule, true, {}, true, false, true},
         {"A", payroll, false, every_rule, true, {}, true, false, true},
         {"LA",
          payroll,
          false,
          posted,
          true,
          {},
          true,
          false,
          false,
          {{saldos, "`LA` en SPRGN (no apropia)"}, {"politicas/primas.md", "`LA` tampoco apropia"}}}},
        true,
    },
    {
        "SPRES",
        "PSEM",
        {{"PSEM", "0112", 500'000, "0119"}},
        {{"Pmc:TipCld", "C"},
         {"Pmc:Dias_Pag", "5"},
         {"Pmc:F_UlPag", std::to_string(Date{2024, 12, 30}.number())},
         {"Pmc:F_IniAcu", std::to_string(Date{2025, 1, 1}.number())},
         {"Pmc:AgrCptRetiro", "PSEP"}},
        {},
        {{"PSEP", "0112"}},
        {{"Pmc:AgrPagPrmAct", "POWN"}, {"Pmc:Agr_Pag_Prm", "POWN"}, {"Pmc:Agrup_Cpt_Pag", "POWN"}},
        {{"P", settlement},
         {"N", payroll},
         {"S", payroll},
         {"L", settlement},
         {"W", payroll},
         {"CW", payroll},
         {"AR", payroll},
         {"EP", payroll}},
    },
    {
        "SVGEN",
        "VACA",
        {{"VACA", "0120", 2'000'000, "0129"}},
        {{"Pmc:TipCld", "C"},
         {"Pmc:Anticipos", "F"},
         {"Pmc:RevAnoAntig", "S"},
         {"Pmc:Agr_Pag_Vac", "PVAC"},
         {"Pmc:AgrPagVacAct", "PVAC"},
         {"Pmc:Agrup_Cpt_Pag", "PVAC"},
         {"Pmc:AgrCptRetiro", "PVAC"}},
        {},
        {{"PVAC", "0120"}},
        {{"Pmc:Agr_Pag_Vac", "POWN"}, {"Pmc:AgrPagVacAct", "POWN"}, {"Pmc:Agrup_Cpt_Pag", "POWN"}},
        // Under "Pmc:ValPagoMes" "S", "A" reads the month's payments in the settlement's place. "W" reads what the
        // payroll paid on the settlement's grouping, and then the settlement.
        {{"A", settlement},
         {"A", payroll, false, every_rule, true, {{"Pmc:ValPagoMes", "S"}}},
         {"L", settlement},
         {"G", payroll},
         {"W", payroll, true, every_rule, true, {}, false},
         {"P", settlement},
         {"S",
          settlement,
          false,
          ledger | posted,
          true,
          {},
          true,
          false,
          false,
          {{saldos, "no toman pago alguno"},
           {saldos, "`S`, `E` y `N` en SVGEN"},
           {vacaciones, "| `S` | 0 | el saldo anterior | 0 | GR |"}}},
         {"E",
          settlement,
          false,
          posted,
          true,
          {},
          true,
          false,
          false,
          {{saldos, "no toman pago alguno"},
           {saldos, "`S`, `E` y `N` en SVGEN"},
           {vacaciones,
            "| `E`, `N` | 0 | la liquidación del mes; con `N`, sin ella, el saldo anterior | − saldo anterior | G |"}}},
         {"N",
          settlement,
          false,
          posted,
          true,
          {},
          true,
          false,
          false,
          {{saldos, "no toman pago alguno"},
           {saldos, "`S`, `E` y `N` en SVGEN"},
           {vacaciones,
            "| `E`, `N` | 0 | la liquidación del mes; con `N`, sin ella, el saldo anterior | − saldo anterior | G "
            "|"}}}},
    },
    {
        "SPVGA",
        "VACP",
        {{"VACP", "0120", 2'000'000, "0129"}},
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
        {{"Pmc:Agr_Pag_Vac", "POWN"}, {"Pmc:AgrPagVacAct", "POWN"}, {"Pmc:Agrup_Cpt_Pag", "POWN"}},
        // The month's payments, then the settlement.
        {{"A", payroll, true}},
    },
    {
        "SPRVG",
        "VACB",
        {{"VACB", "0120", 2'000'000, "0129"}},
        {{"Pmc:TipCld", "C"},
         {"Pmc:Anticipos", "F"},
         {"Pmc:Agr_Pag_Vac", "PVAC"},
         {"Pmc:AgrPagPVacAct", "PVAC"},
         {"Pmc:Agrup_Cpt_Pag", "PVAC"},
         {"Pmc:AgrCptRetiro", "PVAC"}},
        {},
        {{"PVAC", "0120"}},
        {{"Pmc:AgrPagPVacAct", "POWN"}, {"Pmc:Agrup_Cpt_Pag", "POWN"}},
        // "S" takes the previous balance as paid. Mode "M" applies to "G" alone.
        {{"L", settlement, false, every_rule, false},
         {"G", payroll, false, every_rule, true, {}, true, true},
         {"S",
          settlement,
          false,
          ledger | posted,
          false,
          {},
          true,
          false,
          false,
          {{saldos, "no toman pago alguno"},
           {saldos, "y `S` en SPRVG"},
           {vacaciones, "| `S` | 0 | el saldo anterior | 0 | GR |"}}}},
    },
};

/// What a letter's own figures give a leaver in the month of leaving, outside mode "M", while neither the settlement
/// nor the payroll is known to have paid him: balance 0 and nothing paid, so that the previous balance is released;
/// balance 0 and the previous balance shown as paid; or the accrual to the leaving date kept, nothing paid.
enum class Own { released, previous_paid, accrual };

/// The letters of a policy whose own figures are `own`, on its concept or on `concepto` alone, under `setting` of the
/// concept if one is named; and the words of its family's page that say so.
struct OwnFigures {
    std::string politica, letters;
    Own own;
    Quote said;
    std::string concepto = {}, setting = {};
};

const std::vector<OwnFigures> own_figures = {
    // Under "Pmc:ManejoRet", "Pmc:BusCesACU" and "Pmc:BusIntCesACU" "S" the previous balance is taken as paid.
    {"SCEGN",
     "L P A M G ",
     Own::previous_paid,
     {saldos, "en SCEGN, `ManejoRet` y `BusCesACU` `S` dan por pagado el saldo de un retirado"}},
    {"SCEGN", "E N ", Own::accrual, {saldos, "`E` y `N` conservan la cesantía causada hasta el retiro"}, "CESA"},
    {"SCEGN", "E N ", Own::released, {"politicas/cesantias.md", "`E`, `N`: apropiación normal"}, "INTC"},
    {"SCEGN", "EP ", Own::released, {"politicas/cesantias.md", "`EP`: también, con saldo 0"}},
    {"SPRGN",
     "S N A AR AS G EP W CW ",
     Own::released,
     {"politicas/primas.md", "saldo 0; se apropian los pagos del mes menos el saldo anterior"}},
    {"SPRGN",
     "L P ",
     Own::previous_paid,
     {"politicas/primas.md", "| `L`, `P` | se apropia la diferencia con la liquidación definitiva"}},
    {"SPRES", "N S AR EP W CW ", Own::released, {"politicas/primas.md", "La prima de un retirado es 0."}},
    {"SPRES",
     "L P ",
     Own::previous_paid,
     {"politicas/primas.md", "| `L`, `P` | se apropia la diferencia con la liquidación definitiva"}},
    {"SVGEN", "A ", Own::released, {vacaciones, "Con `ValPagoMes` `S` (G), los del mes."}, {}, "Pmc:ValPagoMes"},
    {"SVGEN",
     "A L P W ",
     Own::previous_paid,
     {vacaciones, "| `A`, `L` | 0 | la liquidación; sin ella, el saldo anterior."}},
    {"SVGEN", "G ", Own::released, {vacaciones, "| `G` | 0 | los del mes | pagos − saldo anterior | GR |"}},
    {"SPVGA",
     "A ",
     Own::previous_paid,
     {vacaciones, "En P, los del mes; sin ellos, la liquidación; sin ella, el saldo anterior"}},
    {"SPRVG", "L ", Own::previous_paid, {vacaciones, "| `A`, `L` | 0 | la liquidación; sin ella, el saldo anterior."}},
    {"SPRVG", "G ", Own::released, {vacaciones, "| `G` | 0 | los del mes | pagos − saldo anterior | GR |"}},
};

/// The row of `own_figures` of the letter on the concept: the first that names its policy, its letter, the concept or
/// none, and the letter's setting or none.
const OwnFigures* own_figures_of(const Policy& policy, const Letter& letter, const std::string& concepto) {
    for (const OwnFigures& row : own_figures) {
        const bool setting =
            row.setting.empty()
                ? letter.variables.empty()
                : std::ranges::any_of(letter.variables, [&](const auto& v) { return v.name == row.setting; });
        if (row.politica == policy.politica &&
            concat(" ", row.letters).find(concat(" ", letter.letter, " ")) != std::string::npos &&
            (row.concepto.empty() || row.concepto == concepto) && setting)
            return &row;
    }
    return nullptr;
}

/// When the settlement is recorded: before the month of leaving is consolidated, after it, or, for a re-hire, only
/// after his first month back.
enum class Recorded { before, after, after_return };
/// What the paid final settlement holds for the judged concepts.
enum class Line { paid, zero, missing };

struct Scenario {
    const Policy* policy;
    Letter letter;
    std::string mode;  ///< "Pmc:ConsolidadoMes": blank or "M".
    int months_late;   ///< Of the payment, after the month of leaving.
    Recorded recorded = Recorded::before;
    double share = 1;           ///< Of the settlement, that the payroll pays.
    bool halves = false;        ///< The payroll pays in two halves, in the month of leaving and the next.
    bool own_grouping = false;  ///< The payroll pays on the policy's own payment grouping.
    Line line = Line::paid;
    bool old_row = false;  ///< The last row before leaving is 13 months older, and holds half the settlement.
    /// Paid by the payroll on the 1st of the month of leaving, beside the settlement, to an employee paid by the
    /// fortnight: the settlement's lines reach the payroll in the fortnight that he leaves in, or a later one.
    double advance = 0;
    double cents = 0;  ///< Of the settlement of each concept, beyond whole pesos.
    /// The leaving date is moved to 10 July once June is consolidated and posted; the payroll pays in July.
    bool corrected = false;
    /// Hired again on the 1st of the month that is this many months after the month of leaving, while half the
    /// settlement waits: the payroll pays that half in the month of the hire.
    int rehired_after = 0;
    /// The concept reads no settlement grouping, and no settlement is recorded nor paid.
    bool unread = false;

    std::string name() const {
        std::string text = concat(policy->politica, " ", letter.letter, letter_variables(), " mode '", mode, "' paid ",
                                  months_late, " months late");
        for (const auto& [holds, what] : {std::pair{share < 1, "short"},
                                          {halves, "in halves"},
                                          {own_grouping, "on the policy's own grouping"},
                                          {line == Line::zero, "a line of 0"},
                                          {line == Line::missing, "no line"},
                                          {old_row, "last row a year older"},
                                          {advance != 0, "paid beside the settlement in the month of leaving"},
                                          {cents != 0, "in cents"},
                                          {corrected, "the leaving date corrected to July"},
                                          {rehired_after == 1, "hired again on 1 July"},
                                          {rehired_after == 2, "hired again on 1 August"},
                                          {unread, "reading no settlement grouping, none recorded"}})
            if (holds) text += concat(", ", what);
        return concat(text, ", recorded ",
                      recorded == Recorded::before  ? "before"
                      : recorded == Recorded::after ? "after"
                                                    : "after his first month back");
    }
    std::string letter_variables() const {
        std::string text;
        for (const auto& [name, value] : letter.variables) text += concat(" ", name, " ", value);
        return text;
    }
    bool by_month() const { return mode == "M" && letter.month_by_month; }
    double settled(const Judged& judged) const { return line == Line::paid ? judged.settled + cents : 0; }
    /// The month of `month_ends` from whose consolidation on the settlement is recorded.
    std::size_t recorded_at() const {
        return recorded == Recorded::before  ? 0
               : recorded == Recorded::after ? 2
                                             : 2 + static_cast<std::size_t>(rehired_after);
    }
    /// The settlement is recorded when the month of `month_ends[m]` is consolidated.
    bool recorded_in(std::size_t m) const { return m >= recorded_at(); }
    /// What the payroll pays in the month of `month_ends[m]` of the settlement.
    double in_payroll(const Judged& judged, std::size_t m) const {
        if (line != Line::paid) return 0;
        const double settled = this->settled(judged);
        if (rehired_after) return m == 1 || m == 1 + static_cast<std::size_t>(rehired_after) ? settled / 2 : 0;
        if (halves) return m == 1 || m == 2 ? settled / 2 : 0;
        return m == 1 + static_cast<std::size_t>(months_late) ? settled * share : 0;
    }
    const std::string& paid_in(const Judged& judged) const {
        return own_grouping && !judged.own_paid_in.empty() ? judged.own_paid_in : judged.paid_in;
    }

    /// What the documents say the letter knows paid from the month of leaving to that of `month_ends[m]`, given what
    /// it knew a month earlier. Month by month, the payroll as it pays, or the settlement where it stands in while the
    /// payroll has paid nothing; otherwise the letter's own source, the settlement beside what the payroll paid in the
    /// pay periods before he left, or the payroll, and the other source while the letter's own knows nothing.
    double known(const Judged& judged, std::size_t m, double known_before) const {
        double in_payroll = 0;
        for (std::size_t k = 1; k <= m; ++k) in_payroll += this->in_payroll(judged, k) + (k == 1 ? advance : 0);
        const bool recorded = recorded_in(m), by_settlement = letter.reads == Reads::settlement;
        const double settled = this->settled(judged);
        double own = in_payroll;
        if (by_month()) {
            if (!by_settlement && letter.settlement_stands_in_by_month && in_payroll == 0 && recorded) own = settled;
        } else if (by_settlement) {
            if (recorded) own = settled + advance;
        } else if (in_payroll == 0 && recorded) {
            own = settled;
        }
        return std::max(known_before, own);
    }
    /// Whether, outside the monthly mode, neither source knows anything paid in the month of leaving: the letter's own
    /// figures then stand, as its family's page gives them.
    bool knows_nothing_at_first() const {
        return !by_month() && recorded == Recorded::after && advance == 0 && (months_late > 0 || line != Line::paid) &&
               !rehired_after;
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
    const unsigned rules = s.letter.rules;
    for (const Judged& judged : s.policy->judged) {
        const auto fault = [&](Date month, const auto&... what) {
            faults.push_back(concat(judged.concepto, " ", month.iso(), ": ", what...));
        };
        std::optional<Ecs> last = company.ecs("1", judged.concepto, s.old_row ? a_year_earlier : may);
        const double carried = last ? last->vlrsldact : 0;
        if (s.unread) {
            // What the policy's concept, which does not read the settlement's lines, owes him: the accrual to the
            // leaving date where its letter owes that, every month that shows him; else the previous balance is taken
            // as paid in the month of leaving.
            if (judged.concepto != s.policy->concepto) continue;
            const double owed = s.letter.owes_accrual ? judged.accrued_to_leaving.value() : 0;
            for (std::size_t m = 1; m < std::size(month_ends); ++m) {
                const std::optional<Ecs> row = company.ecs("1", judged.concepto, month_ends[m]);
                const double paid = m == 1 && !s.letter.owes_accrual ? carried : 0, before = m == 1 ? carried : owed;
                if (!same(books.at(judged.concepto)[m], row ? row->vlrapract : 0))
                    fault(month_ends[m], "posted ", books.at(judged.concepto)[m], " for an appropriation of ",
                          row ? row->vlrapract : 0);
                if (!row && m == 1) fault(month_ends[m], "no row for the leaver in the month of leaving");
                if (row && !(same(row->vlrsldant, before) && same(row->vlrapract, owed - before + paid) &&
                             same(row->vlrpagact, paid) && same(row->vlrsldact, owed)))
                    fault(month_ends[m], "stores ", row->vlrsldant, " + ", row->vlrapract, " - ", row->vlrpagact, " = ",
                          row->vlrsldact, " where ", before, " + ", owed - before + paid, " - ", paid, " = ", owed);
            }
            continue;
        }
        const double settled = s.settled(judged);
        double appropriated = 0, shown_paid = 0, known = 0;
        bool closed = false, any = false;
        // What he is owed at the end: 0 once anything is known paid; else what his letter gives him.
        double owed_at_first = 0;
        for (std::size_t m = 1; m < std::size(month_ends); ++m) {
            const Date month_end = month_ends[m];
            // A re-hire's rows of the new period are an active employee's: what they owe is the new accrual.
            const bool rehired = s.rehired_after && m >= 1 + static_cast<std::size_t>(s.rehired_after);
            const std::optional<Ecs> row = company.ecs("1", judged.concepto, month_end);
            const double in_books = books.at(judged.concepto)[m];
            if ((rules & posted) && !same(in_books, row ? row->vlrapract : 0))
                fault(month_end, "posted ", in_books, " for an appropriation of ", row ? row->vlrapract : 0);
            if (!row) continue;
            const std::string figures =
                concat(row->vlrsldant, " + ", row->vlrapract, " - ", row->vlrpagact, " = ", row->vlrsldact);
            if (rules & ledger) {
                if (!same(row->vlrsldant + row->vlrapract - row->vlrpagact, row->vlrsldact))
                    fault(month_end, "does not add up: ", figures);
                if (!same(row->vlrsldant, last ? last->vlrsldact : 0))
                    fault(month_end, "previous balance ", row->vlrsldant, " where the last was ",
                          last ? last->vlrsldact : 0);
            }
            if ((rules & stays_closed) && closed && !rehired && (row->vlrapract != 0 || row->vlrpagact != 0))
                fault(month_end, "closed, and yet ", figures);
            // Its own figures stand where the letter knows nothing in the month of leaving, as its family's page
            // gives them; a later month counts only what its source comes to know beyond them.
            if (!any && (rules & adds_up) && s.knows_nothing_at_first()) {
                const OwnFigures* own = own_figures_of(*s.policy, s.letter, judged.concepto);
                if (!own) {
                    fault(month_end, "no page says what its letter gives with nothing known paid");
                } else {
                    known = own->own == Own::previous_paid ? carried : 0;
                    owed_at_first = own->own == Own::accrual ? judged.accrued_to_leaving.value() : 0;
                    if (!same(row->vlrpagact, known) || !same(row->vlrsldact, owed_at_first))
                        fault(month_end, "with nothing known paid stores ", figures, " where its letter gives ",
                              carried, " + ", owed_at_first - carried + known, " - ", known, " = ", owed_at_first);
                }
            }
            any = true;
            const double known_before = known;
            known = s.known(judged, m, known);
            if (known > known_before) owed_at_first = 0;
            appropriated += row->vlrapract;
            shown_paid += row->vlrpagact;
            if ((rules & adds_up) && !same(shown_paid, known))
                fault(month_end, "shows ", shown_paid, " paid so far where its source knows ", known, " paid");
            if ((rules & waits) && s.by_month() && !rehired) {
                // The settlement still owed or, while none is recorded, the leaver's balance: the one his letter
                // keeps in the month of leaving, or else the previous one, less what was paid. A letter that keeps
                // the balance and gives a value of 0 (the interest row's) keeps nothing: the previous one stands.
                double owed = std::max(row->vlrsldant - row->vlrpagact, 0.0);
                if (s.recorded_in(m))
                    owed = std::max(settled - shown_paid, 0.0);
                else if (s.letter.keeps_balance && m == 1 && judged.accrued_to_leaving)
                    owed = std::max(*judged.accrued_to_leaving - shown_paid, 0.0);
                if (!same(row->vlrsldact, owed))
                    fault(month_end, "balance ", row->vlrsldact, " where ", owed, " waits");
            }
            closed = closed || (row->vlrsldact == 0 && shown_paid >= settled);
            last = row;
        }
        if (!any) fault(month_ends[1], "no row for the leaver from the month of leaving on");
        if (!(rules & adds_up) || !any) continue;
        if (!s.by_month() && !s.rehired_after && !same(last->vlrsldact, owed_at_first))
            fault(month_ends[3], "keeps a balance of ", last->vlrsldact, " where ", owed_at_first, " is owed");
        if (!same(appropriated, last->vlrsldact + shown_paid - carried))
            fault(month_ends[3], "appropriated ", appropriated, " from the month of leaving on, where ", shown_paid,
                  " was paid, ", last->vlrsldact, " is owed and ", carried, " was carried in");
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
void set_up(Company& company, const Policy& policy, const Letter& letter, const std::string& mode,
            bool own_grouping = false) {
    company.define(policy.concepto, policy.politica, {{"Pmc:Retirados", letter.letter}, {"Pmc:ConsolidadoMes", mode}});
    for (const auto& [name, value] : policy.variables) company.set(policy.concepto, name, value);
    for (const auto& [name, value] : letter.variables) company.set(policy.concepto, name, value);
    for (const auto& [concepto, variables] : policy.companions) {
        company.define(concepto, "");
        for (const auto& [name, value] : variables) company.set(concepto, name, value);
    }
    for (const auto& [agrupacion, concepto] : policy.groupings) company.group(agrupacion, {concepto});
    if (own_grouping) {
        for (const auto& [name, value] : policy.own) company.set(policy.concepto, name, value);
        for (const Judged& judged : policy.judged)
            if (!judged.own_paid_in.empty()) company.group("POWN", {judged.own_paid_in});
    }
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
    set_up(company, policy, s.letter, s.mode, s.own_grouping);
    if (s.unread)
        company.db.execute({"DELETE FROM CVR WHERE CONCEPTO = ? AND VARIABLE_ = 'Pmc:AgrCptRetiro'", policy.concepto});
    if (s.advance != 0) {
        company.add(Tnm{"Q", 15, 8, 240});
        company.add(Nom{"Q", "01", "C", "Quincenal"});
        // Its fortnights, from May to August.
        for (Date first = may.first_of_month(); first <= month_ends[3]; first = first.plus_months(1)) {
            company.add(Cpr{"Q", "01", first.ano(), first.mes(), "01", "", "", first, first.with_day(15)});
            company.add(
                Cpr{"Q", "01", first.ano(), first.mes(), "02", "", "", first.with_day(16), first.last_of_month()});
        }
        company.db.execute("UPDATE EMP SET TIPO_NOM = 'Q' WHERE EMPLEADO = '1'");
    }

    const auto settle = [&] {
        // A settlement with nothing for the concepts pays the salary owed.
        std::vector<std::pair<std::string, double>> lines{{"0001", 500'000}};
        if (s.line != Line::missing)
            for (const Judged& judged : policy.judged) lines.emplace_back(judged.paid_in, s.settled(judged));
        company.settle("1", left_on, lines);
    };
    if (s.old_row)
        for (const Judged& judged : policy.judged)
            company.carry("1", judged.concepto, a_year_earlier, judged.settled / 2);
    std::map<std::string, std::vector<double>> books;
    for (std::size_t m = 0; m < std::size(month_ends); ++m) {
        const Date month_end = month_ends[m];
        if (m == 1) {
            company.retire("1", left_on);
            if (s.recorded == Recorded::before && !s.unread) settle();
            for (const Judged& judged : policy.judged)
                if (s.advance != 0) company.pay("1", s.paid_in(judged), month_end.first_of_month(), s.advance);
        }
        if (m == s.recorded_at() && s.recorded != Recorded::before) settle();
        if (m == 2 && s.corrected) {
            const Date later = 2025y / 7 / 10;
            company.db.execute({"UPDATE EMP SET F_RETIRO = ? WHERE EMPLEADO = '1'", later});
            company.db.execute({"UPDATE LQE SET F_RETIRO = ?, PER_PRO_ACUM = '20250701' WHERE EMPLEADO = '1'", later});
        }
        if (s.rehired_after && m == 1 + static_cast<std::size_t>(s.rehired_after))
            company.db.execute(
                {"UPDATE EMP SET ESTADO = '', F_ANTIGUEDAD = ? WHERE EMPLEADO = '1'", month_end.first_of_month()});
        for (const Judged& judged : policy.judged)
            if (const double paid = s.unread ? 0 : s.in_payroll(judged, m); paid != 0)
                company.pay("1", s.paid_in(judged),
                            month_end.first_of_month() + (s.corrected || s.advance != 0 ? 15 : 0), paid);
        if (m == 0 && s.old_row) {
            for (const Judged& judged : policy.judged) books[judged.concepto].push_back(0);
            continue;
        }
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
                const Scenario base{&policy, letter, mode, 0};
                for (const int months_late : {0, 1, 2})
                    for (const Recorded recorded : {Recorded::before, Recorded::after}) {
                        Scenario s = base;
                        s.months_late = months_late;
                        s.recorded = recorded;
                        all.push_back(s);
                    }
                // Settled and paid in the month of leaving, the payroll paying a tenth less; and, month by month,
                // paid so before the settlement is recorded.
                Scenario short_paid = base;
                short_paid.share = 0.9;
                all.push_back(short_paid);
                if (base.by_month() && letter.keeps_balance) {
                    Scenario short_unsettled = short_paid;
                    short_unsettled.recorded = Recorded::after;
                    all.push_back(short_unsettled);
                }
                // The rest are about what the ledger decides, where the code before decided otherwise.
                if (!(letter.rules & adds_up)) continue;
                const bool by_month = base.by_month();
                if (mode == std::string_view{""}) {
                    Scenario old_row = base;
                    old_row.old_row = true;
                    all.push_back(old_row);
                    // Settled in June and paid in July, under a leaving date moved to 10 July after June was posted.
                    Scenario corrected = base;
                    corrected.corrected = true;
                    corrected.months_late = 1;
                    all.push_back(corrected);
                }
                if (by_month) {
                    Scenario halves = base;
                    halves.halves = true;
                    all.push_back(halves);
                    // Hired again on 1 August, the month before holds no row of his; on 1 July it does, and SCEGN and
                    // SPRES show no payment of what the earlier period owed among the active's. SPRGN "G", "N" and "P"
                    // follow a leaver of the year every month, so that the month before holds his row.
                    const bool every_month = policy.politica == "SPRGN" &&
                                             (letter.letter == "G" || letter.letter == "N" || letter.letter == "P");
                    for (const int months : {1, 2}) {
                        if (letter.paid_to_enter || (months == 2 && every_month) ||
                            (months == 1 && policy.politica != "SCEGN" && policy.politica != "SPRES"))
                            continue;
                        Scenario rehired = base;
                        rehired.rehired_after = months;
                        all.push_back(rehired);
                        // The earlier period's settlement recorded only once his last row as a leaver was written,
                        // and, hired again on 1 July, only once his first month back was consolidated too.
                        rehired.recorded = Recorded::after;
                        all.push_back(rehired);
                        if (months == 1) {
                            rehired.recorded = Recorded::after_return;
                            all.push_back(rehired);
                        }
                    }
                }
                if (letter.reads_own_grouping && (by_month || letter.reads == payroll)) {
                    Scenario own = short_paid;
                    own.own_grouping = true;
                    all.push_back(own);
                }
                // Outside the monthly mode the letters that read the payroll, or take it for a settlement not recorded
                // yet, closed such a balance already.
                if ((by_month && !letter.paid_to_enter) || (!by_month && letter.reads == settlement)) {
                    Scenario nothing_for_it = base;
                    nothing_for_it.line = by_month ? Line::missing : Line::zero;
                    all.push_back(nothing_for_it);
                }
                // Outside the monthly mode a letter that reads the settlement counts what the payroll paid him beside
                // it, before he left: 300,000 on 1 June, with the settlement paid that month or the next.
                if (!by_month && letter.reads == settlement)
                    for (const int months_late : {0, 1}) {
                        Scenario advance = base;
                        advance.advance = 300'000;
                        advance.months_late = months_late;
                        all.push_back(advance);
                    }
                // Under the settings that take a leaver's balance as paid before the ledger sees it ("Pmc:ManejoRet"
                // and "Pmc:BusCesACU" "S"), a letter that keeps his balance, on a concept that does not read the
                // settlement's lines, keeps its own figures ("G" outside "M" took the previous balance as paid
                // already).
                if (policy.politica == "SCEGN" && letter.keeps_balance && (letter.owes_accrual || by_month)) {
                    Scenario unread = base;
                    unread.unread = true;
                    all.push_back(unread);
                }
                // A settlement in cents, in the policies that store whole pesos.
                if (policy.whole_pesos) {
                    Scenario cents = base;
                    cents.cents = 0.89;
                    all.push_back(cents);
                }
            }
    return all;
}

/// The text with each run of spaces and line breaks as one space.
std::string one_line(const std::string& text) {
    std::string line;
    for (const char c : text)
        if (c != ' ' && c != '\n')
            line += c;
        else if (!line.empty() && line.back() != ' ')
            line += ' ';
    return line;
}

// A letter is judged by fewer rules than the rest only where its documents say that it takes no payment, and then it
// quotes them word for word.
TEST(Leavers, ALetterIsExcusedOnlyByWhatItsDocumentsSay) {
    const std::filesystem::path documents = DOCUMENTS;
    for (const Policy& policy : policies)
        for (const Letter& letter : policy.letters) {
            SCOPED_TRACE(concat(policy.politica, " ", letter.letter));
            EXPECT_EQ(letter.rules != every_rule, !letter.excused_by.empty());
            for (const Quote& quote : letter.excused_by)
                EXPECT_NE(one_line(read_file(documents / quote.document)).find(one_line(quote.words)),
                          std::string::npos)
                    << quote.document << ": " << quote.words;
            // What its own figures give with nothing known paid, on each concept, is said in its family's words.
            if (!(letter.rules & adds_up)) continue;
            for (const Judged& judged : policy.judged) {
                const OwnFigures* own = own_figures_of(policy, letter, judged.concepto);
                ASSERT_NE(own, nullptr) << judged.concepto;
                EXPECT_NE(one_line(read_file(documents / own->said.document)).find(one_line(own->said.words)),
                          std::string::npos)
                    << own->said.document << ": " << own->said.words;
            }
        }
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

/// Consolidates the concept at the end of June through `db`, which watches the company's database.
bool consolidated_in_june(sql::Database& db, const Company& company, const std::string& concepto) {
    Context ctx{db, Sandbox::user, company.sandbox.folder()};
    ctx.clock = company.ctx.clock;
    ctx.init();
    ctx.ano_a = "2025";
    ctx.mes_m = "06";
    ctx.f_d = 2025y / 6 / 30;
    return !consolidar(ctx, {.concepto = concepto}).failed();
}

// A leaver's last row two years before he left, with rows of someone else at every month since, is found with one
// statement more than a last row of the month before leaving: one for each concept.
TEST(Leavers, TheLastRowBeforeLeavingIsFoundInOneStatementHoweverOld) {
    const Policy& policy = policies.front();
    for (const sql::Engine engine : both_engines) {
        std::vector<int> statements;
        for (const int months_back : {0, 24}) {
            Company company{engine};
            set_up(company, policy, policy.letters.front(), "");
            const Date last = may.first_of_month().plus_months(-months_back).last_of_month();
            for (const Judged& judged : policy.judged) {
                for (Date month = may.first_of_month().plus_months(-24); month <= may; month = month.plus_months(1))
                    company.carry("2", judged.concepto, month.last_of_month(), 1);
                company.carry("1", judged.concepto, last, 700'000);
            }
            company.retire("1", left_on);

            WatchedDatabase watched{company.db};
            EXPECT_TRUE(consolidated_in_june(watched, company, policy.concepto));
            statements.push_back(watched.statements);
            for (const Judged& judged : policy.judged)
                EXPECT_EQ(company.ecs("1", judged.concepto, 2025y / 6 / 30).value().vlrsldant, 700'000)
                    << judged.concepto;
        }
        EXPECT_EQ(statements[1] - statements[0], std::ssize(policy.judged))
            << (engine == sql::Engine::sqlite ? "SQLite" : "PostgreSQL");
    }
}

// The ledger reads a leaver's earlier rows in the statement that reads everybody's balances of their date: a leaver
// costs no statement of balances more. What only the ledger reads costs only the leaver.
TEST(Leavers, TheLedgerReadsTheEarlierRowsWithEverybodysBalances) {
    for (const Policy& policy : policies)
        for (const sql::Engine engine : both_engines) {
            // It reads the month before with the bonus' own columns, which the ledger's statement does not answer.
            if (policy.politica == "SPRES") continue;
            SCOPED_TRACE(concat(policy.politica, engine == sql::Engine::sqlite ? " on SQLite" : " on PostgreSQL"));
            std::vector<int> reads;
            for (const bool leaves : {false, true}) {
                Company company{engine};
                set_up(company, policy, policy.letters.front(), "");
                company.hire("2", 2019y / 3 / 1, 3'000'000);
                for (const Judged& judged : policy.judged)
                    for (const char* empleado : {"1", "2"}) company.carry(empleado, judged.concepto, may, 700'000);
                if (leaves) company.retire("1", left_on);
                // Only SQLite keeps a text in a number's column.
                const bool unreadable = leaves && engine == sql::Engine::sqlite;
                if (unreadable) company.db.execute("UPDATE ECS SET VLRPAGACT = 'x'");

                WatchedDatabase watched{company.db};
                int balances = 0;
                watched.before = [&](const std::string& text) {
                    balances += text.starts_with("SELECT ECS.EMPLEADO, ECS.F_CONS, ECS.VLRSLDACT");
                };
                EXPECT_TRUE(consolidated_in_june(watched, company, policy.concepto));
                reads.push_back(balances);
                for (const Judged& judged : policy.judged) {
                    EXPECT_EQ(company.ecs("2", judged.concepto, 2025y / 6 / 30).value().vlrsldant, 700'000);
                    EXPECT_EQ(company.ecs("1", judged.concepto, 2025y / 6 / 30).has_value(), !unreadable);
                }
            }
            EXPECT_EQ(reads[1], reads[0]);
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

// On a monthly payroll the pay period that holds a leaver of the 31st is the month, which pays the settlement's lines
// as rows of their concepts and values: they count once, beside the settlement, and what else the month paid him (his
// vacation, on the same concept) counts beside it.
TEST(Leavers, OnAMonthlyPayrollTheSettlementOfTheMonthsLastDayCountsOnceBesideWhatElseTheMonthPaid) {
    const Date june = 2025y / 6 / 30, july = 2025y / 7 / 31;
    for (const Policy& policy : policies)
        for (const Letter& letter : policy.letters) {
            if (letter.reads != settlement || !(letter.rules & adds_up)) continue;
            SCOPED_TRACE(concat(policy.politica, " ", letter.letter));
            Company company;
            set_up(company, policy, letter, "");
            for (const Date month_end : {june, july})
                company.add(Cpr{"M", "01", month_end.ano(), month_end.mes(), "01", "", "T", month_end.first_of_month(),
                                month_end});
            company.consolidate(policy.concepto, may);
            company.consolidate(policy.concepto, june);
            company.retire("1", july);
            std::vector<std::pair<std::string, double>> lines;
            for (const Judged& judged : policy.judged) {
                lines.emplace_back(judged.paid_in, judged.settled);
                company.pay("1", judged.paid_in, july.first_of_month(), 300'000);
                company.pay("1", judged.paid_in, july.first_of_month(), judged.settled);
            }
            company.settle("1", july, lines);
            company.consolidate(policy.concepto, july);
            for (const Judged& judged : policy.judged) {
                SCOPED_TRACE(judged.concepto);
                const std::optional<Ecs> row = company.ecs("1", judged.concepto, july);
                ASSERT_TRUE(row);
                EXPECT_EQ(std::tuple(row->vlrpagact, row->vlrsldact), std::tuple(judged.settled + 300'000, 0));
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

// The first letter of each policy that goes month by month, the leaver settled in June and paid nothing: his balance
// waits for a payment that only "Pmc:Agrup_Cpt_Pag" can find in a later month, and a run without it says so, once.
// SPRES finds the payment on the settlement's grouping too, and SPVGA takes the settlement for it.
TEST(Leavers, MonthByMonthARunSaysOnceThatNoGroupingFindsTheLaterPaymentOfABalanceThatWaits) {
    for (const Policy& policy : policies) {
        const Letter& letter = policy.letters.front();
        if (!letter.month_by_month || policy.politica == "SPRES" || policy.politica == "SPVGA") continue;
        for (const bool grouping : {false, true}) {
            SCOPED_TRACE(concat(policy.politica, " ", letter.letter, grouping ? " with" : " without", " the grouping"));
            Company company;
            set_up(company, policy, letter, "M");
            if (!grouping) company.db.execute({"DELETE FROM CVR WHERE VARIABLE_ = 'Pmc:Agrup_Cpt_Pag'"});
            for (const Judged& judged : policy.judged) company.carry("1", judged.concepto, may, 1'000'000);
            company.retire("1", left_on);
            company.settle("1", left_on, {{policy.judged.front().paid_in, policy.judged.front().settled}});
            company.consolidate(policy.concepto, 2025y / 6 / 30);
            const std::string said = concat("Concepto ", policy.judged.front().concepto,
                                            ": con Pmc:ConsolidadoMes M y sin Pmc:Agrup_Cpt_Pag ningun mes siguiente "
                                            "encuentra el pago de un retirado, y su saldo pendiente no se cierra");
            const std::vector<std::string> lines = company.lines("RRU.txt");
            EXPECT_EQ(std::ranges::count_if(lines, [&](const std::string& line) { return line.ends_with(said); }),
                      grouping ? 0 : 1);
        }
    }
}

// Under "Pmc:Redondeo" "T" a leaver's payment is what was paid, in cents, and the balance rounds as the concept's: the
// settlement of 1,123,456 (interest 61,234), of which June's payroll pays 600,000.50 (30,000.25), against 1,000,000
// (50,000) carried in. Outside "M" the row closes against what its letter reads; under "M" 523,455.50 (31,233.75) of
// the settlement waits, and is kept as 523,500 (31,200): the appropriation gives way so that the row adds up.
TEST(Leavers, UnderRoundingToHundredsALeaversPaymentIsWhatWasPaidAndTheBalanceRounds) {
    for (const Policy& policy : policies) {
        if (policy.politica == "SPRES" || policy.politica == "SPRVG") continue;  // Neither rounds its rows.
        const Letter& letter = policy.letters.front();
        for (const char* mode : {"", "M"}) {
            SCOPED_TRACE(concat(policy.politica, " ", letter.letter, " mode '", mode, "'"));
            Company company;
            set_up(company, policy, letter, mode);
            company.set(policy.concepto, "Pmc:Redondeo", "T");
            company.retire("1", left_on);
            std::vector<std::pair<std::string, double>> lines;
            for (const Judged& judged : policy.judged) {
                const bool interest = judged.concepto == "INTC";
                company.carry("1", judged.concepto, may, interest ? 50'000 : 1'000'000);
                lines.emplace_back(judged.paid_in, interest ? 61'234 : 1'123'456);
                company.pay("1", judged.paid_in, left_on.first_of_month(), interest ? 30'000.25 : 600'000.50);
            }
            company.settle("1", left_on, lines);
            company.consolidate(policy.concepto, 2025y / 6 / 30);
            const bool by_month = mode == std::string_view{"M"};
            const bool by_settlement = letter.reads == Reads::settlement;
            for (const Judged& judged : policy.judged) {
                const bool interest = judged.concepto == "INTC";
                const Ecs row = company.ecs("1", judged.concepto, 2025y / 6 / 30).value();
                using Figures = std::tuple<double, double, double, double>;
                const Figures expected = by_month        ? interest ? Figures{50'000, 11'200.25, 30'000.25, 31'200}
                                                                    : Figures{1'000'000, 123'500.50, 600'000.50, 523'500}
                                                : by_settlement ? interest ? Figures{50'000, 11'234, 61'234, 0}
                                                                           : Figures{1'000'000, 123'456, 1'123'456, 0}
                                                : interest ? Figures{50'000, -19'999.75, 30'000.25, 0}
                                                         : Figures{1'000'000, -399'999.50, 600'000.50, 0};
                EXPECT_EQ(Figures(row.vlrsldant, row.vlrapract, row.vlrpagact, row.vlrsldact), expected)
                    << judged.concepto;
            }
        }
    }
}

// Left on 5 June and hired again on 20 June, with the earlier period's settlement paid: he is active, and his rows are
// those he would have without that settlement, his premium's balance too. Without "Pmc:VerEMR" "S" the settlement is
// not counted, and the run says so.
TEST(Leavers, AReHireIsActiveAndTheRunNamesTheEarlierSettlementThatItDoesNotCount) {
    for (const Policy& policy : policies) {
        if (policy.politica == "SPRVG") continue;  // It reads no earlier periods.
        SCOPED_TRACE(policy.politica);
        std::vector<std::vector<Ecs>> rows;
        for (const bool settled : {false, true}) {
            Company company;
            set_up(company, policy, policy.letters.front(), "M");
            if (policy.politica == "SPVGA") {
                company.set(policy.concepto, "Pmc:cpto_p", "PRVA");
                company.define("PRVA", "");
            }
            company.consolidate(policy.concepto, may);
            company.db.execute(
                {"UPDATE EMP SET ESTADO = '', F_RETIRO = ?, F_ANTIGUEDAD = ?", 2025y / 6 / 5, 2025y / 6 / 20});
            std::vector<std::pair<std::string, double>> lines;
            for (const Judged& judged : policy.judged) lines.emplace_back(judged.paid_in, judged.settled);
            if (settled) company.settle("1", 2025y / 6 / 5, lines);
            company.consolidate(policy.concepto, 2025y / 6 / 30);
            rows.push_back(sql::select<Ecs>(company.db, {" WHERE F_CONS = ? ORDER BY CONCEPTO", 2025y / 6 / 30}));
            for (const Judged& judged : policy.judged) {
                const std::string said = concat(" Empleado 1 concepto ", judged.concepto,
                                                ": no se cuenta la liquidacion de su periodo anterior, del 05.06.2025,"
                                                " porque Pmc:VerEMR no es S");
                EXPECT_EQ(std::ranges::count(company.lines("RRU.txt"), said), settled ? 1 : 0) << judged.concepto;
            }
        }
        ASSERT_EQ(rows[0].size(), rows[1].size());
        for (std::size_t i = 0; i < rows[0].size(); ++i)
            EXPECT_EQ(std::tuple(rows[0][i].concepto, rows[0][i].vlrsldant, rows[0][i].vlrapract, rows[0][i].vlrpagact,
                                 rows[0][i].vlrsldact),
                      std::tuple(rows[1][i].concepto, rows[1][i].vlrsldant, rows[1][i].vlrapract, rows[1][i].vlrpagact,
                                 rows[1][i].vlrsldact));
    }
}

// Left on 5 June and settled, 700,000 against 1,000,000 carried in (the interest 30,000 against 50,000), the payroll
// paying the settlement that month, and hired again on 20 June, under "Pmc:VerEMR" "S" and "Vort4:ECSRevEMR" "S":
// the earlier period's settlement counts once. Each row shows it paid, keeps the balance of the new period that a
// re-hire without that settlement keeps, and adds up; the posting books the appropriation with its sign, the earlier
// period's line giving back the 300,000 that its settlement did not take.
TEST(Leavers, AReHiresEarlierSettlementCountsOnceInHisRowsAndInTheirPosting) {
    for (const Policy& policy : policies) {
        if (policy.politica == "SPRVG") continue;  // It reads no earlier periods.
        SCOPED_TRACE(policy.politica);
        std::map<std::string, double> unsettled;
        for (const bool settled : {false, true}) {
            Company company;
            set_up(company, policy, policy.letters.front(), "");
            company.set_system("Vort4:ECSRevEMR", "S");
            std::vector<std::string> concepts;
            for (const Judged& judged : policy.judged) concepts.push_back(judged.concepto);
            if (policy.politica == "SPVGA") {
                company.set(policy.concepto, "Pmc:cpto_p", "PRVA");
                company.define("PRVA", "");
                company.set("PRVA", "Pmc:AgrCptRetiro", "PVAC");
                concepts.push_back("PRVA");
            }
            for (const std::string& concepto : concepts) {
                company.set(concepto, "Pmc:VerEMR", "S");
                company.carry("1", concepto, may, concepto == "INTC" ? 50'000 : 1'000'000);
            }
            company.add(Emr{.empleado = "1", .f_antiguedad = 2019y / 3 / 1, .f_retiro = 2025y / 6 / 5});
            company.db.execute(
                {"UPDATE EMP SET ESTADO = '', F_RETIRO = ?, F_ANTIGUEDAD = ?", 2025y / 6 / 5, 2025y / 6 / 20});
            std::vector<std::pair<std::string, double>> lines;
            for (const Judged& judged : policy.judged) {
                const double paid = judged.concepto == "INTC" ? 30'000 : 700'000;
                lines.emplace_back(judged.paid_in, paid);
                if (settled) company.pay("1", judged.paid_in, 2025y / 6 / 1, paid);
            }
            if (settled) company.settle("1", 2025y / 6 / 5, lines);
            const Date june = 2025y / 6 / 30;
            company.consolidate(policy.concepto, june);
            PostingRequest request{.ano = june.ano(), .mes = june.mes(), .fecha = june};
            ASSERT_TRUE(wiccontecs(company.ctx, request.text())) << company.log();
            // The premium reads its concept's settlement, and has no posting rule.
            for (const std::string& concepto : concepts) {
                SCOPED_TRACE(concepto);
                const Ecs row = company.ecs("1", concepto, june).value();
                if (!settled) {
                    unsettled[concepto] = row.vlrsldact;
                    continue;
                }
                const double carried = concepto == "INTC" ? 50'000 : 1'000'000;
                const double paid = concepto == "INTC" ? 30'000 : 700'000;
                EXPECT_EQ(std::tuple(row.vlrsldant, row.vlrpagact, row.vlrsldact),
                          std::tuple(carried, paid, unsettled[concepto]));
                EXPECT_DOUBLE_EQ(row.vlrapract, row.vlrsldact - carried + paid);
                if (concepto != "PRVA") {
                    EXPECT_DOUBLE_EQ(booked(company, concepto, june), row.vlrapract);
                }
            }
        }
    }
}

}  // namespace
}  // namespace vorta
