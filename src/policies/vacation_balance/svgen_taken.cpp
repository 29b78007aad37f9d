// Which vacations SVGEN counts as taken, and for how many days.

#include <algorithm>

#include "policies/vacation_balance/svgen.h"
#include "policies/vacation_balance/taken.h"
#include "runtime/legal.h"

namespace vorta::vacation_balance::general {
namespace {

// `dias_reg` looks at no more than this many calendar days, so an absence reaching 45 days past
// the pay period has only its first 30 examined.
constexpr int most_days_after_period = 30;

/// `buscar_periodo_cpr`: the end of the month's last pay period, of whatever kind.
Date month_period_end(const Case& c) {
    const std::string ano = c.f_consol.ano();
    const std::string mes = c.f_consol.mes();
    c.trace(" INICIA CPR_ loc:f_consol ", c.f_consol);
    Date ff_cpr;
    for (const Cpr& period : pay_periods(c)) {
        if (period.ano != ano) continue;
        if (c.trace.level() == 2) c.trace(" PERIODO ", period.ano, period.mes, period.periodo);
        if (period.mes != mes) continue;
        if (c.trace.level() == 2) c.trace("  CPR Fecha inicial: ", period.f_ini, " CPR:F_FIN ", period.f_fin);
        // The latest end wins when several periods share the month: ends on the 15th and the 30th
        // give the 30th. With no period for that year and month, the empty date is returned.
        ff_cpr = std::max(ff_cpr, period.f_fin);
    }
    c.trace("FIN CPR_ FECHA INICIAL: ", ff_cpr.number(), " Sin Formato");
    c.trace("FECHA INICIAL: ", ff_cpr, " Con Formato");
    c.trace("PERIODO : ", ano, mes);
    return ff_cpr;
}

// One walk serves one employee, and the order of the rows matters. Each counted row updates the
// accrual, the service left runs down from one row to the next, and an additional row may be
// judged by the vacation before it. With variable days, the period length set by a row also stays
// in force after it.
class VacationWalk {
public:
    // `saldo` starts as a copy of the total service in the accrual, so later changes to the
    // accrual do not alter it. The accrual itself is held by reference and the caller sees every
    // change.
    VacationWalk(Accrual& accrual, const Case& the_case, const Options& options, const Payroll& payroll)
        : c{the_case},
          taken_{c.pmc.taken},
          options_{options},
          payroll_{payroll},
          accrual_{accrual},
          earliest_planned_{earliest_planned(c)},
          by_period_{.saldo = accrual.dia_ttl} {}

    void examine(const Vac& vac) {
        trace_row(vac);
        double dias_p = vac.dias_p;
        // With variable days the period must be known before the row is judged. A row without
        // usable days is reported and dropped, so it adds neither earned nor pending days.
        // `dias_p` is a local copy, and the vacation row itself is left alone.
        if (options_.variable_days() && !adopt_period_days(vac, dias_p)) return;

        const Verdict verdict = judge(vac);
        if (verdict == Verdict::pending) revisa_saldo(vac, dias_p);
        if (verdict != Verdict::taken) return;
        // An empty result leaves the totals untouched, whereas a result of 0 days still goes to
        // `count` and uses up a year of service.
        if (const std::optional<double> days = counted_days(vac)) count(vac, dias_p, *days);
    }

    DaysByPeriod by_period() const { return by_period_; }

private:
    /// A `pending` row is not taken, but under variable days it still stands for a period earned.
    enum class Verdict { ignored, pending, taken };

    void trace_row(const Vac& vac) const {
        if (!c.trace) return;
        c.trace(" ");
        c.trace(" ******", VacationShown{vac}, c.pmc[pmc("Pmc:AntipoPrima")], c.pmc[pmc("Pmc:ConsVacDinero")]);
        c.trace("   ", c.pmc[pmc("Pmc:ConsVacDinero")], " VAC:F_Sal_R ", vac.f_sal_r, " VAC:F_ID ", vac.f_id);
        c.trace("    VAC:F_SAL_P ", vac.f_sal_p, " EMP:F_Antiguedad ", c.emp.f_antiguedad,
                " fecha Causacion inicial EMPF_Antiguedad ", first_accrual(c));
        c.trace("  vAC:Dias_P ", vac.dias_p, " VAC:CLASE ", vac.clase, " VAC:INDIAD ", vac.indiad,
                " Pmc:TIPOCONSOLIDADO ", options_.tipo_consolidado, " VAC:INDADIC ", vac.indadic);
    }

