/*
 * Works out payroll figures for one employee at a time: the salary in force, pay summed over a
 * grouping, settlement lines, absences and the average salary. Employee rows come from the batch,
 * groupings and payroll types from the catalog look-ups, and `share` weighs each amount by its
 * grouping's sign and percentage. Payroll rows all come through Drumo::pay, whose concept list and
 * date window are common to all callers and only grow. Its callers must therefore turn away empty
 * groupings first and filter the rows by date and concept afterwards.
 */
#include "suite/drumo/drumo.h"

#include <algorithm>

#include "runtime/day_count.h"
#include "runtime/number.h"
#include "runtime/text.h"

namespace vorta {
namespace {

/// The monthly salary that an average-salary request answers with.
double answered(SalaryBasis::Kind kind, double basic, double average) {
    // With a basic salary of 1000 and an average of 1200, `larger` gives 1200 and `sum` gives
    // 2200.
    switch (kind) {
        case SalaryBasis::Kind::basic: return basic;
        case SalaryBasis::Kind::average: return average;
        case SalaryBasis::Kind::larger: return std::max(basic, average);
        case SalaryBasis::Kind::sum: break;
    }
    return basic + average;
}

/// A line of a paid final settlement, with the settlement's employee and date.
struct SettlementLine {
    std::string empleado;
    Date f_retiro;
    std::string concepto;
    double valor = 0, horas = 0, dias = 0;
    VORTA_RECORD("LQE", empleado, f_retiro, concepto, valor, horas, dias)
    /// A paid settlement on no leaving date matches none, and what it paid would be owed again.
    const char* missing_date() const { return f_retiro ? nullptr : "F_RETIRO"; }
    /// The line's own columns are `LQD`'s.
    static std::string_view table_of(std::string_view column) {
        return column == "EMPLEADO" || column == "F_RETIRO" ? "LQE" : "LQD";
    }
};

// Header and lines are joined so that the batch can read them like one table. Only headers with
// ESTADO '2' take part, so settlements in another state do not exist for the methods below.
const BatchQuery<SettlementLine> settlement_lines{
    .order = "CONCEPTO, VALOR, HORAS, DIAS",
    .source =
        "(SELECT EMPLEADO, F_RETIRO, CONCEPTO, VALOR, HORAS, DIAS FROM LQE JOIN LQD ON LQD.CNS_LQE = LQE.CNS "
        "WHERE LQE.ESTADO = '2')"};

/// What an amount of `concepto` adds to the grouping.
double share(std::span<const Cad> members, const std::string& concepto, double amount) {
    double total = 0;
    // A concept listed twice adds both parts, and one outside the grouping adds 0. An amount of
    // 1000 at "+" and 50 percent adds 500; any sign but "+" subtracts.
    for (const Cad& member : members)
        if (member.concepto == concepto) total += (member.signo == "+" ? amount : -amount) * member.porcent / 100;
    return total;
}

}  // namespace

// Lists the settings that carry a value although o_promsal does not read them. A setting that
// o_promsal starts to use has to leave this list.
std::vector<std::string_view> Prs::not_applied() const {
    const std::pair<std::string_view, bool> settings[] = {
        {"AGRUP_CPT_BH", !agrup_cpt_bh.empty()},   {"AGRUP_CPT_BSV", !agrup_cpt_bsv.empty()},
        {"AGRUP_CPT_PRY", !agrup_cpt_pry.empty()}, {"EXT_AGRUP", !ext_agrup.empty()},
        {"DIASCHGSAL", diaschgsal != 0},           {"DIASMENOS", diasmenos != 0},
        {"POR_EXCESO", por_exceso != 0},           {"VLR_EXCESO", vlr_exceso != 0},
        {"TIPO_PROM", !tipo_prom.empty()},
    };
    std::vector<std::string_view> names;
    for (const auto& [name, set] : settings)
        if (set) names.push_back(name);
    return names;
}

// The first match wins and a missing variable gives an empty text. The view refers to the batch's
// row, so it must not outlive it.
std::string_view Drumo::o_varemp(const Emp& emp, std::string_view name) {
    for (const Emv& row : batch_->rows<Emv>(emp.empleado))
        if (same(row.variable_, name)) return trim_right(row.dato);
    return {};
}

// Text that is not a number counts as 0 here.
double Drumo::leervrbtrb(const Emp& emp, int n) {
    return parse_number(o_varemp(emp, "VRBTRB:" + std::to_string(n))).value_or(0);
}

const Hsl* Drumo::o_cnshsl(const Emp& emp, Date date) {
    const std::span<const Hsl> rows = batch_->rows<Hsl>(emp.empleado);
    // The loop keeps the last row that qualifies, so it relies on rows ordered by F_AUMENTO. With
    // raises on 1 January and 1 July, 30 June gets the January row; a date before the first raise
    // gets null.
    const Hsl* in_force = nullptr;
    for (const Hsl& row : rows)
        if (row.f_aumento <= date) in_force = &row;
    if (in_force) require_one_salary(rows, *in_force);
    return in_force;
}

const Tnm& Drumo::payroll_type(const Emp& emp) {
    if (const Tnm* found = tnm(emp)) return *found;
    throw BadData{"tipo de nomina no definida" + named_tipo_nom(emp)};
}

// Reports the same gap as payroll_type, but as text, for callers that must not be interrupted by
// an exception.
std::string Drumo::undefined_type_named(const Emp& emp) { return tnm(emp) ? std::string{} : named_tipo_nom(emp); }

double Drumo::o_factor(const Emp& emp) {
    if (emp.jornada != "P") return 1;
    // HRS_CONTRATO is judged only for JORNADA "P", where it affects the result. A contract of 120
    // hours against 8 hours times 30 days gives 0.5.
    emp.flaws.judge("HRS_CONTRATO");
    const Tnm& type = payroll_type(emp);
    return divide(emp.hrs_contrato, type.hrs_dia * type.dias_p, "TNM:HRS_DIA x TNM:DIAS_P");
}

// Goes through the hourly rate: 1,200,000 for 15 days of 8 hours is 10,000 an hour, and 240 hours
// a month make 2,400,000, before the factor for the contract's hours.
double Drumo::monthly_basic(const Emp& emp, double salario) {
    const Tnm& type = payroll_type(emp);
    return divide(salario, type.dias_p * type.hrs_dia, "TNM:DIAS_P x TNM:HRS_DIA") * type.hors_por_mes * o_factor(emp);
}

std::span<const Drumo::Pay> Drumo::pay(const Emp& emp, std::span<const Cad> members, Period window) {
    const bool known = std::ranges::find(pay_groupings_, members.data()) != pay_groupings_.end();
    if (!known || window.from < pay_window_.from || window.to > pay_window_.to) {
        if (!known) {
            pay_groupings_.push_back(members.data());
            for (const Cad& member : members) pay_concepts_.push_back(member.concepto);
        }
        // A null end means that no window has been asked for yet.
        if (!pay_window_.to) pay_window_ = window;
        // Hire dates can push the start back a little at a time; after a few such steps, take a year at once.
        if (window.from < pay_window_.from) pay_window_.from = window.from - (++pay_widenings_ > 8 ? 365 : 0);
        // Whole months save new reads for employees whose dates differ by days: 10 March to 20
        // June becomes 1 March to 30 June.
        pay_window_ = {std::max(pay_window_.from, Date{1, 1, 1}).first_of_month(),
                       std::max({pay_window_.to, window.to, Date{1, 1, 1}}).last_of_month()};
        // The rows already read lack the new concepts or dates. This must come before the
        // assignment, which replaces the query whose id it needs; spans from earlier calls must
        // not be used afterwards.
        batch_->forget(pay_query_.id);
        pay_query_ = {.condition = {"ACU.CONCEPTO IN (?)", pay_concepts_},
                      .order = "FECHA, CONCEPTO, VALOR, HORAS",
                      .seek = true,
                      .within = DateWindow{"FECHA", pay_window_.from, pay_window_.to, "ACULLAVE2"}};
    }
    return batch_->rows(pay_query_, emp.empleado);
}

double Drumo::o_salpro(const Emp& emp, std::string_view agrupacion, Date from, Date to, Measure measure) {
    static const Date earliest{1, 1, 1};
    const std::span<const Cad> members = grouping(agrupacion);
    const Period window{std::max(from, earliest), to};
    if (members.empty() || window.to < window.from) return 0;
    double total = 0;
    // The rows can include dates and concepts that other calls asked for. The window test drops
    // the former, and `share` gives 0 for the latter.
    for (const Pay& row : pay(emp, members, window))
        if (window.holds(row.fecha))
            total += share(members, row.concepto, measure == Measure::valor ? row.valor : row.horas);
    return total;
}

void Drumo::require_hours_paid_alike(const Emp& emp, std::string_view agrupacion, Date from, Date to) {
    static const Date earliest{1, 1, 1};
    const std::span<const Cad> members = grouping(agrupacion);
    const Period window{std::max(from, earliest), to};
    if (members.empty() || window.to < window.from) return;
    // HORAS -8 with VALOR 50000 is refused, while a zero in either column passes. The concept is
    // tested as well, since a row read for another grouping must not stop this one.
    for (const Pay& row : pay(emp, members, window)) {
        const bool opposite = (row.horas < 0 && row.valor > 0) || (row.horas > 0 && row.valor < 0);
        if (opposite && window.holds(row.fecha) &&
            std::ranges::find(members, row.concepto, &Cad::concepto) != members.end())
            throw BadData{"Horas y valor de signo contrario en ACU del concepto " + row.concepto + " del " +
                          row.fecha.iso() + ": HORAS '" + plain(row.horas) + "', VALOR '" + plain(row.valor) + "'"};
    }
}

double Drumo::o_revapeacu(const Emp& emp, std::string_view agrupacion, Date from, Date to) {
    return divide(o_salpro(emp, agrupacion, from, to, Measure::horas), payroll_type(emp).hrs_dia, "TNM:HRS_DIA");
}

double Drumo::o_baseld(const Emp& emp, Date f_retiro, std::string_view agrupacion, Measure measure) {
    const std::span<const Cad> members = grouping(agrupacion);
    if (members.empty() || !f_retiro) return 0;
    double total = 0;
    for (const SettlementLine& line : batch_->rows(settlement_lines, emp.empleado)) {
        const double amount = measure == Measure::valor   ? line.valor
                              : measure == Measure::horas ? line.horas
                                                          : line.dias;
        if (line.f_retiro == f_retiro) total += share(members, line.concepto, amount);
    }
    return total;
}

// A settlement without lines yields no row from the join and so counts as not settled.
bool Drumo::settled(const Emp& emp, Date f_retiro) {
    return f_retiro && std::ranges::any_of(batch_->rows(settlement_lines, emp.empleado),
                                           [&](const SettlementLine& line) { return line.f_retiro == f_retiro; });
}

// Finds what the payroll paid on top of the settlement, whose total for the grouping is `settled`.
// Rows equal to a settlement line are taken as that line and do not count. Other rows count in
// full before the leaving period; from its start on they may be the settlement booked in different
// parts, so only their excess counts.
double Drumo::paid_beside_settlement(const Emp& emp, Date f_retiro, std::string_view agrupacion, Period window,
                                     double settled) {
    const std::span<const Cad> members = grouping(agrupacion);
    if (members.empty() || !f_retiro || window.to < window.from) return 0;
    // The settlement's lines that no row of the payroll has matched yet.
    std::vector<const SettlementLine*> waiting;
    for (const SettlementLine& line : batch_->rows(settlement_lines, emp.empleado))
        if (line.f_retiro == f_retiro) waiting.push_back(&line);
    const std::optional<Period> holding = pay_period(emp, f_retiro);
    // Without an ordinary period around the leaving date, its calendar month stands in.
    const Date leaving_period = holding ? holding->from : f_retiro.first_of_month();
    double beside = 0, in_parts = 0, matched = 0;
    for (const Pay& row : pay(emp, members, window)) {
        if (!window.holds(row.fecha)) continue;
        const auto line = std::ranges::find_if(waiting, [&](const SettlementLine* line) {
            return line->concepto == row.concepto && std::abs(line->valor - row.valor) < 0.005;
        });
        if (line != waiting.end()) {
            // A line can account for one row only, so a second equal payment is left to count as
            // extra.
            waiting.erase(line);
            matched += share(members, row.concepto, row.valor);
            continue;
        }
        (row.fecha < leaving_period ? beside : in_parts) += share(members, row.concepto, row.valor);
    }
    // With 1000 settled, 600 matched, 500 in parts and 200 beside, 400 of the settlement is still
    // to be accounted for, so 100 of the parts is extra and the result is 300.
    return beside + std::max(in_parts - std::max(settled - matched, 0.0), 0.0);
}

double Drumo::o_revape(const Emp& emp, Date from, Date to, std::string_view agrupacion) {
    const std::span<const Cad> members = grouping(agrupacion);
    double total = 0;
    for (const Ape& absence : batch_->rows<Ape>(emp.empleado)) {
        const Apt* type = apt(absence.ausencia);
        if (!type || type->descuenta != "S") continue;
        // An empty `agrupacion` admits every deducting absence, but a grouping without members
        // admits none.
        if (!agrupacion.empty() && std::ranges::find(members, absence.ausencia, &Cad::concepto) == members.end())
            continue;
        absence.judge();
        if (absence.f_ini > to) continue;
        const double days =
            divide(std::min(absence.horas, absence.horas_desc), payroll_type(emp).hrs_dia, "TNM:HRS_DIA");
        // The absence is taken as running day by day from F_INI. Ten days from 28 May, in a window
        // from 1 to 30 June, have 4 days before it, which leaves 6.
        const double before_window = std::max(0, from - absence.f_ini);
        total += std::max(0.0, std::min<double>(days, days_actual(absence.f_ini, to)) - before_window);
    }
    return total;
}

AverageSalary Drumo::o_promsal(const Emp& emp, const Prs& prs) {
    const Hsl* salary = o_cnshsl(emp, prs.f_fin);
    const double basic = monthly_basic(emp, salary ? salary->salario : 0);

    const Calendar& calendar = prs.tipcld;
    const int window = prs.diaslrprm >= 1 ? prs.diaslrprm : calendar.year_days(prs.f_fin);
    const int served = calendar.days(emp.f_antiguedad, prs.f_fin);
    // Someone with less service than the window is averaged over the days served: 90 days of
    // service in a window of 360 give 90, less DIASAUSE.
    const double days = std::min(window, served) - prs.diasause;

    double monthly = basic;
    std::string below_nothing;
    if (!prs.agrup_cpt_ba.empty() && prs.tipo_sal.kind() != SalaryBasis::Kind::basic) {
        // Pay starts no earlier than F_ANTIGUEDAD, to cover the same stretch as the days it is
        // divided by.
        const Date from = std::max(calendar.window_start(prs.f_fin, window), emp.f_antiguedad);
        // A month of the average pay: its daily average over the window, times the days of a month.
        const double paid = o_salpro(emp, prs.agrup_cpt_ba, from, prs.f_fin);
        // 3,600,000 paid over 90 days gives 1,200,000 for a month of 30. Without days the average
        // is 0, which avoids a division by zero.
        const double average = days > 0 ? legal::commercial_month.only() * paid / days : 0;
        monthly = answered(prs.tipo_sal.kind(), basic, average);
        if (paid < 0) below_nothing = pay_below_nothing(emp, prs.agrup_cpt_ba, from, prs.f_fin);
    }
    // The limit is compared with the basic salary, even when the average is the answer. Rounding
    // keeps a tiny floating-point remainder from lifting a salary equal to the limit above it.
    if (monthly > 0 && (prs.var_topsub == 0 || round_to(basic, 6) <= leervrbsys(prs.var_topsub))) monthly += prs.vlrsub;

    const Tnm& type = payroll_type(emp);
    // At 8 hours a day and 240 a month, 2,400,000 becomes 80,000 a day or 10,000 an hour.
    switch (prs.clasesal.kind()) {
        case SalaryUnit::Kind::day:
            return {divide(monthly * type.hrs_dia, type.hors_por_mes, "TNM:HORS_POR_MES"), days, below_nothing};
        case SalaryUnit::Kind::hour:
            return {divide(monthly, type.hors_por_mes, "TNM:HORS_POR_MES"), days, below_nothing};
        case SalaryUnit::Kind::month: break;
    }
    return {monthly, days, below_nothing};
}

std::string Drumo::pay_below_nothing(const Emp& emp, std::string_view agrupacion, Date from, Date to) {
    const std::span<const Cad> members = grouping(agrupacion);
    const Period window{from, to};
    if (members.empty() || window.to < window.from) return {};
    const Pay* lowest = nullptr;
    // Starting at 0 means that only a row that lowers the sum can be named. The weighted share
    // decides, so a positive VALOR under a subtracting sign qualifies too, and the message shows
    // the stored VALOR.
    double least = 0;
    for (const Pay& row : pay(emp, members, window))
        if (window.holds(row.fecha))
            if (const double part = share(members, row.concepto, row.valor); part < least) {
                least = part;
                lowest = &row;
            }
    if (!lowest) return {};
    return " ACU:VALOR '" + plain(lowest->valor) + "' del concepto " + lowest->concepto + " del " + lowest->fecha.iso();
}

}  // namespace vorta
