#include "policies/vacation/simple_balance.h"

#include "runtime/day_count.h"

namespace vorta::vacation::simple {
namespace {

/// From state "1" on, as a statement on `VAC.ESTADO >= '1'` selects them: by the code of the first character, so
/// that "1" to "3" and any letter take part and a blank or "0" does not.
bool from_state_1(const std::string& estado) {
    return !estado.empty() && static_cast<unsigned char>(estado.front()) >= '1';
}

bool takes_part(const Vac& vac, const BalanceVariant& variant) {
    return variant.only_this_employment ? from_state_1(vac.estado) : !vac.estado.empty();
}

class Rule {
public:
    Rule(Employee& e, const Settings& pmc, const Answers& loc, const BalanceVariant& variant)
        : e_{e},
          emp_{e.emp},
          pmc_{pmc},
          loc_{loc},
          variant_{variant},
          trace_{e.log, variant.traces_steps ? e.trace.level() : 0},
          payroll_{payroll_of(e, Wording::bare)},
          cnm_{payroll_.cnm},
          tnm_{payroll_.tnm},
          dia_ano_(pmc.days_of_year(loc.f_consol)) {}

    BalanceLine line() const {
        BalanceLine rpt{emp_, nom_of(e_, Wording::bare)};
        trace_("EMP:EMPLEADO ", emp_.empleado, " EMP:Jornada ", emp_.jornada, " FctJrn$ ", payroll_.fct_jrn, " F_Fin$ ",
               loc_.f_consol, " DiaAno$ ", dia_ano_);
        const double hourly_basic = basic_per_hour();
        const double slr_bse_liq = promedio_salario(hourly_basic);
        if (slr_bse_liq <= 0) throw BadData{"empleado sin salario " + padded(rpt.apenmb, 30)};
        rpt.slr_bse_liq = slr_bse_liq * tnm_.hors_por_mes * (variant_.factor_in_base ? payroll_.fct_jrn : 1);

        rpt.dia_aus = ausencias_empleado(e_, payroll_, loc_.f_consol, AbsenceEnd::its_own);
        trace_("FILTRADO APE ", e_.last_statement());
        trace_("DiaAus$ ", rpt.dia_aus);
        const double dia_ttl = service_days(rpt.dia_aus);
        const double sld_ttl = vacaciones_tomadas(dia_ttl);
        value_balance(dia_ttl, sld_ttl, rpt);
        value_premium(sld_ttl, hourly_basic * tnm_.hrs_dia, rpt);

        // The final settlement pays off whoever leaves.
        if (emp_.f_retiro || emp_.f_jubilado) {
            rpt.vlr_sld_emp = rpt.vlr_prm_emp = 0;
            rpt.dia_sld_emp = rpt.dia_prm_emp = 0;
        }
        return rpt;
    }

private:
    double basic_per_hour() const {
        const double salary = historia_salario(e_, loc_.f_consol);
        trace_("FILTRO HSL ", e_.last_statement());
        trace_(" SlrBseLiq ", salary);
        const double hourly = salary / payroll_.hours_per_period();
        trace_("SlrBseLiq ", hourly, " SlrBscHra$ ", hourly * tnm_.hrs_dia, " TNM:Dias_P ", tnm_.dias_p,
               " TNM:Hrs_Dia ", tnm_.hrs_dia);
        return hourly;
    }

    /// The salary base, per hour.
    double promedio_salario(double basic) const {
        const Period window{std::max(loc_.f_consol - pmc_.vlr_1, emp_.f_antiguedad), loc_.f_consol};
        if (loc_.sal_p == SalaryKind::average_by_hours) return hourly_average(e_, pmc_, window);
        const double w_vlr = paid(e_, pmc_.agrup_cpt_ac, window);
        const double over_days = daily_average(w_vlr, window) / tnm_.hrs_dia;
        if (loc_.sal_p == SalaryKind::average) return over_days;

        const double w_hrs = paid(e_, pmc_.agrup_cpt_ah, window, Measure::horas);
        const double average = w_hrs > 0 ? w_vlr / w_hrs : over_days;
        if (trace_) {
            trace_("loc:sal_p B SlrBseLiq ", basic);
            trace_("TIPO B scptAgrup_CPT_AC ", pmc_.agrup_cpt_ac, " F_INI$ ", window.from, " F_FIN$ ", window.to,
                   " w_Vlr$ ", w_vlr);
            trace_("TIPO B scptAgrup_CPT_AH ", pmc_.agrup_cpt_ah, " F_INI$ ", window.from, " F_FIN$ ", window.to,
                   " w_Hrs$ ", w_hrs);
            trace_("Dias_T_P$ ", average_days(window), " w_Vlr$ ", average, " w_Hrs$ ", w_hrs, " SlrBseLiq ",
                   basic + average);
        }
        return basic + average;
    }

    double service_days(double dia_aus) const {
        const Date hired = emp_.f_antiguedad;
        const Date to = loc_.f_consol;
        const int days = pmc_.commercial ? days_360_end_capped(hired, to) : days_actual(hired, to);
        if (trace_)
            trace_("DiaVac# ", pmc_.commercial ? to.at_most_30th().day() : 0, " DiaTtl$ ", days, " loc:f_consol ", to,
                   " FchIng$ ", hired, " DiaAus$ ", dia_aus);
        const double worked = days - dia_aus;
        trace_("DiaTtl$ MENOS AUSENCIAS ", worked, " DiaAus$ ", dia_aus, " SldTtl$ ", worked);
        return worked;
    }