    /// The row's days become those of a period from here on; the last row's value the running period.
    bool adopt_period_days(const Vac& vac, double& dias_p) {
        if (judged(vac, dias_p, "DIAS_P") <= 0) {
            // The payroll's days are used only when the class has no vacation code. A code that
            // exists with 0 days does not fall back to the payroll and ends in the error below.
            const Tva* tva = vacation_code(c.e.drumo, vac.clase);
            dias_p = tva ? tva->dias_vac : payroll_.dias_vac;
        }
        if (dias_p <= 0) {
            c.e.error("  Para dias variable VAC:TIPOCONSOLIDADO ", options_.tipo_consolidado,
                      " No se pudo determinas los dias programdos ", " VAC:ANO ", vac.ano, " VAC:CNS ", vac.cns);
            return false;
        }
        accrual_.per_vac = accrual_.dias_vac = dias_p;
        c.trace(" Se Cambia Pmc:PerVac ", dias_p);
        return true;
    }

    Verdict judge(const Vac& vac) {
        // The row's kind picks the one setting that rules it out: `excluded` drops an extralegal
        // row and `only` drops an ordinary one. Under any other setting neither kind is dropped
        // here.
        if (taken_.exc_vac_ext == (is_extralegal(vac) ? ExtralegalVacations::excluded : ExtralegalVacations::only))
            return Verdict::ignored;
        if (vac.planned_departure() < earliest_planned_) return Verdict::ignored;

        Additional additional = Additional::counted;
        if (is_additional(vac)) {
            // An extra row that follows a vacation of the same year still ahead is ignored with
            // it. This reads what `is_advance` stored for an earlier row, so it relies on the main
            // vacation coming first.
            if (taken_.rev_vac_par == PartPaid::by_payment_month && of_a_year_ahead(vac)) return Verdict::ignored;
            additional = review_additional(c, vac);
            if (additional == Additional::left_out) return Verdict::pending;
        }

        // Paid in money, a row is told by the day of its payment.
        const InMoney in_money = taken_.cons_vac_dinero;
        const Date f_id = in_money != InMoney::no ? judged(vac, vac.f_id, "F_ID") : vac.f_id;
        // The payment date stands in for the departure only when there is no real departure date.
        // If both are present, the departure date is used.
        const bool dated_by_payment = in_money != InMoney::no && f_id && !judged(vac, vac.f_sal_r, "F_SAL_R");
        // Days paid in money without a payment date count only on the row whose CNS is 1, and only
        // under `dated_or_days`.
        const bool money_days = in_money == InMoney::dated_or_days && !f_id &&
                                judged(vac, vac.dias_dinero, "DIAS_DINERO") > 0 && judged(vac, vac.cns, "CNS") == 1;
        const bool unpaid_money = in_money == InMoney::dated && f_id && judged(vac, vac.vlr_id, "VLR_ID") == 0;
        // A row in state 1 or lower is pending unless one of the three money cases applies or
        // `antipo_prima` is set. A higher state passes without any of them.
        if (!dated_by_payment && !money_days && !unpaid_money && !taken_.antipo_prima && estado(vac) <= 1)
            return Verdict::pending;

        const Date departure = dated_by_payment ? f_id : judged(vac, vac.f_sal_r, "F_SAL_R");
        c.trace("   ", c.pmc[pmc("Pmc:Anticipos")], " VACF_Sal_R  ", departure, " VAC:F_Sal_R ", vac.f_sal_r);
        if (is_advance(vac, departure, additional)) return Verdict::pending;

        c.trace("   ", c.pmc[pmc("Pmc:ValFecSalRea")], " VACF_Sal_R  ", departure, " EMP:F_Antiguedad ",
                c.emp.f_antiguedad);
        // Days paid in money may have no departure at all. They skip both the demand for a placed
        // date and the comparison with the hire date, unless `val_fec_sal_rea` insists on a date.
        const bool needs_no_date = !taken_.val_fec_sal_rea && money_days && whole(vac.dias_dinero) > 0;
        if (!needs_no_date) require_placed(vac, departure);
        return !needs_no_date && before_hiring(c, departure) ? Verdict::ignored : Verdict::taken;
    }

