#pragma once

// From the bonus accrued to the balance row: the steps that SPRGN and SPRES take alike.

#include "policies/bonus/accrual.h"
#include "policies/common/leaver_balance.h"

namespace vorta::bonus {

/// What the bonus policies read of an earlier row.
struct StoredRow {
    std::string empleado;
    Date f_cons;
    double prdsldact = 0, vlrsldact = 0, sal_pro = 0, sal_bas = 0;
    VORTA_RECORD("ECS", empleado, f_cons, prdsldact, vlrsldact, sal_pro, sal_bas)
};

struct Paid {
    double valor = 0, dias = 0;
};

/// The figures of the row, as payments and leaver letters shape them.
struct Figures {
    double vlr_cons = 0;         ///< The balance.
    double vlr_sal_act_ant = 0;  ///< Last month's.
    double apropiacion = 0;      ///< The month's expense.
    double vlr_pag_act = 0;      ///< Paid in the month,
    double dias_pag_act = 0;     ///< and its days.
    double vlr_pag_acu = 0;      ///< Paid in the year.
    double vlr_pag_mes_lqd = 0;  ///< Paid in the month on ending an earlier period of employment.
    double dias_prima = 0;       ///< Days that earned the bonus.
    double dias_p = 0;           ///< Days of the balance.
    double dias_cons = 0;        ///< The days worked, which the row holds under "Pmc:DiasProp" "N".

    /// Before any payment: all that has accrued is owed.
    static Figures of(const Accrual& a) {
        return {.vlr_cons = a.valor, .dias_prima = a.dias_prima, .dias_p = a.dias_p};
    }
    /// What was paid settles last month's balance, and the difference is the month's expense.
    Figures closed_against(double paid) const {
        Figures f = *this;
        f.vlr_pag_act = paid;
        f.apropiacion = paid - vlr_sal_act_ant;
        return f;
    }
};

inline double not_below_zero(double value) { return value > 0 ? value : 0; }

// Payments.

/// What the grouping of the month's payments paid in the window.
Paid bonus_paid(const Case& c, Period window);
/// The leaving dates of the earlier periods of employment that ended in the month, up to the consolidation date.
std::vector<Date> periods_ended_in_month(const Case& c);
/// `VerEMR`: the bonus in the final settlements of those periods, but for the one that ended on `except`.
double ver_emr(const Case& c, Date except = {});
/// The bonus in the employee's own final settlement.
double buscarliqdef(const Case& c);
/// In the month that opens a half-year, the balance that closed the one before; 0 in any other `month`.
double buscarecsconperant(const Case& c, int month);

/// The days that "Pmc:Respetadias" keeps on the row of a bonus that has been paid; nothing if it keeps none.
std::optional<double> kept_days(const Case& c, const Figures& f);

// The appropriation.

/// Whether the appropriation type heeds a bonus paid in May or November, a month before its half-year ends.
bool heeds_early_payment(const Settings& pmc);
/// `REVPAGMES`: such a bonus is net of its payment in its own month, and nothing in the next.
Figures revpagmes(const Case& c, double printed, Figures f);
double appropriation(const Case& c, double printed, const Figures& f);
/// A settlement of an earlier period of employment is one more payment of the month.
Figures with_settlement_paid(Figures f, bool accumulated_too);

// The row.

/// A leaver's figures, from the month of leaving on, as the ledger of leavers counts them, and a re-hire's as it keeps
/// them: "L" and "P" read the final settlement; the other letters read the payroll, the month's grouping or, under
/// "W", the year's. `a` is the bonus accrued, `found_later` the grouping through which a later month finds the
/// leaver paid, and `decimals` how the row rounds its balance.
Figures counted_once(const Case& c, Figures f, const Accrual& a, std::string_view politica,
                     std::string_view found_later, std::optional<int> decimals);
/// The employee's row of the run's date, holding the figures as they stand.
Ecs& move_ecs(Employee& e, const Figures& f, const Accrual& a);
void trace_row(const Employee& e, const Ecs& row);

/// Who wrote a row, and on what day.
class Signature {
public:
    explicit Signature(const Context& ctx);
    void sign(Ecs& row) const;

private:
    std::string cdgcia_, fch_mdf_, usuario_;
};

}  // namespace vorta::bonus
