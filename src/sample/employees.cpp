/*
 * Invents employees, deriving each one's data from their number through a small random generator
 * seeded with it. `add_employees` runs one `Story` per number. A story first settles the person,
 * the dates and the salaries, then appends pay, absences, vacations, severance and settlement rows
 * to a `Rows` that the whole batch shares. Stories do not read each other's rows. Once the batch
 * is complete it goes to the database table by table, employees first.
 */
#include "sample/employees.h"

#include <fmt/format.h>

#include <random>

#include "runtime/day_count.h"
#include "runtime/legal.h"
#include "runtime/number.h"
#include "sample/concepts.h"
#include "sample/sample.h"
#include "suite/zedra/balances.h"
#include "suite/zedra/employees.h"

namespace vorta::sample {
namespace {

// The same figure stands in `add_parameters` for 2025, and the allowance below repeats
// `transport_allowance` from concepts.h as a number. Change them together, or the history made up
// here will not fit the parameters.
constexpr double minimum_salary = 1'423'500;
constexpr double allowance = 200'000;
const Date year_start{2025, 1, 1};
// One year of pay runs from here to `month_end`. It starts on the first of a month because
// `pay_a_year` steps from it month by month.
const Date first_pay{2024, 7, 1};

constexpr const char* surnames[] = {"Rodríguez", "Gómez",   "González", "Martínez", "García",   "López",    "Hernández",
                                    "Sánchez",   "Ramírez", "Pérez",    "Díaz",     "Muñoz",    "Rojas",    "Moreno",
                                    "Jiménez",   "Vargas",  "Castaño",  "Ospina",   "Cárdenas", "Quintero", "Restrepo",
                                    "Salazar",   "Mejía",   "Arango",   "Zapata",   "Patiño",   "Valencia", "Torres"};
constexpr const char* given_names[] = {"Luz Marina", "José",  "María",   "Carlos", "Sandra",  "Andrés",
                                       "Diana",      "Jorge", "Paola",   "Camilo", "Ángela",  "Jairo",
                                       "Natalia",    "Óscar", "Claudia", "Fabián", "Adriana", "Julián"};

/// Every fifty employees hold the same mix, and the first dozen already hold one of each kind.
enum class Kind { ordinary, new_hire, june_hire, june_leaver, earlier_leaver, old_regime, integral, part_time };

// The remainder decides, so 3, 53 and 103 all leave in June. Other traits hang on the number too:
// absences on its last digit, and the partial severance on `number_ % 25`. Moving a case here can
// therefore change which kinds meet those traits.
Kind kind_of(int number) {
    switch (number % 50) {
        case 2:
        case 22:
        case 37: return Kind::new_hire;
        case 3: return Kind::june_leaver;
        case 4: return Kind::old_regime;
        case 5: return Kind::integral;
        case 8: return Kind::june_hire;
        case 9:
        case 41: return Kind::earlier_leaver;
        case 12: return Kind::part_time;
        default: return Kind::ordinary;
    }
}

// One list per table, filled side by side by the stories of a batch and written by
// `add_employees`.
struct Rows {
    std::vector<Emp> emp;
    std::vector<Hsl> hsl;
    std::vector<Acu> acu;
    std::vector<Ape> ape;
    std::vector<Vac> vac;
    std::vector<Ces> ces;
    std::vector<Lqe> lqe;
    std::vector<Lqd> lqd;
};

/// Makes up one employee from nothing but their number.
class Story {
public:
    // Neighbouring seeds would give this generator closely related first draws, so the
    // multiplication spreads them out. It is done in unsigned arithmetic, where a large product
    // wraps around instead of overflowing.
    Story(int number, Rows& rows)
        : number_{number}, kind_{kind_of(number)}, dice_(number * 2'654'435'761U), rows_{rows} {}

    // The order is binding. `place` sets the payroll type that `fortnightly` reads, `hire` sets
    // the dates that bound all pay, and `take_vacations` counts the years that `owe_vacations` and
    // `settle` start from. `emp_` is copied out last, when it is complete. The steps also draw
    // from the same dice: one more roll in an early step changes what follows for that employee,
    // though not for the others.
    void tell() {
        place();
        hire();
        set_salaries();
        pay_a_year();
        take_absences();
        take_vacations();
        if (!emp_.f_retiro) owe_vacations();
        if (kind_ != Kind::integral) keep_severance_history();
        if (emp_.f_retiro) settle();
        rows_.emp.push_back(emp_);
    }

private:
    /// Not a standard distribution: those differ between libraries.
    int roll(int low, int high) { return low + static_cast<int>(dice_() / 7 % (high - low + 1)); }
    std::string pick(const auto& names) { return names[roll(0, static_cast<int>(std::size(names)) - 1)]; }
    // Days stop at 28 so that every month has them. The braces evaluate from left to right, which
    // fixes that the month is rolled before the day.
    Date day_in(int year, int first_month, int last_month) {
        return {year, roll(first_month, last_month), roll(1, 28)};
    }

    bool fortnightly() const { return emp_.tipo_nom == "Q"; }
    Date last_day() const { return date_or(emp_.f_retiro, month_end); }
    double salary_on(Date day) const { return day >= year_start ? salary_ : last_years_salary_; }
    // The allowance counts up to and including two minimum salaries: 2,847,000 gets it and
    // 2,847,001 does not. `add_parameters` stores the same limit.
    double severance_base() const { return salary_ + (salary_ <= 2 * minimum_salary ? allowance : 0); }

    void place() {
        emp_.empleado = fmt::format("{:07}", number_);
        emp_.apellido = pick(surnames);
        emp_.apellido += ' ' + pick(surnames);
        emp_.nombre = pick(given_names);
        emp_.docto_ident = std::to_string(1'010'000'000 + number_ * 37);
        emp_.nrocontrato = "C" + emp_.empleado;

        // Centres 1 and 2 are administration, 3 and 4 sales, and 5 to 8 plant. Centre 5 thus gives
        // cost centre 500, department 05 and area 03, codes that `add_structure` builds in the
        // same formats.
        const int ccosto = kind_ == Kind::integral ? 1 : roll(1, ccosto_count);
        const int area = ccosto <= 2 ? 1 : ccosto <= 4 ? 2 : 3;  // Administration, sales, plant.
        emp_.ccosto = std::to_string(ccosto * 100);
        emp_.area = fmt::format("{:02}", area);
        emp_.dpto = fmt::format("{:02}", ccosto);
        // Each area owns two consecutive trades: sales, area 2, gives 4 - 0 or 4 - 1, so 04 or 03.
        // Trade 07 is kept for integral salaries.
        emp_.oficio = fmt::format("{:02}", kind_ == Kind::integral ? 7 : area * 2 - roll(0, 1));
        emp_.tipo_nom = area == 3 ? "Q" : "M";
        emp_.clase_nom = area == 3 ? "02" : "01";
        emp_.rel_laboral = kind_ == Kind::old_regime ? old_regime : kind_ == Kind::integral ? integral_salary : ley50;
        emp_.rel_sindical = area == 3 && roll(1, 3) == 1 ? "SI" : "NO";
        emp_.suc_cia = emp_.ubicacion = std::array{"BOG", "MED", "CAL"}[roll(0, 2)];
        emp_.cdg_ccf = "CC01";
        emp_.tp_contr = "I";
        emp_.jornada = kind_ == Kind::part_time ? "P" : "C";
        emp_.hrs_contrato = (fortnightly() ? 120 : 240) / (kind_ == Kind::part_time ? 2 : 1);
    }

    // Both kinds of leaver take the last branch, so they were hired in 2024 or earlier. `settle`
    // relies on that when it counts their days from the start of this year.
    void hire() {
        emp_.f_antiguedad = kind_ == Kind::new_hire     ? day_in(2025, 1, 5)
                            : kind_ == Kind::june_hire  ? day_in(2025, 6, 6)
                            : kind_ == Kind::old_regime ? day_in(roll(1986, 1990), 1, 12)
                                                        : day_in(2024 - roll(0, 4) * roll(0, 3), 1, 12);
        emp_.f_ingreso = emp_.f_antiguedad;
        if (kind_ == Kind::june_leaver) emp_.f_retiro = day_in(2025, 6, 6);
        if (kind_ == Kind::earlier_leaver) emp_.f_retiro = day_in(2025, 2, 5);
        if (emp_.f_retiro) emp_.estado = "R";
    }

    // Last year's salary undoes a rise of 9.5%, in thousands and not below that year's minimum:
    // 1,423,500 / 1.095 = 1,300,000. History rows hold the pay of one period, so a plant worker's
    // monthly 2,000,000 is stored as 1,000,000. Someone hired this year gets row 2 alone, dated on
    // the hire date.
    void set_salaries() {
        salary_ = kind_ == Kind::integral ? roll(190, 300) * 100'000.0
                  : fortnightly()         ? std::max(minimum_salary, roll(20, 56) * 50'000.0)
                                          : roll(34, 150) * 50'000.0;
        last_years_salary_ = std::max(1'300'000.0, round_to(salary_ / 1.095, -3));
        const double periods = fortnightly() ? 2 : 1;
        emp_.f_ult_salar = std::max(emp_.f_antiguedad, year_start);
        if (emp_.f_antiguedad < year_start)
            rows_.hsl.push_back({emp_.empleado, 1, emp_.f_antiguedad, last_years_salary_ / periods});
        rows_.hsl.push_back({emp_.empleado, 2, emp_.f_ult_salar, salary_ / periods});
    }

    /// Pay is dated on the first day of its period, or on the hire date if that is later.
    void pay(const char* concepto, Date day, double valor, double horas = 0) {
        const Date fecha = std::max(day.with_day(fortnightly() && day.day() > 15 ? 16 : 1), emp_.f_antiguedad);
        rows_.acu.push_back({emp_.empleado, concepto, fecha.ano(), fecha.mes(), round_to(valor), horas, fecha});
    }

    // Cuts the period to the time of employment and pays nothing if none is left. The hourly rate
    // divides by 240, so 30 days of 8 hours pay exactly one monthly salary, and 4 hours a day pay
    // half. One salary serves the whole period, which works because no period crosses the new
    // year, when salaries change.
    void pay_period(Date from, Date to) {
        from = std::max(from, emp_.f_antiguedad);
        to = std::min(to, last_day());
        if (to < from) return;
        const double hours = (days_360(from, to) + february_complement(to)) * (kind_ == Kind::part_time ? 4 : 8);
        const double hourly = salary_on(from) / 240;
        pay("0001", from, hours * hourly, hours);
        if (fortnightly() && roll(1, 3) == 1) {
            const int overtime = roll(2, 14);
            pay("0010", from, overtime * hourly * 1.25, overtime);
        }
        if (emp_.area == "02") pay("0011", from, hours * hourly * roll(5, 35) / 100);
    }

    // The second call covers the whole month for monthly staff and the second half for fortnightly
    // ones. December's bonus then pays the second half of 2024: 180 days give half a month's
    // salary and a quantity of 180 / 12 = 15 days. Integral salaries and this year's hires get
    // none.
    void pay_a_year() {
        for (Date month = first_pay; month <= month_end; month = month.plus_months(1)) {
            if (fortnightly()) pay_period(month, month.with_day(15));
            pay_period(month.with_day(fortnightly() ? 16 : 1), month.last_of_month());
        }
        if (kind_ == Kind::integral || emp_.f_antiguedad >= year_start) return;
        const double days = days_360(std::max(emp_.f_antiguedad, first_pay), year_start - 1);
        pay("0110", Date{2024, 12, 16}, last_years_salary_ * days / legal::commercial_year.only(),
            round_to(days / 12, 2));
    }

    // Numbers ending in 6 get an unpaid licence and those ending in 7 a sick leave, of one to five
    // days. An absence that might not fit strictly between hiring and the last day is dropped, not
    // moved.
    void take_absences() {
        if (number_ % 10 != 6 && number_ % 10 != 7) return;
        const Date from = day_in(2025, 1, 6);
        const double hours = roll(1, 5) * 8;
        if (from > emp_.f_antiguedad && from + 5 < last_day())
            rows_.ape.push_back({emp_.empleado, from, number_ % 10 == 6 ? "LNR" : "INC", 1, hours, hours});
    }

    /// Each year of service is taken some months after it ends, so the last one or two are still owed.
    void take_vacations() {
        // One delay serves every year of the same employee, so the leaves are twelve months apart
        // and the loop ends once a leave would run past the last day.
        const int months_late = roll(2, 14);
        for (int year = 1;; ++year) {
            const Date leaves = emp_.f_antiguedad.plus_months(12 * year + months_late);
            if (leaves + 21 > last_day()) return;
            const double valor = round_to(salary_on(leaves) / 2);
            const double days = legal::vacation_days.at(leaves);
            // The key leaves two digits for the year of service: employee 7's third year is 703.
            // `owe_vacations` continues the same numbering, so the two never collide.
            rows_.vac.push_back({.cnsvac = number_ * 100LL + year,
                                 .empleado = emp_.empleado,
                                 .ano = emp_.f_antiguedad.year() + year,
                                 .cns = 1,
                                 .estado = "3",
                                 .f_sal_p = leaves,
                                 .f_sal_r = leaves,
                                 .f_reg_r = leaves + 21,
                                 .dias_p = days,
                                 .dias_t = days,
                                 .dias_vac = days,
                                 .anop = leaves.ano(),
                                 .mesp = leaves.mes()});
            vacation_years_ = year;
            // Older vacations keep their record but get no pay row, as accumulated pay begins at
            // `first_pay`.
            if (leaves >= first_pay) pay("0120", leaves, valor, days);
        }
    }

    /// A completed year that has not been taken is a period with all its days pending, due since its anniversary.
    void owe_vacations() {
        for (int year = vacation_years_ + 1;; ++year) {
            const Date due = emp_.f_antiguedad.plus_months(12 * year);
            if (due > last_day()) return;
            rows_.vac.push_back({.cnsvac = number_ * 100LL + year,
                                 .empleado = emp_.empleado,
                                 .ano = due.year(),
                                 .cns = 1,
                                 .f_sal_p = due,
                                 .dias_p = static_cast<double>(legal::vacation_days.at(due))});
        }
    }

    // Under the old regime severance builds up from the hire date, for others from January 2024 at
    // the earliest. Interest is charged on the whole accrual but for 360 days at most, so ten
    // years of service do not bring ten years of interest.
    void keep_severance_history() {
        if (emp_.f_antiguedad >= year_start) return;
        const bool old = kind_ == Kind::old_regime;
        const int days =
            days_360(old ? emp_.f_antiguedad : std::max(emp_.f_antiguedad, Date{2024, 1, 1}), year_start - 1);
        const double accrued = round_to(last_years_salary_ * days / legal::commercial_year.only());
        const double interest = round_to(accrued * legal::severance_interest.at(year_start - 1) *
                                         std::min(days, legal::commercial_year.only()) / legal::commercial_year.only());
        add_ces(
            {.f_liq = year_start - 1, .ces_con = accrued, .int_con = interest, .estado = old ? "3" : "2", .tipo = "C"});

        // Some draw what they have accrued by the end of March, for housing or studies.
        if (number_ % 25 != 11) return;
        // Three months accrue 90 / 360 of a month's salary, hence the quarter. The remainder 11
        // falls on numbers of the ordinary kind, so nobody here has left before March.
        const double drawn = round_to(salary_ / 4);
        const double its_interest = round_to(drawn * 0.03);
        const Date day{2025, 3, 28};
        add_ces({{}, {}, day, drawn, its_interest, drawn, its_interest, "3", "P"});
        pay("0100", day, drawn);
        pay("0101", day, its_interest);
    }

    // The snapshot is taken from `emp_`, so `place` and `hire` must have run.
    void add_ces(Ces row) {
        row.empleado = emp_.empleado;
        row.take_snapshot(emp_);
        rows_.ces.push_back(std::move(row));
    }

    // Settles the current year. The bonus has the same value as the severance, since both count
    // from 1 January on the same base. Each line is written twice: to the settlement under its
    // exact leaving date, and through `pay` to the accumulated pay, dated at the start of the
    // period. A monthly employee who leaves on 20 June has pay rows dated 1 June.
    void settle() {
        const Date left = emp_.f_retiro;
        rows_.lqe.push_back({number_, emp_.empleado, left, "2", left.ano() + left.mes() + "01", "RENUNCIA"});
        const double days = days_360(year_start, left);
        const double severance = severance_base() * days / legal::commercial_year.only();
        // Service in years, less the years already taken, at the yearly days: 900 days with one
        // year taken leave 1.5 years, or 22.5 days at 15 a year. Without `double`, 900 / 360 would
        // be cut to 2.
        const double vacation_days =
            round_to((days_360(emp_.f_antiguedad, left) / double{legal::commercial_year.only()} - vacation_years_) *
                         legal::vacation_days.at(left),
                     2);
        const std::tuple<const char*, double, double> lines[] = {
            {"0100", severance, days},
            {"0101", severance * legal::severance_interest.at(left) * days / legal::commercial_year.only(), 0},
            {"0110", severance, round_to(days / 12, 2)},
            {"0120", salary_ / 30 * vacation_days, vacation_days},
        };
        for (const auto& [concepto, valor, dias] : lines) {
            rows_.lqd.push_back({number_, concepto, round_to(valor), dias, dias});
            pay(concepto, left, valor, dias);
        }
    }

    int number_;
    Kind kind_;
    std::minstd_rand dice_;
    Rows& rows_;
    Emp emp_;
    double salary_ = 0, last_years_salary_ = 0;  ///< A month, full time.
    // Years of service whose vacation has been taken, counted from the first without gaps.
    int vacation_years_ = 0;
};

}  // namespace

// The whole range is held in memory before anything is written, so callers split large companies.
// An empty range adds nobody.
void add_employees(sql::Database& db, int first, int last) {
    Rows rows;
    for (int number = first; number <= last; ++number) Story{number, rows}.tell();
    sql::insert_all(db, rows.emp);
    sql::insert_all(db, rows.hsl);
    sql::insert_all(db, rows.acu);
    sql::insert_all(db, rows.ape);
    sql::insert_all(db, rows.vac);
    sql::insert_all(db, rows.ces);
    sql::insert_all(db, rows.lqe);
    sql::insert_all(db, rows.lqd);
}

}  // namespace vorta::sample