    bool is_advance(const Vac& vac, Date departure, Additional additional) {
        if (taken_.anticipos == Advances::if_paid) {
            // Year and month are joined and compared as text, so the order holds only while both
            // sides have the same width, with the month zero-filled. A departure after the date is
            // not an advance if its pay period is already the run's or earlier.
            const bool ahead =
                departs_after_date(c, departure) && vac.anop + vac.mesp > year_and_month_text(c.f_consol);
            if (ahead) c.trace("    SALIR POR PERIODO DE PAGO POSTERIOR ", vac.anop, vac.mesp);
            return ahead;
        }
        // Any setting other than `if_paid` and `none` goes by the date alone and leaves
        // `year_ahead_` as it was.
        if (taken_.anticipos != Advances::none) return lies_ahead(c, departure);
        if (additional == Additional::paid_later) return false;

        const bool ahead = is_unpaid_advance(c, vac, departure);
        // This keeps the address of the row, not a copy, so the rows must stay in place for the
        // whole walk. A row that is not ahead clears it, and extra rows then stop being tied to
        // the earlier year.
        year_ahead_ = ahead ? &vac : nullptr;
        if (ahead) c.trace("    Ants del cycle LOC:PAG  ", 0, " LOC:ANO ", vac.ano);
        return ahead;
    }

    /// Whether an additional row is of the year of the last vacation examined, which lay ahead of the date.
    bool of_a_year_ahead(const Vac& vac) const {
        return year_ahead_ && judged(*year_ahead_, year_ahead_->ano, "ANO") == judged(vac, vac.ano, "ANO");
    }

    /// Whole days; nothing for a row that turns out not to count.
    std::optional<double> counted_days(const Vac& vac) {
        const Days dias_t = counts_days_planned(c, vac) ? Days::shown : Days::counted;
        double days = whole_days_taken(c, vac, days_taken(c, vac, dias_t));
        if (taken_.rev_vac_par == PartPaid::by_payment_kind && paid_in_parts(vac) && vac.estado != "2" &&
            is_additional(vac))
            return std::nullopt;
        // The days of the part still to be paid are taken off: 15 days with 6 to be paid later
        // leave 9.
        if (const double later = days_not_yet_paid(vac); later != 0) {
            days = whole(days - later);
            c.trace("    NUEVO DIAS_T ", days, " VAC:DIAS_VAC ", vac.dias_vac);
        }
        // With `pag_prim_sal` the first payment counts as the whole vacation: any positive number
        // of days becomes the legal figure in force at the closing date. Zero or less stays as it
        // is.
        return taken_.pag_prim_sal && days > 0 ? legal::vacation_days.at(c.f_cierre) : days;
    }

    // The answer is what `counted_days` subtracts, so 0 means that the vacation counts in full. A
    // period mark defers all of `dias_vac` or nothing, while the payment month can also defer only
    // the working days after the pay period.
    double days_not_yet_paid(const Vac& vac) {
        switch (taken_.rev_vac_par) {
            case PartPaid::by_period_mark:
                c.trace("    PMC:RevVacPar en A y VAC:TIPO_PAG en  N VAC:INDPER ", vac.indper);
                return marked_for_later(c, vac) ? judged(vac, vac.dias_vac, "DIAS_VAC") : 0;
            case PartPaid::by_payment_month:
                if (paid_later(c, vac)) return judged(vac, vac.dias_vac, "DIAS_VAC") > 0 ? vac.dias_vac : dias_reg(vac);
                // Only a vacation paid in parts during the run's own month is split at the end of
                // the pay period; the other cases that reach this line are left whole.
                if (payment_month(vac) != c.f_consol.year_month() || !paid_in_parts(vac)) return 0;
                c.trace("   PAGO EN EL MES CON PARCIAL EN S NUEVO DIAS_T ");
                return dias_reg(vac);
            case PartPaid::by_payment_kind: return part_was_paid(vac) ? dias_reg(vac) : 0;
            case PartPaid::in_full: break;
        }
        return 0;
    }

