#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "runtime/day_count.h"
#include "runtime/text.h"
#include "suite/drumo/catalog.h"
#include "suite/zedra/batch.h"

namespace vorta {

/// What a sum adds up.
enum class Measure { valor, horas, dias };

/// A letter of an average-salary request and its meaning, taken once as the request is made: the first of
/// `Letters::known` that it is in either case, trailing blanks aside, or else `Letters::otherwise`.
template <class Letters>
class RequestLetter {
public:
    using Kind = typename Letters::Kind;

    RequestLetter(std::string letter = {}) : letter_{std::move(letter)}, kind_{Letters::otherwise} {
        for (const auto& [code, kind] : Letters::known)
            if (same(letter_, code)) {
                kind_ = kind;
                break;
            }
    }
    RequestLetter(const char* letter) : RequestLetter{std::string{letter}} {}

    Kind kind() const { return kind_; }
    /// As given, for the trace rows and for the callers that read the letter their own way.
    const std::string& letter() const { return letter_; }

private:
    std::string letter_;
    Kind kind_;
};

/// What an average-salary request answers with.
struct SalaryBasisLetters {
    enum class Kind {
        basic,    ///< "B": the basic salary.
        average,  ///< "P": the average.
        larger,   ///< "M": the larger of the two.
        sum,      ///< Any other letter, or none: their sum.
    };
    static constexpr std::pair<std::string_view, Kind> known[] = {
        {"B", Kind::basic}, {"P", Kind::average}, {"M", Kind::larger}};
    static constexpr Kind otherwise = Kind::sum;
};
using SalaryBasis = RequestLetter<SalaryBasisLetters>;

/// What an average salary is given per.
struct SalaryUnitLetters {
    enum class Kind {
        day,    ///< "D": a day's pay.
        hour,   ///< "H": an hour's.
        month,  ///< Any other letter, or none: a month's.
    };
    static constexpr std::pair<std::string_view, Kind> known[] = {{"D", Kind::day}, {"H", Kind::hour}};
    static constexpr Kind otherwise = Kind::month;
};
using SalaryUnit = RequestLetter<SalaryUnitLetters>;

/// The request for an average salary.
struct Prs {
    SalaryBasis tipo_sal;      ///< "Pmc:Tipo_Sal".
    std::string agrup_cpt_ba;  ///< The pay that is averaged; without it the answer is the basic salary.
    Date f_fin;                ///< Last day of the window.
    int diaslrprm = 0;         ///< Days of the window; a year when below 1.
    /// "Pmc:TipCld", as the policies read it for the average; a blank one counts months of 30 in which every month's
    /// last day is its 30th.
    Calendar tipcld{{}, {.count = {DayCount::Basis::commercial, DayCount::MonthEnd::last_day}}};
    int var_topsub = 0;   ///< The numbered system variable that caps the salaries with a transport allowance.
    double vlrsub = 0;    ///< The transport allowance.
    SalaryUnit clasesal;  ///< "Pmc:ClaseSal".
    double diasause = 0;  ///< Absence days, taken off the divisor.

    // Settings of the suite that are not applied here.
    std::string agrup_cpt_bh, agrup_cpt_bsv, agrup_cpt_pry, ext_agrup, tipo_prom;
    double diaschgsal = 0, diasmenos = 0, por_exceso = 0, vlr_exceso = 0;

    /// The names of those that are set, for the caller to warn about.
    std::vector<std::string_view> not_applied() const;
};

struct AverageSalary {
    double value = 0;
    double w_diascalctt = 0;  ///< The days that the average was divided by.
    /// The pay line that takes the pay averaged below nothing, named as `Drumo::pay_below_nothing` names it, if one
    /// does: an average of none then says which row to mend.
    std::string pay_below_nothing;
};

/// The payroll services. Those on an employee answer from the batch in use, and take the employee as the caller holds
/// it, with whatever dates the caller has changed. Those that divide by the payroll type throw `BadData` without one.
class Drumo : public Catalog {
public:
    using Catalog::Catalog;

