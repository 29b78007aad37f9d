#include "policies/other/vacation_bonus.h"

#include "policies/common/routines.h"
#include "runtime/day_count.h"

namespace vorta::other {

VacationBonusSettings::VacationBonusSettings(PolicyRun& run, const ConceptVariables& v)
    : prs{average_salary_settings(v)},
      absences{v},
      last_year_absences{v.is(pmc("Pmc:AUPromedio"), "U")},
      dias_minimos{v.integer(pmc("Pmc:Dias_Minimos"))},
      anticipos{v.text(pmc("Pmc:Anticipos"))},
      porcion{v.text(pmc("Pmc:Porcion"))},
      topesaldo{v.integer(pmc("Pmc:Topesaldo"))},
      average_to_leave{v.is(pmc("Pmc:SLrPrima"), "A")},
      fixed_value{same(prs.tipo_sal, "F")},
      vlr_fijo{v.number(pmc("Pmc:VlrFijo"))},
      dia_ano{v.number(pmc("Pmc:DiaAno"))},
      tp_prim{v.code(pmc("Pmc:Tp_Prim"))},
      prim_vac{v.number(pmc("Pmc:Prim_Vac")) / 100},
      tbl_antg{v.text(pmc("Pmc:tbl_antg"))},
      dias_antg{whole(v.number(pmc("Pmc:Dias_antg")))} {
    if (!v.is(pmc("Pmc:UltPerCer"), "S")) return;
    for (const Cpr& period : run.drumo.all<Cpr>())
        if (!period.estado.empty() && period.f_fin <= run.f_cierre)
            closed_period_ends[run.drumo.nom({period.tipo_nom, period.clase_nom})].push_back(period.f_fin);
}

namespace {

/// One employee's walk over the vacation periods.
class PeriodWalk {
public:
    PeriodWalk(Employee& employee, const VacationBonusSettings& settings, const Tnm& type, Standing standing)
        : e{employee},
          pmc{settings},
          tnm{type},
          nom{*e.drumo.nom(e.emp)},
          active{standing == Standing::active},
          f_consol{e.run.f_cierre},
          prs{pmc.prs} {
        if (prs.tipcld.empty()) prs.tipcld = left(nom.calendario, 1);
        if (prs.diaslrprm <= 0) prs.diaslrprm = commercial() ? 360 : 365;
        dia_ano = positive_or(pmc.dia_ano, commercial() ? 360 : days_in_year(f_consol.year()));
    }

    VacationBonus run() {
        e.trace(" Tipo Salario (Pmc:Tipo_Sal) ", prs.tipo_sal, " Tipo de Calendario (Pmc:TipCld) ", prs.tipcld,
                " Pmc:VlrFijo ", pmc.vlr_fijo);
        if (days_of_service() < pmc.dias_minimos) return {};

        e.trace(" En DiaVacR Pmc:Tp_Prim ", pmc.tp_prim, " Pmc:Prim_Vac ", pmc.prim_vac, " Pmc:DiaAno ", pmc.dia_ano,
                " Pmc:TipCld ", prs.tipcld);
        e.trace("DiaAno$ ", dia_ano, " Pmc:Porcion ", pmc.porcion, " loc:f_consol ", f_consol, " Pmc:Anticipos ",
                pmc.anticipos);
        for (const Vac& vac : e.rows<Vac>()) {
            if (!same(pmc.anticipos, "S") && vac.f_sal_p.year() > f_consol.year()) continue;
            const std::optional<double> sld_vac = vac.f_sal_p > f_consol ? pending_not_yet_due(vac) : pending_due(vac);
            if (!sld_vac) continue;
            pag_prima(vac, *sld_vac, pmc.fixed_value ? fixed_daily_value(vac) : promedio_prima(vac));
            e.trace(" Dias Pendientes SldVac$ ", *sld_vac, " Dias prima ", bonus.dia_prm_emp,
                    " Valor de la Prima RPT:Vlr_Prm_Emp ", bonus.vlr_prm_emp);
        }
        return bonus;
    }

private:
    bool commercial() const { return prs.tipcld == "C"; }
    int days_since(Date from) const {
        return commercial() ? days_360_end_capped(from, f_consol) : days_actual(from, f_consol);
    }
    Date average_start(Date end) const {
        return commercial() ? o_fchcomercial(end, prs.diaslrprm) : end - prs.diaslrprm;
    }