    /// The working days of the vacation that fall after the month's last pay period.
    double dias_reg(const Vac& vac) {
        if (!ff_cpr_) ff_cpr_ = month_period_end(c);
        const Date ff_cpr = *ff_cpr_;
        c.trace(" verifica  DIAS_REG VAC:F_Reg_R ", vac.f_reg_r, " Ff_cpR ", ff_cpr);
        // The day before F_REG_R is the last one of the vacation. With a period ending on 30 June,
        // an F_REG_R of 1 July leaves nothing over, and one of 2 July leaves a day to examine.
        if (judged(vac, vac.f_reg_r, "F_REG_R") - 1 <= ff_cpr) return 0;
        c.trace("    VAC:F_SAL_R ", vac.f_sal_r, c.pmc[pmc("Pmc:BuscarDiasReg")]);
        // A vacation that starts after the period is not walked day by day unless
        // `buscar_dias_reg` is set. It gives its `dias_vac` whole, and only if it has no taken
        // days yet; otherwise nothing.
        if (!taken_.buscar_dias_reg && vac.f_sal_r > ff_cpr) {
            c.trace("    DIAS_REG VAC:F_SAL_R ", vac.f_sal_r, " VAC:DIAS_VAC ", vac.dias_vac, " VAC:DIAS_T ",
                    vac.dias_t);
            return judged(vac, vac.dias_vac, "DIAS_VAC") > 0 && vac.taken_days() == 0 ? whole(vac.dias_vac) : 0;
        }

        // Counting starts after the period or at the departure, whichever is later, and excludes
        // F_REG_R. For a period ending on 30 June, a departure on 20 June and an F_REG_R of 6
        // July, the five days from 1 to 5 July are examined; one listed holiday among them leaves
        // 4.
        const Date first = std::max(ff_cpr + 1, vac.f_sal_r);
        const int days = std::min(vac.f_reg_r - first, most_days_after_period);
        c.trace("    2. DIAS_REG VAC:F_SAL_R ", vac.f_sal_r, " DIAS$ ", days);
        c.trace("    F_CTL$ ", first, " LOC:CLASEVAC ", holiday_class(vac));
        // The binary search needs the holidays ordered by `clase`; in another order it could miss
        // some of them.
        const auto holidays = std::ranges::equal_range(c.e.drumo.all<Dnh>(), holiday_class(vac), {}, &Dnh::clase);
        int working = 0;
        for (int i = 0; i < days; ++i) working += is_working_day(first + i, holidays);
        c.trace("  final DIAS_REG  VACDIASRES ", working);
        return working;
    }

    const std::string& holiday_class(const Vac& vac) const {
        // Variable days let each row bring its own class, with the employee's code as the
        // fallback. Otherwise the run's setting decides and the row's class is not looked at.
        if (options_.variable_days()) return vac.clase.empty() ? c.emp.cod_vac : vac.clase;
        return c.e.run.vacations.by == VacationsBy::payroll_class ? c.emp.clase_nom : c.emp.cod_vac;
    }

    bool is_working_day(Date day, std::span<const Dnh> holidays) const {
        c.trace("  en el ciclo antes de DNH  F_CTL$ ", day);
        // Apart from the 31st, only dates listed for the class are non-working. A weekend counts
        // as a working day unless the list contains it.
        if (std::ranges::find(holidays, day, &Dnh::fecha) != holidays.end()) return false;
        if (day.day() == 31) {
            c.trace(" POR DIA 31 VAC:DIA31 ", options_.vac31);
            // A listed 31st has already been ruled out above. An unlisted one is dropped under
            // value 1 with a commercial convention, or under value 3 when `revisa31` is off; in
            // the other cases it counts.
            if ((options_.vac31 == 1 && c.tip_cld_vac.convention().commercial()) ||
                (options_.vac31 == 3 && !taken_.revisa31))
                return false;
        }
        c.trace("    DIA HABIL NO ENCONTRADO F_CTL$ ", day);
        return true;
    }