    /// The batch that holds the employees about to be asked for.
    void use(Batch& batch) { batch_ = &batch; }
    Batch& batch() const { return *batch_; }

    /// An employee variable, or blank.
    std::string_view o_varemp(const Emp& emp, std::string_view name);
    /// The employee variable "VRBTRB:n".
    double leervrbtrb(const Emp& emp, int n);

    /// The salary in force on `date`, or null.
    const Hsl* o_cnshsl(const Emp& emp, Date date);
    /// The part of a full working day that the employee works.
    double o_factor(const Emp& emp);
    /// A month of `salario`, which is given per pay period, for the hours that the employee works.
    double monthly_basic(const Emp& emp, double salario);

    /// What the grouping's concepts paid in the window.
    double o_salpro(const Emp& emp, std::string_view agrupacion, Date from, Date to, Measure measure = Measure::valor);
    /// Throws `BadData` for a row of the grouping in the window whose hours and value have opposite signs: an average
    /// by the hour would take the one without the other.
    void require_hours_paid_alike(const Emp& emp, std::string_view agrupacion, Date from, Date to);
    /// The hours of that, in days.
    double o_revapeacu(const Emp& emp, std::string_view agrupacion, Date from, Date to);
    /// What the grouping's concepts paid in the final settlements of that leaving date.
    double o_baseld(const Emp& emp, Date f_retiro, std::string_view agrupacion, Measure measure = Measure::valor);
    /// Whether a final settlement of that leaving date has been paid, whatever concepts its lines pay.
    bool settled(const Emp& emp, Date f_retiro);
    /// What the grouping's concepts paid in the window beside the final settlement of that leaving date, of which
    /// `settled` is counted. A line of the settlement reaches the payroll as a row of its concept and value, and a row
    /// that is one is the settlement's. Of what the settlement still lacks so, the rows of the pay period that holds
    /// the leaving date or of a later one are taken for its parts; a row of a pay period that ended before the
    /// leaving date was paid beside it. The pay periods are the employee's payroll's in `CPR`; where none holds the
    /// leaving date, the month is one.
    double paid_beside_settlement(const Emp& emp, Date f_retiro, std::string_view agrupacion, Period window,
                                  double settled);
    /// Deductible absence days in the window; with a grouping, only those of its types.
    double o_revape(const Emp& emp, Date from, Date to, std::string_view agrupacion);
    AverageSalary o_promsal(const Emp& emp, const Prs& prs);
    /// " ACU:VALOR '-5' del concepto 0010 del 2025-06-01": of the grouping's pay in the window, the line whose part
    /// takes the total lowest, when that part is below nothing; blank when none is. It follows the words of a refusal
    /// for pay that adds up to less than nothing.
    std::string pay_below_nothing(const Emp& emp, std::string_view agrupacion, Date from, Date to);
    /// " EMP:Tipo_Nom 'X'" where the employee's payroll type is not defined, which leaves his payroll undefined too;
    /// nothing where it is.
    std::string undefined_type_named(const Emp& emp);

private:
    struct Pay {
        std::string empleado, concepto;
        Date fecha;
        double valor = 0, horas = 0;
        VORTA_RECORD("ACU", empleado, concepto, fecha, valor, horas)
        /// Pay without a date falls in no window, and would be lost from every sum.
        const char* missing_date() const { return fecha ? nullptr : "FECHA"; }
    };

    const Tnm& payroll_type(const Emp& emp);
    /// The employee's pay, holding at least that of the grouping in the window.
    std::span<const Pay> pay(const Emp& emp, std::span<const Cad> members, Period window);

    Batch* batch_ = nullptr;

    // `ACU` is by far the largest table, so only the concepts and months that have been asked about are read.
    // The first employees widen this; from then on each batch reads it once.
    sql::List pay_concepts_;
    std::vector<const Cad*> pay_groupings_;
    Period pay_window_;
    int pay_widenings_ = 0;
    BatchQuery<Pay> pay_query_;
};

}  // namespace vorta
