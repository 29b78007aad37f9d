// SPREP: a bonus in days of basic salary, due every few years or in proportion to the time served.

#include "policies/other/admission.h"
#include "policies/other/line.h"
#include "policies/other/movements.h"
#include "policies/other/pay.h"
#include "policies/other/policies.h"
#include "runtime/day_count.h"

namespace vorta::other {
namespace {

struct SpecialBonusSettings {
    SpecialBonusSettings(Date f_cierre, const ConceptVariables& v)
        : ley50{v},
          tip_cld{v.text(pmc("Pmc:TipCld"))},
          f_consol{same(tip_cld, "C") ? f_cierre.at_most_30th() : f_cierre},
          npag{v.text(pmc("Pmc:Npag"))},
          five_yearly{v.is(pmc("Pmc:TipConsol"), "Q")},
          proportional{v.is(pmc("Pmc:TipConsol"), "A")},
          dias_pag{positive_or(v.number(pmc("Pmc:Dias_Pag")) / 100, five_yearly ? 13 : 0)},
          meses_consol{positive_or(v.number(pmc("Pmc:Meses_Consol")), proportional ? 11 : 12)},
          dias_minimos{v.number(counting("360", pmc("Pmc:Dias_Minimos")))},
          fecha_corte{date_or(v.date(pmc("Pmc:FechaCorte")), {f_consol.year(), 11, 30})},
          div_modulo{static_cast<double>(whole_count(v, pmc("Pmc:DivModulo")))},
          tp_apropiacion{v.code(pmc("Pmc:TpApropiacion"))} {}

