// Which vacations SPRVG counts as taken, and for how many days.

#include <algorithm>
#include <utility>

#include "policies/common/store.h"
#include "policies/vacation_balance/sprvg.h"
#include "policies/vacation_balance/taken.h"
#include "runtime/legal.h"

namespace vorta::vacation_balance::older {
namespace {

// Decides which vacation rows reduce an employee's balance and by how much. dia_vac_r goes through
// the rows: counts and a few earlier tests drop those that do not apply, days_taken and paid_days
// give the days of the rest, and count_as may replace these by a whole period, a year's vacation
// or nothing. The result is divided by the days of a period and taken off the accrual.
// LongVacations remembers the last additional row's year from one row to the next, so its answer
// depends on the order of the rows.
void trace_row(const Case& c, const Vac& vac) {
    if (!c.trace) return;
    c.trace(" ");
    c.trace(" ******", VacationShown{vac}, c.pmc[pmc("Pmc:AntipoPrima")], c.pmc[pmc("Pmc:ConsVacDinero")]);
    c.trace("   ", c.pmc[pmc("Pmc:ConsVacDinero")], " VAC:F_Sal_R ", vac.f_sal_r, " VAC:F_ID ", vac.f_id,
            c.pmc[pmc("Pmc:AntipoPrima")]);
    c.trace("    VAC:F_SAL_P ", vac.f_sal_p, " EMP:F_Antiguedad ", c.emp.f_antiguedad,
            " fecha Causacion inicial EMPF_Antiguedad ", first_accrual(c), " vac:INDADIC ", vac.indadic,
            c.pmc[pmc("Pmc:PagPrimSal")], c.pmc[pmc("Pmc:ExcVacExt")], " VAC:INDIAD ", vac.indiad);
}

// True means that the row is left out. Advances::none drops unpaid advances, except an additional
// row already found to be paid later. if_paid drops a row only when it both departs after the date
// and is paid later, so a future vacation that is already paid still counts. For the remaining
// settings lies_ahead alone decides.
bool is_advance(const Case& c, const Vac& vac, Date departure, Additional additional) {
    const Advances anticipos = c.pmc.taken.anticipos;
    c.trace("   ", c.pmc[pmc("Pmc:Anticipos")], " VACF_Sal_R  ", departure, " VAC:F_Sal_R ", vac.f_sal_r);
    c.trace("    Fecha de consolidación ", c.f_consol, " VACF_Sal_R1  ", departure, " VAC:ANOP & VAC:MESP ", vac.anop,
            vac.mesp);
    if (anticipos == Advances::none)
        return additional != Additional::paid_later && is_unpaid_advance(c, vac, departure);
    if (anticipos != Advances::if_paid) return lies_ahead(c, departure);
    const bool ahead = departs_after_date(c, departure) && paid_later(c, vac);
    if (ahead) c.trace("    SALIR POR PERIODO DE PAGO POSTERIOR ");
    return ahead;
}

// Each test can only drop the row, and it counts if it passes them all. The additional rows are
// reviewed first because is_advance needs the outcome of that review.
bool counts(const Case& c, const Vac& vac) {
    const TakenSettings& taken = c.pmc.taken;
    const Additional additional = is_additional(vac) ? review_additional(c, vac) : Additional::counted;
    if (additional == Additional::left_out) return false;
    // Under "T" this policy keeps an additional row only when it is paid in a later month.
    if (is_additional(vac) && taken.rev_vac_par == PartPaid::by_payment_month && additional != Additional::paid_later)
        return false;

    if (is_additional(vac) && c.trace)
        c.trace("    VAC:F_SAL_P ", vac.f_sal_p, " EMP:F_Antiguedad ", c.emp.f_antiguedad,
                " fecha Causacion inicial EMPF_Antiguedad ", first_accrual(c), " vac:INDADIC ", vac.indadic,
                " ADICREV$ ", additional == Additional::paid_later);

    // Only a row without a real departure date can be dated by f_id, and only when money vacations
    // are set to be dated. Such a row also escapes the estado test that follows.
    const bool dated_by_payment = taken.cons_vac_dinero == InMoney::dated && !judged(vac, vac.f_sal_r, "F_SAL_R") &&
                                  judged(vac, vac.f_id, "F_ID");
    // A row with estado 1 stops here and one with estado 2 goes on, unless antipo_prima is set,
    // which lets both through.
    if (!dated_by_payment && !taken.antipo_prima && estado(vac) <= 1) return false;

    const Date departure = dated_by_payment ? vac.f_id : judged(vac, vac.f_sal_r, "F_SAL_R");
    if (is_advance(c, vac, departure, additional)) return false;
    c.trace(c.pmc[pmc("Pmc:Anticipos")], " Fecha de salida real  ", vac.f_sal_r, " fecha de consolidación ", c.f_consol,
            " Vac:ano ", vac.ano);
    // The departure is checked for a usable place before it is compared with the hiring date.
    require_placed(vac, departure);
    return !before_hiring(c, departure);
}

/// What "Pmc:RevVacPar" looks at, and the cases in which it finds no days to take off.
void trace_part_paid(const Case& c, const Vac& vac, double days) {
    // Only traces: the days arrive by value and paid_days does its own subtraction.
    const PartPaid rev_vac_par = c.pmc.taken.rev_vac_par;
    if (rev_vac_par == PartPaid::by_period_mark) {
        if (vac.tipo_pag.empty() || same(vac.tipo_pag, "N"))
            c.trace("    PMC:RevVacPar en A y VAC:TIPO_PAG en  N VAC:INDPER ", vac.indper, " VAC:ANOP-VAC:MESP",
                    vac.anop, vac.mesp, " ANO-MES CONSOL ", c.f_consol.year_month(), " VACDIAS_T ", days,
                    " VAC:DIAS_VAC ", vac.dias_vac);
    } else if (rev_vac_par == PartPaid::by_payment_month ? paid_later(c, vac) && vac.dias_vac <= 0
                                                         : part_was_paid(vac)) {
        c.trace("    NUEVO DIAS_T ", days, " VACDIASRES ", 0);
    }
}

/// Whole days, less those of a row that is paid after the month.
double paid_days(const Case& c, const Vac& vac, double dias_t) {
    // With 15 whole days, of which dias_vac says 5 are paid after the month, 10 remain. Under
    // by_period_mark the mark alone decides; under by_payment_month the row must be paid later and
    // have a positive dias_vac. Any other setting leaves the whole days as they are.
    const PartPaid rev_vac_par = c.pmc.taken.rev_vac_par;
    const double days = whole_days_taken(c, vac, dias_t);
    if (c.trace) trace_part_paid(c, vac, days);
    const bool later = rev_vac_par == PartPaid::by_period_mark
                           ? marked_for_later(c, vac)
                           : rev_vac_par == PartPaid::by_payment_month && paid_later(c, vac) &&
                                 judged(vac, vac.dias_vac, "DIAS_VAC") > 0;
    if (!later) return days;
    const double dias_vac = judged(vac, vac.dias_vac, "DIAS_VAC");
    c.trace("    NUEVO DIAS_T ", whole(days - dias_vac), " VAC:DIAS_VAC ", dias_vac);
    return whole(days - dias_vac);
}

/// "Pmc:PagPrimSal" "F": a long vacation counts as a period, and a short one not at all.
class LongVacations {
public:
    // Keeps a reference to the Case and a view of the rows, not copies, so both must outlive this
    // object.
    LongVacations(const Case& the_case, std::span<const Vac> rows, int tope_dias_prim)
        : c{the_case}, rows_{rows}, tope_dias_prim_{tope_dias_prim} {}