    /// Less absences. It also settles the absences that the average is told of.
    double days_of_service() {
        const Date hired = e.emp.f_antiguedad;
        const int days = days_since(hired);
        e.trace(" Dias Totales   ", days, " ENTRE ", f_consol, " EL ", hired);

        double in_window = 0, last_year = 0;
        if (pmc.absences.counted) {
            const Date from = std::max(average_start(f_consol), hired);
            in_window = pmc.absences.days(e, {from, f_consol});
            last_year = e.drumo.o_revape(e.emp, from, f_consol, pmc.absences.agrup_cpt_au);
            e.trace(" Dias de Ausencia Ultimo Ano ", last_year, " Dias de Ausencia Total ", in_window);
        }
        const std::string& which = pmc.absences.aplica_au;
        const double subtracted = which == "A" ? last_year : which == "T" ? in_window : 0;
        prs.diasause = pmc.last_year_absences ? last_year : subtracted;
        e.trace(" Dias de Ausencia Total ", in_window, " Dias de Ausencia Para Restar ", subtracted);
        e.trace(" Dias Totales   ", days - subtracted, " restando ausencias   ", subtracted);
        return days - subtracted;
    }

    void trace_pending(const Vac& vac, double sld_vac) const {
        e.trace(" ANO ", vac.ano, " SldVac$ ", sld_vac, " vac:dias_p ", vac.dias_p, " vac:dias_t ", vac.dias_t,
                " Pmc:Topesaldo ", pmc.topesaldo);
    }

    std::optional<double> pending_above_limit(const Vac& vac) const {
        const double sld_vac = vac.dias_p - vac.dias_t;
        trace_pending(vac, sld_vac);
        return sld_vac > pmc.topesaldo ? std::optional{sld_vac} : std::nullopt;
    }

    std::optional<double> pending_due(const Vac& vac) {
        fecha_s = vac.f_sal_p;
        e.trace(" ANO ", vac.ano, " loc:fecha_s ", fecha_s, " VAC:F_Sal_p ", vac.f_sal_p, " EMP:F_Antiguedad ",
                e.emp.f_antiguedad);
        if (vac.f_sal_p.year() < e.emp.f_antiguedad.year()) return std::nullopt;
        return pending_above_limit(vac);
    }

    std::optional<double> pending_not_yet_due(const Vac& vac) {
        e.trace(" Pmc:Porcion ", pmc.porcion, " VAC:f_sal_p ", vac.f_sal_p, " loc:f_consol ", f_consol);
        if (!same(pmc.porcion, "S")) return std::nullopt;
        e.trace(" Despues Fecha de salida programada ", vac.f_sal_p, " Fecha de Consolidacion ", f_consol,
                " fecha de salida anterior ", fecha_s);
        const Date since = std::max(fecha_s, e.emp.f_antiguedad);
        dias_p = days_since(since);
        e.trace(" ANO ", vac.ano, " Dias restantes loc:dias_p ", dias_p, " Dias de Tope minimo ", pmc.dias_minimos,
                " Pmc:TipCld ", prs.tipcld, " loc:f_consol ", f_consol, " loc:fecha_s ", since);
        fecha_s = vac.f_sal_p;
        e.trace(" loc:fecha_s ", fecha_s, " Dias restantes ", dias_p, " Dias de Tope minimo ", pmc.dias_minimos,
                " Pmc:TipCld ", prs.tipcld);
        if (dias_p < pmc.dias_minimos) return std::nullopt;
        if (!pmc.fixed_value) return pending_above_limit(vac);
        trace_pending(vac, 0);
        return 0;
    }

    double fixed_daily_value(const Vac& vac) {
        bonus.slr_bse_liq = pmc.vlr_fijo;
        const double prom_dia = vac.dias_p != 0 ? pmc.vlr_fijo / vac.dias_p : 0;
        e.trace(" Pmc:VlrFijo ", pmc.vlr_fijo, " loc:PromDia ", prom_dia);
        return prom_dia;
    }

    Date average_end(const Vac& vac) const {
        const Date end = pmc.average_to_leave ? vac.f_sal_p : f_consol;
        if (e.trace) {
            const Date start = average_start(end);
            if (pmc.average_to_leave)
                e.trace(" Fecha Ini para prima por año ", start, " Fecha Fin para prima por año ", end);
            e.trace(" Fecha Ini ", start, " Fecha Fin ", end);
            if (start < e.emp.f_antiguedad) e.trace(" Fecha por Antiguedad ", e.emp.f_antiguedad, " Fecha Fin ", end);
        }
        Date fch_fin_acm = end;
        if (const auto closed = pmc.closed_period_ends.find(&nom); closed != pmc.closed_period_ends.end()) {
            fch_fin_acm = closed->second.back();
            if (e.trace)
                for (const Date f_fin : closed->second)
                    e.trace(" Fecha final de acumulado despues del ultimo perioso ", f_fin.number());
        }
        e.trace(" Fecha para Acumulados ", fch_fin_acm, " Fecha Consolidacion   ", end);
        return fch_fin_acm;
    }