    Ley50Rule ley50;
    std::string tip_cld;
    Date f_consol;     ///< The calculation date.
    std::string npag;  ///< "S": nobody is consolidated.
    bool five_yearly, proportional;
    double dias_pag;             ///< Days of the bonus; for the proportional one, per year served.
    double meses_consol;         ///< Months over which it is appropriated.
    double dias_minimos;         ///< Least service for the proportional bonus.
    Date fecha_corte;            ///< Service counts up to this day.
    double div_modulo;           ///< Years between five-yearly bonuses.
    std::string tp_apropiacion;  ///< Blank or "I" appropriates.
};

double five_yearly_days(const Employee& e, const SpecialBonusSettings& pmc) {
    const int years = pmc.fecha_corte.year() - e.emp.f_antiguedad.year();
    const double periods = years / pmc.div_modulo;
    if (periods > whole(periods))
        throw BadData{
            concat(" Empleado ", e.emp.empleado, " NroQuinquenios$ ", periods, " No cumple Quinquenio ", years)};
    return pmc.dias_pag;
}

double proportional_days(const Employee& e, const SpecialBonusSettings& pmc) {
    const Date hired = e.emp.f_antiguedad;
    const bool real_days = pmc.tip_cld == "J";
    // The hire day is not counted.
    const int served =
        (real_days ? days_actual(hired, pmc.fecha_corte) : days_360_uncapped(hired, pmc.fecha_corte)) - 1;
    const int year = real_days ? 365 : 360;
    if (served < pmc.dias_minimos)
        throw BadData{concat(" Empleado ", e.emp.empleado, " TiempoAntg$ ", served, " Menor que Pmc:Dias_Minimos ",
                             pmc.dias_minimos)};
    const double days = served * pmc.dias_pag / year;
    e.trace(" TiempoAntg$ ", served, " Pmc:Dias_Pag ", pmc.dias_pag, " Dias de Prima ", days, " Div$ ", year,
            " Pmc:TipCld ", pmc.tip_cld, " del ", pmc.fecha_corte, " al ", hired);
    return days;
}

double bonus_days(const Employee& e, const SpecialBonusSettings& pmc) {
    if (pmc.five_yearly) return five_yearly_days(e, pmc);
    return pmc.proportional ? proportional_days(e, pmc) : 0;
}

void graba_ecs(Employee& e, const SpecialBonusSettings& pmc, const ValueLine& line, double dias_prima) {
    const std::string& empleado = e.emp.empleado;
    const double vlr_cons = line.vlr_sld_emp;
    e.trace("---VALOR CONSOLIDADO  vlr_cons$ ", vlr_cons, " CONSOLIDADO TOTAL RPT:Vlr_Sld_Emp ", vlr_cons,
            " PAGOS ACTUALES DEL ACU VlrPagAct$ 0 Pmc:TpApropiacion ", pmc.tp_apropiacion);
    e.trace(" Empleado ", empleado, " Pmc:TpApropiacion ", pmc.tp_apropiacion);
    double apropiacion = 0;
    if (one_of(pmc.tp_apropiacion, {"", "I"})) {
        apropiacion = vlr_cons / pmc.meses_consol;
        e.trace(" Empleado ", empleado, " Apropiacion$ ", apropiacion, " = vlr_cons$ ", vlr_cons, " Pmc:Meses_Consol ",
                pmc.meses_consol);
    }
    e.trace(" Empleado ", empleado, " Consolidado Total RPT:Vlr_Sld_Emp (saldo inicial) ", vlr_cons,
            "  VlrSalActAnt$ 0 Apropiacion$ ", apropiacion, " vlr_cons$ ", vlr_cons, " Pmc:TpApropiacion ",
            pmc.tp_apropiacion, " VlrPagAct$ 0");

    Ecs& row = e.ecs(e.run.concepto, e.run.f_cierre);
    row.vlrsldact = vlr_cons;
    row.vlrapract = apropiacion;
    row.dias_t_t = dias_prima;
    row.sal_pro = line.slr_bse_liq;
    row.sal_bas = line.slr_bsc_mes;
    trace_graba_ecs(e, row, 0);
}

std::optional<ValueLine> liquida(Employee& e, const SpecialBonusSettings& pmc, const Tnm& tnm) {
    if (same(pmc.npag, "S")) {
        e.trace(" Concepto no Liquidado  por ", pmc.npag);
        return std::nullopt;
    }
    if (pmc.dias_pag <= 0) throw BadData{" Dias a pagar en variable = Pmc:Dias_Pag ,Sin Valor o Dato "};

    const BasicSalary basic = basic_salary(e);
    const double slr_bsc_dia = daily(basic.monthly, tnm);
    if (e.trace) e.trace(salary_row(e, basic, tnm), " Loc:SlrBscDia ", slr_bsc_dia);
    if (basic.monthly <= 0)
        throw BadData{
            concat(" Revise ", e.emp.empleado, " ", e.emp.nombre, "  ", e.emp.apellido, " Empleado sin Basico ")};
    e.trace(" Basico ", basic.monthly);
    e.trace(" Loc:SlrBscMes ", basic.monthly, " Loc:SlrBscDia ", slr_bsc_dia);

    const double dias_prima = bonus_days(e, pmc);
    const double value = dias_prima * slr_bsc_dia;
    e.trace(" Valor A Pagar w_Valor$ ", value, " Dias_Prima$ ", dias_prima, " Loc:SlrBscDia ", slr_bsc_dia);

    ValueLine line{EmployeeLine{e}, basic.monthly, basic.monthly, value, pmc.dias_pag};
    graba_ecs(e, pmc, line, dias_prima);
    e.trace(" Pago  ", e.emp.empleado, " Fecha Consolidado ", e.run.f_cierre, " Fecha Calculos ", pmc.f_consol);
    return line;
}

/// Leavers are consolidated like everybody else.
std::optional<ValueLine> rule(Employee& e, const SpecialBonusSettings& pmc) {
    const Emp& emp = e.emp;
    pmc.ley50.apply(e);
    e.trace(" ****Inicia Empleado ", emp.empleado, " Fecha Consolidado ", e.run.f_cierre, " Fecha Calculos ",
            pmc.f_consol, " EMP:Estado ", emp.estado, " EMP:F_Retiro ", emp.f_retiro, " Pmc:TipCld ", pmc.tip_cld);
    if (emp.f_antiguedad >= pmc.f_consol || !has_payroll_class(e)) return std::nullopt;
    const Tnm* tnm = usable_payroll_type(e);
    return tnm ? liquida(e, pmc, *tnm) : std::nullopt;
}

}  // namespace
}  // namespace vorta::other

void vorta::sprep(PolicyRun& run) {
    using namespace other;
    const SpecialBonusSettings pmc{run.f_cierre, run.variables};
    start_listing(run, "SPREP", padded("SPREP", 25));
    run.consolidate(value_listing(page_layout(run, "Consolidados de Primas Especiales", "Ref - SPREP")),
                    {run.criteria_order(), TraceSwitch::by_employee(run.variables)},
                    [&](Employee& e) { return rule(e, pmc); });
}