    /// `period` or 0.
    double counted_days(const Vac& vac, double dias_t, double period) {
        c.trace("  RECOMPONER POR F VACDIAST$ ", dias_t, " Pmc:TopeDiasPrim ", tope_dias_prim_, " VAC:INDADIC ",
                vac.indadic, " VAC:ESTADO ", vac.estado);
        // Only a year's first additional row is judged by the days of the main one.
        if (is_additional(vac) && std::exchange(last_year_, judged(vac, vac.ano, "ANO")) != vac.ano) {
            // The remembered year changes only on additional rows, so main rows in between do not
            // disturb it. The search covers all rows of the employee, including those that
            // dia_vac_r leaves out, and takes the one with cns 1 for the same year. When there is
            // none, the additional row is judged by its own days.
            const auto main = std::ranges::find_if(rows_, [&](const Vac& row) {
                return judged(row, row.ano, "ANO") == vac.ano && judged(row, row.cns, "CNS") == 1;
            });
            if (main != rows_.end()) {
                dias_t = main->taken_days();
                c.trace("  pOR ADICIONA VACDIAST$ ", dias_t);
            }
        }
        // With a limit of 7, a row of 5 days counts as 0. With estado 1 and a dias_vac of 3 it
        // reaches 8 and counts as a whole period.
        if (estado(vac) == 1) dias_t += judged(vac, vac.dias_vac, "DIAS_VAC");
        // The limit is inclusive: exactly tope_dias_prim days already make a vacation long.
        const double days = dias_t >= tope_dias_prim_ ? period : 0;
        c.trace("  FIN rECOMPONER DIAS POR F VACDIAS_T ", days, " VACDIAST$ ", dias_t, c.pmc[pmc("Pmc:SaldoPer")],
                " Pmc:Dias_Vac ", period);
        return days;
    }

private:
    const Case& c;
    std::span<const Vac> rows_;
    int tope_dias_prim_;
    int last_year_ = -1;  ///< Of the last additional row; none yet.
};

void trace_paid_days(const Case& c, const Accrual& accrual, double dias_t, double days) {
    c.trace("   ", c.pmc[pmc("Pmc:SaldoPer")], " VAC:Dias_T ", dias_t, " VACDIAS_T ", days, " Pmc:PerVac ",
            accrual.per_vac, " Pmc:Dias_Vac ", accrual.dias_vac, " SldTtl$ ", accrual.sld_ttl,
            c.pmc[pmc("Pmc:PagPrimSal")]);
}

void trace_row_taken(const Case& c, const Accrual& accrual, double sld_vac) {
    // The cap of one period applies to the traced figure only; take receives the full fraction.
    c.trace("al final ciclo SldTtl$ ", accrual.sld_ttl, " SldVac$ ", std::min(sld_vac, 1.0), " DiaAno$ ",
            accrual.dia_ano, " Pmc:Dias_Vac ", accrual.dias_vac, " Rpt:cancelados ", accrual.listed_cancelados);
}

/// What a row counts for by "Pmc:PagPrimSal": its `days`, a `period` or none by its length, or a year's vacation.
double count_as(const Case& c, const Options& options, LongVacations& long_vacations, const Vac& vac, double dias_t,
                double days, double period) {
    // period_if_long judges dias_t, the days before those paid later come off, and ignores `days`.
    // a_years_vacation turns any positive number of days into the legal figure at f_cierre, so 3
    // days count as much as 10, while a row left with 0 stays at 0.
    switch (options.pag_prim_sal) {
        case CountAs::period_if_long: return long_vacations.counted_days(vac, dias_t, whole(period));
        case CountAs::a_years_vacation: {
            const double counted = days > 0 ? legal::vacation_days.at(c.f_cierre) : days;
            c.trace("  RECOMPONER VACDIAS_T ", counted, c.pmc[pmc("Pmc:PagPrimSal")]);
            return counted;
        }
        case CountAs::days_taken: break;
    }
    return days;
}

}  // namespace

void dia_vac_r(Accrual& accrual, const Case& c, const Options& options) {
    // The trace that follows shows the last statement, so no other query should come between the
    // two.
    const std::span<const Vac> rows = c.e.rows(vacations_judged_by_reader);
    c.trace(" Inicia DiaVacR Pmc:TopeDiasPrim ", options.tope_dias_prim, " filtro ", c.e.last_statement());
    const Date earliest = first_accrual(c);
    const double period = period_days(c, accrual);
    // One object for the whole loop: built inside it, the remembered year would be lost and each
    // additional row would be judged as its year's first.
    LongVacations long_vacations{c, rows, options.tope_dias_prim};

    for (const Vac& vac : rows) {
        if (!planned_or_paid(vac)) continue;
        trace_row(c, vac);
        // The cheaper tests come first, so counts neither reviews nor traces a row they drop. A
        // departure planned for the very day of first accrual is kept.
        if ((options.exc_vac_ext && is_extralegal(vac)) || vac.planned_departure() < earliest || !counts(c, vac))
            continue;

        // Days of a long vacation count by what was taken, even where the days planned stand in for them.
        const bool by_days_planned = counts_days_planned(c, vac) && options.pag_prim_sal != CountAs::period_if_long;
        // Days::shown lets the planned days stand in for the taken ones.
        const double dias_t = days_taken(c, vac, by_days_planned ? Days::shown : Days::counted);
        const double paid = paid_days(c, vac, dias_t);
        trace_paid_days(c, accrual, dias_t, paid);
        const double days = count_as(c, options, long_vacations, vac, dias_t, paid, period);
        // The accrual is reduced by periods, not days: with 15 days to the period, 10 days go in
        // as two thirds. A long vacation under period_if_long goes in as one when the period is a
        // whole number of days.
        take(accrual, c, vac, days / period);
        trace_row_taken(c, accrual, days / period);
    }
    c.trace(" al final EMPLEADO ", c.emp.empleado, " Ver Vacaciones SldTtl$  ", accrual.sld_ttl, " Rpt:cancelados ",
            accrual.listed_cancelados);
}

}  // namespace vorta::vacation_balance::older
