/*
 * Computes the interest that a bonus balance has accrued and finds what was paid of it in the
 * month. intereses_prima applies the conditions and the rate, and calls pagos_intereses_mes only
 * once interest is due, so a payment is not reported in a month when nothing accrues.
 */
#include "policies/bonus/interest.h"

#include "runtime/legal.h"
#include "runtime/number.h"

namespace vorta::bonus {
namespace {

double pagos_intereses_mes(const Case& c) {
    const InterestSettings& pmc = c.pmc.interest;
    c.e.trace(" Pagados mes INTERESES", named("Pmc:AgrPagInt"), pmc.agr_pag_int);
    if (pmc.agr_pag_int.empty()) return 0;
    // Without a start date of its own, the window opens on the first of the consolidation month.
    const Date from = date_or(pmc.f_ini_pag_int, c.loc.f_consol.first_of_month());
    const double paid = c.e.drumo.o_salpro(c.e.emp, pmc.agr_pag_int, from, c.loc.f_consol);
    c.e.trace(" INTERES Valores Pagados mes VlrPagintAct$ ", paid, " RPT:Int_Con_Pag ", paid, " del Fecha Ini ", from,
              " Fecha Fin ", c.loc.f_consol, named("Pmc:F_iniPagInt"), pmc.f_ini_pag_int);
    return paid;
}

}  // namespace

// Unless the rate is fixed, it is prorated: 90 bonus days over a dia_int of 360 at a porc_int of
// 0.12 give 0.03, so a balance of 1,000,000 accrues 30,000. A porc_int of 0 or less yields nothing
// even under the fixed rate.
Interest intereses_prima(const Case& c, const Figures& f) {
    const InterestSettings& pmc = c.pmc.interest;
    if (!pmc.paga_int || pmc.porc_int <= 0 || f.dias_prima <= 0 || f.vlr_cons <= 0) return {};

    // The fixed rate is the yearly interest that the law sets on severance.
    const double por_int = pmc.porc_fijo ? legal::severance_interest.at(c.e.run.f_cierre)
                                         : divide(f.dias_prima, pmc.dia_int, name_of("Pmc:DiaInt")) * pmc.porc_int;
    c.e.trace(" Empleado ", c.e.emp.empleado, " DiasInt$ ", f.dias_prima, " Dias_Prima$ ", f.dias_prima,
              named("Pmc:DiaInt"), pmc.dia_int, " Por_Int$ ", por_int, " vlr_cons$ ", f.vlr_cons);
    const Interest interest{f.vlr_cons * por_int, pagos_intereses_mes(c)};
    c.e.trace(" Empleado ", c.e.emp.empleado, " RPT:Int_Con_Act ", interest.int_con_cau - interest.int_con_pag,
              " RPT:Int_Con_Cau ", interest.int_con_cau, " RPT:Int_Con_Pag ", interest.int_con_pag);
    return interest;
}

}  // namespace vorta::bonus
