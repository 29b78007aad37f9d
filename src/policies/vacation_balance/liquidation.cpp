/*
 * Turns an employee's accrued periods and average salary into the days and money of a listing
 * line. listed_days fills in the days, valued prices the pending ones, and the premium is worked
 * out apart and joined to the line with Listed::with. Nothing here changes its input: each step
 * returns a new figure or a changed copy, so the caller must keep the result. The salary needs its
 * daily average before anything is valued.
 */
#include "policies/vacation_balance/liquidation.h"

namespace vorta::vacation_balance {

bool concept_is_paid(const Case& c) {
    const Settings& s = c.pmc;
    c.trace(s[pmc("Pmc:Npag")], " RELACION LABORAL ", c.emp.rel_laboral);
    // When the concept is not paid, only the rows up to here are traced and the settings below are
    // left out of the log.
    if (s.npag) {
        c.trace(" Concepto no Liquidado  por S");
        return false;
    }
    c.trace(s[pmc("Pmc:Anticipos")], s[pmc("Pmc:ValFecSalRea")], s[pmc("Pmc:ConsVacDinero")],
            s[pmc("Pmc:Agrup_Cpt_VAC")], s[pmc("Pmc:PagAnoACU")], " Pmc:FiniAcu ", s.payments.fini_acu, " Pmc:PerVac ",
            s.service.per_vac);
    c.trace(" Pmc:FiniAcuProm ", s.salary.fini_acu_prom, s[pmc("Pmc:DiasBsvIAcu")],
            s.spelt("Pmc:SUSPENSION", pmc("Pmc:Suspension")), " Pmc:FiniAcuProm ", s.salary.fini_acu_prom,
            " Pmc:PropDias ", s.service.prop_dias, " Pmc:SalFijo ", s.salary.sal_fijo, s[pmc("Pmc:DiasDivSlr")]);
    return true;
}

Listed Listed::with(const Premium& premium) const {
    Listed listed = *this;
    listed.dia_prm_emp = premium.dia_prm_emp;
    listed.vlr_prm_emp = premium.vlr_prm_emp;
    return listed;
}

// Works on a copy and keeps the pending and premium days; a caller that wants those cleared too
// chains without_days.
Listed Listed::without_values() const {
    Listed listed = *this;
    listed.vlr_sld_emp = 0;
    listed.vlr_prm_emp = 0;
    listed.dias_ausen = 0;
    return listed;
}

Listed Listed::without_days() const {
    Listed listed = *this;
    listed.dia_sld_emp = 0;
    listed.dia_prm_emp = 0;
    return listed;
}

Listed Listed::without_premium() const { return with(Premium{}); }

Listed Listed::without_balance() const {
    Listed listed = *this;
    listed.dia_sld_emp = 0;
    listed.vlr_sld_emp = 0;
    return listed;
}

Listed listed_days(const Case& c, const Accrual& accrual, int decimals) {
    Listed listed;
    listed.dias_ant = accrual.dia_ttl;
    listed.dias_ausen = accrual.dia_aus;
    listed.periodos = accrual.periods();
    listed.cancelados = accrual.listed_cancelados;
    listed.dia_ttl_emp = accrual.periods() * accrual.dias_vac;
    // Only this figure takes the policy's decimals: 1.25 pending periods of 15 days are 18.75
    // days, or 19 with no decimals.
    listed.dia_sld_emp = round_to(accrual.pending_periods() * accrual.dias_vac, decimals);
    // The days taken come from the accrual's own count, while the periods shown come from
    // listed_cancelados, so the two columns need not agree.
    listed.dias_cancel = accrual.cancelados * accrual.dias_vac;
    listed.dias_pryv = accrual.dias_vac;
    listed.dias_pryp = c.pmc.premium.prim_vac;
    // The span is given only when the line shows periods taken; otherwise it stays empty and the
    // dates column prints blank.
    if (listed.cancelados > 0) listed.fechas = accrual.planned;
    return listed;
}

Listed valued(const Case& c, const Liquidation& liq, Listed listed, int decimals) {
    const Accrual& accrual = liq.accrual;
    // Rounding the days has to come before the multiplication, so that the value matches the days
    // shown. At 50,000 a day, 10.6 days become 11 and are worth 550,000, not 530,000.
    if (c.pmc.redondeo == Rounding::whole_days) listed.dia_sld_emp = round_to(listed.dia_sld_emp);
    // Negative decimals round to the left of the point: 10.6 days at 50,015 are 530,159, which -2
    // turns into 530,200.
    listed.vlr_sld_emp = round_to(listed.dia_sld_emp * liq.salary.prom_dia, decimals);
    if (c.pmc.wording.rounding == TraceWording::Rounding::full) {
        c.trace(" **Despues de redondeo RPT:Dia_Sld_Emp ", listed.dia_sld_emp, " loc:PromDia ", liq.salary.prom_dia,
                " RPT:Vlr_Sld_Emp ", listed.vlr_sld_emp, c.pmc[pmc("Pmc:Redondeo")]);
    } else if (c.pmc.wording.rounding == TraceWording::Rounding::brief) {
        c.trace(" **Despues redondeo", c.pmc[pmc("Pmc:Redondeo")], " RPT:Dia_Sld_Emp ", listed.dia_sld_emp,
                " RPT:Vlr_Sld_Emp ", listed.vlr_sld_emp);
    }
    c.trace(" Saldo despues ", accrual.sld_ttl, " DiaAno$ ", accrual.dia_ano, " Pmc:Dias_Vac ", accrual.dias_vac,
            " loc:PromDia ", liq.salary.prom_dia, " RPT:Vlr_Sld_Emp ", listed.vlr_sld_emp, " Rpt:cancelados ",
            listed.cancelados, " Rpt:DiasCancel ", listed.dias_cancel, " cancelados ", accrual.cancelados);
    return listed;
}

// Returns a factor and leaves the balance for the caller to scale. With 10 days paid out of 15, a
// balance of 900,000 is traced as 600,000.
double prop_dias(const Case& c, const Accrual& accrual, const Listed& shown) {
    const double days = c.pmc.service.prop_dias;
    const double dias_vac = accrual.dias_vac;
    // A zero on either side means no scaling, which also keeps the division below from having a
    // zero divisor.
    if (days <= 0 || dias_vac <= 0) return 1;
    c.trace(" PROPDIAS LOC:consolidadototal ", shown.vlr_sld_emp, " Pmc:PropDias ", days, " Pmc:Dias_Vac ", dias_vac);
    c.trace(" RPT:Vlr_Sld_Emp ", shown.vlr_sld_emp * days / dias_vac, " Pmc:PropDias ", days, " Pmc:Dias_Vac ",
            dias_vac);
    return days / dias_vac;
}

Premium premium_by_kind(const Case& c, const Liquidation& liq, const Payroll& payroll, ValuePremiumDays days) {
    const PremiumSettings& premium_settings = c.pmc.premium;
    const Salary& salary = liq.salary;
    const double years = liq.accrual.pending_periods();
    // Only the premium in days uses this rate; the other kinds just trace it.
    const double slr_prim = premium_settings.on_basic ? payroll.daily(salary.slr_bsc_mes) : salary.prom_dia;
    Premium premium;
    switch (premium_settings.tp_prim) {
        case PremiumKind::days:
            premium.dia_prm_emp = years * premium_settings.prim_vac;
            // Uses the days already rounded to two decimals: 13.3333 days are kept as 13.33, which
            // at 60,000 give 799,800 and not 800,000.
            premium.vlr_prm_emp = premium.dia_prm_emp * slr_prim;
            break;
        case PremiumKind::value:
            // Stored rows hold money in their days; it must stay.
            premium.dia_prm_emp = days == ValuePremiumDays::money ? years * premium_settings.prim_vac : years;
            premium.vlr_prm_emp = years * premium_settings.prim_vac;
            break;
        case PremiumKind::monthly_salary:
            premium.dia_prm_emp = years * premium_settings.prim_vac;
            // The yearly premium setting affects only the days here; the value is one average
            // month for each pending period.
            premium.vlr_prm_emp = years * salary.prom_mes;
            break;
        case PremiumKind::none: break;
    }
    c.trace(" Proyeccion Prima ", premium_settings.prim_vac, " Saldo ", liq.accrual.sld_ttl, " Dias Ano ",
            liq.accrual.dia_ano, " dias prima ", premium.dia_prm_emp, " LOC:SLR_PRIM ", slr_prim, " RPT:Vlr_Prm_Emp ",
            premium.vlr_prm_emp, " RPT:Dia_Prm_Emp ", premium.dia_prm_emp, " Pmc:Dias_Vac ", liq.accrual.dias_vac,
            " Loc:PromMes ", salary.prom_mes, c.pmc[pmc("Pmc:tbl_antg")]);
    return premium;
}

// Adds to the value only and leaves the premium days alone. The addition is made once, whatever
// the number of pending periods, and a row with another letter returns the premium as it came.
std::optional<Premium> prima_antiguedad(const Case& c, const Liquidation& liq, const Payroll& payroll,
                                        Premium premium) {
    const PremiumSettings& premium_settings = c.pmc.premium;
    const Tag* tag =
        c.e.drumo.o_tbantg(premium_settings.tbl_antg, c.f_consol, c.emp.f_antiguedad, premium_settings.dias_antg);
    if (!tag) return std::nullopt;
    const double prom_dia = liq.salary.prom_dia;
    if (tag->tp_prim == "V") premium.vlr_prm_emp += tag->var_antg_01;
    // A percentage of the payroll period's pay: 50 with a daily average of 60,000 and 30 days adds
    // 900,000.
    if (tag->tp_prim == "P") premium.vlr_prm_emp += tag->var_antg_01 / 100 * (prom_dia * payroll.tnm.dias_p);
    if (tag->tp_prim == "D") premium.vlr_prm_emp += tag->var_antg_01 * prom_dia;
    return premium;
}

Premium pag_prima(const Case& c, const Liquidation& liq, const Payroll& payroll, ValuePremiumDays days) {
    const PremiumSettings& premium_settings = c.pmc.premium;
    // Checked first, so that a concept without a premium does not get the seniority addition
    // either.
    if (premium_settings.nprima) {
        c.trace(" Prima no Liquidada  por S");
        return {};
    }
    if (c.trace)
        c.trace(" Tipo de Prima ", c.pmc.stored(pmc("Pmc:Tp_Prim")), " Dias Prima ", premium_settings.prim_vac,
                " loc:PromDia ", liq.salary.prom_dia);
    const Premium premium = premium_by_kind(c, liq, payroll, days);
    // The table is applied after the switch by kind, so a concept whose kind is none can still get
    // a value from it.
    if (premium_settings.tbl_antg.empty()) return premium;
    // A seniority table without a row for the employee adds nothing here.
    return prima_antiguedad(c, liq, payroll, premium).value_or(premium);
}

}  // namespace vorta::vacation_balance