    /// The days of service that no vacation has used up. One vacation uses a year of them at most.
    double vacaciones_tomadas(double sld_ttl) const {
        const std::span<const Vac> vacations = e_.rows<Vac>();
        trace_("FILTRO VAC ", e_.last_statement());
        const int first_year = variant_.only_this_employment ? emp_.f_antiguedad.year() : 0;
        const int last_year = loc_.f_consol.year();
        for (const Vac& vac : vacations) {
            if (!takes_part(vac, variant_)) continue;
            trace_(" ANO ", vac.ano, " Pmc:Anticipos ", variant_.anticipos_letter, " VAC:F_Sal_R ", vac.f_sal_r,
                   " loc:f_consol ", loc_.f_consol, " EMP:F_Antiguedad ", emp_.f_antiguedad, " SldTtl$ ", sld_ttl);
            const int year = vac.f_sal_r.year();
            if (year < first_year || (year > last_year && !variant_.anticipos)) continue;

            const double sld_vac = std::min((vac.dias_t + vac.dias_dinero) / cnm_.dias_vac, 1.0);
            sld_ttl -= sld_vac * dia_ano_;
            trace_(" ANO ", vac.ano, " SldTtl$ ", sld_ttl, " VAC:Dias_T ", vac.dias_t, " VAC:Dias_Dinero ",
                   vac.dias_dinero, " CNM:Dias_Vac ", cnm_.dias_vac, " SldVac$ ", sld_vac, " DiaAno$ ", dia_ano_,
                   " VAC:F_Sal_R ", vac.f_sal_r, " loc:f_consol ", loc_.f_consol, " Pmc:Anticipos ",
                   variant_.anticipos_letter);
        }
        trace_("SldTtl$ FINAL ", sld_ttl);
        return sld_ttl;
    }

    void value_balance(double dia_ttl, double sld_ttl, BalanceLine& rpt) const {
        rpt.dia_ttl_emp = dia_ttl / dia_ano_ * cnm_.dias_vac;
        rpt.dia_sld_emp = sld_ttl / dia_ano_ * cnm_.dias_vac;
        rpt.vlr_sld_emp =
            divide(rpt.dia_sld_emp * rpt.slr_bse_liq, tnm_.hors_por_mes, "TNM:HORS_POR_MES") * tnm_.hrs_dia;
        trace_("RPT:Dia_Ttl_Emp ", rpt.dia_ttl_emp, " RPT:Dia_Sld_Emp ", rpt.dia_sld_emp, " RPT:Vlr_Sld_Emp ",
               rpt.vlr_sld_emp, " DiaTtl$ ", dia_ttl, " DiaAno$ ", dia_ano_, " CNM:Dias_Vac ", cnm_.dias_vac,
               " SldTtl$ ", sld_ttl, " RPT:Slr_Bse_Liq ", rpt.slr_bse_liq, " TNM:Hors_Por_Mes ", tnm_.hors_por_mes,
               " TNM:Hrs_Dia ", tnm_.hrs_dia);
    }

    /// A year's premium is so many days of basic salary ("D") or a fixed value ("V").
    void value_premium(double sld_ttl, double daily_basic, BalanceLine& rpt) const {
        const bool earns = emp_.rel_laboral != e_.run.vsy.rel_salin;
        const double accrued = sld_ttl / dia_ano_ * cnm_.prim_vac;
        if (earns && payroll_.premium == PremiumKind::days) {
            rpt.dia_prm_emp = accrued;
            rpt.vlr_prm_emp = rpt.dia_prm_emp * daily_basic;
        } else if (earns && payroll_.premium == PremiumKind::value) {
            rpt.vlr_prm_emp = accrued;
        }
        trace_("CNM:Tp_Prim ", cnm_.tp_prim, " RPT:Dia_Prm_Emp ", rpt.dia_prm_emp, " SldTtl$ ", sld_ttl, " DiaAno$ ",
               dia_ano_, " CNM:Prim_Vac ", cnm_.prim_vac, " RPT:Dia_Prm_Emp ", rpt.dia_prm_emp, " SlrBscHra$ ",
               daily_basic);
    }

    Employee& e_;
    const Emp& emp_;
    const Settings& pmc_;
    const Answers& loc_;
    const BalanceVariant& variant_;
    const Trace trace_;
    const Payroll payroll_;
    const Cnm& cnm_;
    const Tnm& tnm_;
    const double dia_ano_;  ///< Days of service in a vacation year.
};

}  // namespace

bool left_in_earlier_year(const Emp& emp, Date f_consol) {
    if (!emp.estado.empty()) return emp.f_retiro.year() < f_consol.year();
    return emp.f_jubilado && emp.f_jubilado.year() < f_consol.year();
}

BalanceLine balance_of(Employee& e, const Settings& pmc, const Answers& loc, const BalanceVariant& variant) {
    return Rule{e, pmc, loc, variant}.line();
}

}  // namespace vorta::vacation::simple