    void count(const Vac& vac, double dias_p, double days) {
        c.trace("    antes de", c.pmc[pmc("Pmc:SaldoPer")], " SldTtl$ ", accrual_.sld_ttl);
        c.trace("    VACDIAS_T ", days, c.pmc[pmc("Pmc:PagPrimSal")]);
        if (taken_.exc_vac_ext == ExtralegalVacations::only) {
            // When the row gives no positive period, the days taken serve as the period, so 10
            // days count as 10 / 10, one full period. With 15 programmed, the same 10 days count
            // as two thirds. The test below avoids dividing by zero when neither is positive.
            dias_p = positive_or(judged(vac, dias_p, "DIAS_P"), days);
            c.trace("    Por U VAC:Dias_T ", days, " VAC:Dias_P ", dias_p);
            take(accrual_, c, vac, dias_p > 0 ? days / dias_p : 0);
        } else {
            take(accrual_, c, vac, days / period_days(c, accrual_));
        }

        // Each counted row uses up a full year of service, however few days were taken. What is
        // left is what `revisa_saldo` shares among the periods not taken.
        by_period_.saldo -= accrual_.dia_ano;
        if (!options_.variable_days()) return;
        by_period_.dia_ttl_emp += dias_p;
        by_period_.dia_sld_emp += dias_p - days;
        c.trace(" POR CONSOLIDADO vARIABLE RPT:Dia_Ttl_Emp ", by_period_.dia_ttl_emp, " RPT:Dia_Sld_Emp ",
                by_period_.dia_sld_emp);
    }

    /// A period not taken is pending for as much of it as has been served.
    void revisa_saldo(const Vac& vac, double dias_p) {
        if (is_additional(vac) || !options_.variable_days()) return;
        // With 540 days of service left and a year of 360, the first pending period is fully
        // served, the next gets 180 / 360 = 0.5 and later ones get 0. The share applies to what
        // remains of the period, so 15 days with 5 taken and half served add 5 pending days.
        const double served = std::clamp(by_period_.saldo / accrual_.dia_ano, 0.0, 1.0);
        by_period_.dia_ttl_emp += dias_p;
        by_period_.dia_sld_emp += served * (dias_p - vac.taken_days());
        // The balance can fall below zero, which the clamp reads as nothing served. The earned
        // total above still grows by the full period in that case.
        by_period_.saldo -= accrual_.dia_ano;
        if (served > 0)
            c.trace(" REVISA_SALDO ", served < 1 ? "FRACCION" : "COMPLETO", " RPT:Dia_Sld_Emp ",
                    by_period_.dia_sld_emp);
        c.trace(" REVISA_SALDO POR CONSOLIDADO VARIABLE RPT:Dia_Ttl_Emp ", by_period_.dia_ttl_emp, " Saldo$ ",
                by_period_.saldo);
    }

    // This has to stay the first member: members are initialised in the order they are declared,
    // and `taken_` and `earliest_planned_` are built from it.
    const Case& c;
    const TakenSettings& taken_;
    const Options& options_;
    const Payroll& payroll_;
    Accrual& accrual_;
    const Date earliest_planned_;
    DaysByPeriod by_period_;
    const Vac* year_ahead_ = nullptr;  ///< The last vacation examined, if it lay ahead of the date.
    std::optional<Date> ff_cpr_;       ///< Looked up by the first row that needs it.
};

}  // namespace

DaysByPeriod dia_vac_r(Accrual& accrual, const Case& c, const Options& options, const Payroll& payroll) {
    VacationWalk walk{accrual, c, options, payroll};
    for (const Vac& vac : vacations_judged_by_the_walk(c)) walk.examine(vac);
    // The final deduction works on the accrual as the walk left it, so it comes after the last
    // row. It is not given the totals by period, which therefore hold only what the rows added.
    descontar_dias_definitiva(accrual, c, payroll);
    return walk.by_period();
}

}  // namespace vorta::vacation_balance::general