    /// The period's daily salary; 0, with an error row, when an active employee has none.
    double promedio_prima(const Vac& vac) {
        prs.f_fin = average_end(vac);
        const double basic = e.o_promsal({.tipo_sal = "B", .f_fin = prs.f_fin, .tipcld = prs.tipcld}).value;
        if (basic <= 0 && active) {
            report_no_basic_salary(e);
            return 0;
        }
        e.trace(" Basico ", basic);

        const double prom_mes = e.o_promsal(prs).value;
        if (prom_mes <= 0 && active) {
            report_no_average_salary(e);
            return 0;
        }
        bonus.slr_bse_liq = prom_mes;
        const double prom_dia = daily(prom_mes, tnm);
        e.trace(" Promedio ", prom_mes);
        e.trace(" Promedio Dia loc:PromDia ", prom_dia);
        e.trace(" ");
        return prom_dia;
    }

    void add(double days, double value) {
        bonus.dia_prm_emp += days;
        bonus.vlr_prm_emp += value;
    }

    void pag_prima(const Vac& vac, double sld_vac, double prom_dia) {
        const double proportional = same(pmc.porcion, "S") ? vac.dias_p * dias_p / dia_ano : 0;
        if (pmc.tp_prim == "D")
            add(sld_vac, sld_vac * prom_dia);
        else if (pmc.tp_prim == "V")
            add(sld_vac, pmc.prim_vac * prom_dia);
        else if (pmc.fixed_value)
            add(sld_vac + proportional, (sld_vac + proportional) * prom_dia);
        else if (!pmc.tbl_antg.empty())
            ctl_prim(vac, sld_vac, prom_dia);
        e.trace(" FIN pag_prima Pmc:Tp_Prim ", pmc.tp_prim, " SldVac$ ", sld_vac, " DiasP$ ", proportional,
                " RPT:Dia_Prm_Emp ", bonus.dia_prm_emp, " loc:PromDia ", prom_dia, " loc:dias_p ", dias_p,
                " Pmc:tbl_antg ", pmc.tbl_antg, " Pmc:Tipo_Sal ", prs.tipo_sal, " Pmc:Prim_Vac ", pmc.prim_vac);
        e.trace(" ");
    }

    /// The seniority table gives an amount ("V"), a percentage of a pay period ("P") or days ("D").
    void ctl_prim(const Vac& vac, double sld_vac, double prom_dia) {
        e.trace(" INI ctl_prim SldVac$ ", sld_vac, " loc:PromDia ", prom_dia, " Dias Ano DiaAno$ ", dia_ano,
                "  loc:dias_p ", dias_p);
        const Tag* tag = e.drumo.o_tbantg(pmc.tbl_antg, vac.f_sal_p, e.emp.f_antiguedad, pmc.dias_antg);
        if (!tag) return;
        const bool in_days = same(tag->tp_prim, "D");
        const bool in_proportion = in_days && same(pmc.porcion, "S") && dias_p > 0;
        if (in_days) {
            const double days = in_proportion ? tag->var_antg_01 * dias_p / dia_ano : tag->var_antg_01;
            add(days, days * prom_dia);
        } else if (same(tag->tp_prim, "V")) {
            add(sld_vac, tag->var_antg_01);
        } else if (same(tag->tp_prim, "P")) {
            add(sld_vac, tag->var_antg_01 / 100 * prom_dia * tnm.dias_p);
        }
        e.trace(" FIN ctl_prim TAG:Tp_Prim ", tag->tp_prim, " TAG:Var_AntG_01 ", tag->var_antg_01, " Dias Ano DiaAno$ ",
                dia_ano, "  RPT:Dia_Prm_Emp ", bonus.dia_prm_emp, " por# ", in_proportion);
    }

    Employee& e;
    const VacationBonusSettings& pmc;
    const Tnm& tnm;
    const Nom& nom;
    const bool active;
    const Date f_consol;
    Prs prs;  ///< With the employee's calendar and absences.
    double dia_ano = 0;
    Date fecha_s;    ///< Planned departure of the period before.
    int dias_p = 0;  ///< Days run of the last period not yet due.
    VacationBonus bonus;
};

}  // namespace

VacationBonus vacation_bonus_of(Employee& e, const VacationBonusSettings& pmc, const Tnm& tnm, Standing standing) {
    return PeriodWalk{e, pmc, tnm, standing}.run();
}

}  // namespace vorta::other
