// SVA01 and SVA03.

#include "policies/vacation/simple_policies.h"

#include "policies/common/routines.h"
#include "policies/vacation/simple_balance.h"
#include "policies/vacation/simple_variables.h"

namespace vorta::vacation::simple {
namespace {

using Line = BalanceLine;

Listing<Line> report(listing::Layout layout, const char* payments_caption, const char* balance_caption) {
    return {.layout = std::move(layout),
            .columns =
                {
                    text("Empleado", &Line::empleado),
                    text("Apellidos         Nombre", &Line::apenmb, "s30"),
                    amount(payments_caption, &Line::vlr_pag_emp, "n-12").summed(),
                    amount("Salario\nBase", &Line::slr_bse_liq, "n-12"),
                    amount(balance_caption, &Line::vlr_sld_emp, "n-12").summed(),
                    amount("Valor Prima", &Line::vlr_prm_emp, "n-12").summed(),
                    amount("Vacacion", &Line::dia_sld_emp, "n-8.2").under("Saldo en Dias"),
                    amount("Prima", &Line::dia_prm_emp, "n-8.2").under("Saldo en Dias"),
                    amount("Dias\nTotales", &Line::dia_ttl_emp, "n-8.2"),
                },
            .groups = by_payroll};
}

Listing<Line> sva01_listing(Date f_consol) {
    const char* geometry = "#REPORT,AT(354,2302,13833,8188),PAPER(256,14500,11000)#DETAIL,AT(,,,146)";
    Listing<Line> listing = report(layout("Ref - SVA01", f_consol, geometry), "Pagos del A±o", "Saldo A¤o");
    // Here the salary base comes after the three values.
    std::rotate(listing.columns.begin() + 3, listing.columns.begin() + 4, listing.columns.begin() + 6);
    return listing;
}

Listing<Line> sva03_listing(Date f_consol) {
    const char* geometry = "#REPORT,AT(365,1552,13833,8698),PAPER(PAPER:USER,14500,11000)#DETAIL,AT(10,,13802,167)";
    Listing<Line> listing = report(layout("Ref - Sva03", f_consol, geometry), "Pagos del Año", "Saldo Año");
    listing.text.columns = {
        text("EMPLEADO", &Line::empleado),
        text("NOMBRE", &Line::apenmb),
        amount("PAGOS DEL AÑO", &Line::vlr_pag_emp, "n-015"),
        amount("SALARIO BASE", &Line::slr_bse_liq, "n-015"),
        amount("SALDO AÑO", &Line::vlr_sld_emp, "n-015"),
        amount("VALOR PRIMA", &Line::vlr_prm_emp, "n-015"),
        amount("SALDO VACACIONES DIAS", &Line::dia_sld_emp, "n-08.2"),
        amount("SALDO PRIMA DIAS", &Line::dia_prm_emp, "n-08.2"),
        amount("DIAS TOTALES", &Line::dia_ttl_emp, "n-08.2"),
    };
    return listing;
}

Date new_years_day(Date date) { return {date.year(), 1, 1}; }

constexpr BalanceDialect sva01_dialect{.factor_in_base = true};
constexpr BalanceDialect sva03_dialect{.only_this_employment = true, .traces_steps = true};

std::optional<Line> sva01_rule(Employee& e, const Settings& pmc, const Answers& loc) {
    apply_emp_sena_ley50(e, pmc.emp_sena_ley50);
    if (left_in_earlier_year(e.emp, loc.f_consol) || e.emp.f_antiguedad >= loc.f_consol) return std::nullopt;
    const Case c{e, pmc, loc, Wording::bare, sva01_dialect.traces_steps};
    const Nom& nom = nom_of(e, Wording::bare);
    const Accrual accrual = accrual_of(c, sva01_dialect, {});
    const double payments = paid(c, loc.agr_pag_vac, {new_years_day(loc.f_consol), loc.fch_ult_pag});
    return balance_line(c, nom, accrual, payments);
}

/// "Pmc:cpto_p". "No" is what the suite's concepts read for a variable that they do not define.
std::optional<std::string> premium_concept(const std::string& cpto_p) {
    if (cpto_p.empty() || cpto_p == "No") return std::nullopt;
    return cpto_p;
}

struct Sva03Settings : Settings {
    explicit Sva03Settings(const ConceptVariables& v)
        : Settings{v, CalendarReader::simple_vacation_balance},
          npag{v.is(pmc("Pmc:Npag"), "S")},
          // Trimmed at both ends, where the declared comparison only drops trailing blanks: " S" is "S" here.
          only_leavers_of_month{same(trim(v.text(pmc("Pmc:Retirados"))), "S")},
          cpto_p{premium_concept(v.text(pmc("Pmc:cpto_p")))},
          agr_pag_pvac{v.text(pmc("Pmc:Agr_Pag_PVac"))},
          anticipos{.later_years = v.is(pmc("Pmc:Anticipos"), "S"), .letter = v.text(pmc("Pmc:Anticipos"))} {}

    bool npag;                          ///< Nobody is consolidated.
    bool only_leavers_of_month;         ///< Rather than all those of the year.
    std::optional<std::string> cpto_p;  ///< The concept that stores the premium, if any.
    std::string agr_pag_pvac;           ///< The payments of the premium.
    Advances anticipos;
};

void trace_groupings(const Employee& e, const Settings& settings) {
    e.trace(" EMP:EMPLEADO ", e.emp.empleado, " ", pmc("sCPTAGRUP_CPT_AC").declaration().name, " ",
            settings.agrup_cpt_ac, " ", pmc("sCPTAGRUP_CPT_ah").declaration().name, " ", settings.agrup_cpt_ah,
            " Concepto ", e.run.concepto);
}

void trace_months(const Employee& e, int ano_mes_r, int ano_mes_c) {
    e.trace(" EMP:EMPLEADO ", e.emp.empleado, " EMP:Estado ", e.emp.estado, " EMP:F_Retiro ", e.emp.f_retiro,
            " loc:AnoMesR ", ano_mes_r, " loc:AnoMesC ", ano_mes_c);
}

/// Whether a leaver is consolidated, when the concept keeps only those of the month.
bool left_this_month(const Employee& e, Date today) {
    const int ano_mes_r = e.emp.f_retiro.year_month(), ano_mes_c = today.year_month();
    trace_months(e, ano_mes_r, ano_mes_c);
    return ano_mes_r == ano_mes_c;
}

bool sva03_admits(Employee& e, const Sva03Settings& pmc, Date today) {
    const Emp& emp = e.emp;
    e.trace(" ------------------INICIA CONSOLIDADO EMPLEADO ", emp.empleado, " ", emp.apellido, " ", emp.nombre,
            "---------------");
    if (pmc.npag) {
        e.trace(" Concepto no Liquidado  por S");
        return false;
    }
    apply_emp_sena_ley50(e, pmc.emp_sena_ley50);
    trace_groupings(e, pmc);
    if (!emp.estado.empty() && pmc.only_leavers_of_month && !left_this_month(e, today)) return false;
    return !left_in_earlier_year(emp, today) && emp.f_antiguedad < today;
}

/// The figures that differ between the vacation row and the premium row.
struct RowFigures {
    double days, value;
    double paid_in_year = 0, paid_in_month = 0;
};

void trace_premium_paid(const Case& c, const std::string& agr_pag_pvac, Date from, const char* label, double value) {
    c.trace("loc:Agr_Pag_Vac ", agr_pag_pvac, " FchIni$ ", from, " FchFnl$ ", c.loc.f_consol, label, value);
}

/// What the premium's grouping paid from `from` to the date, as the page shows it; nothing without a grouping.
double premium_paid(const Case& c, const std::string& agr_pag_pvac, Date from, const char* label) {
    if (agr_pag_pvac.empty()) return 0;
    const Rounded<0> value = paid(c, agr_pag_pvac, {from, c.loc.f_consol});
    trace_premium_paid(c, agr_pag_pvac, from, label, value);
    return value;
}

RowFigures premium_figures(const Case& c, const Sva03Settings& pmc, const Premium& premium) {
    const Date today = c.loc.f_consol;
    return {premium.dia_prm_emp, premium.vlr_prm_emp,
            premium_paid(c, pmc.agr_pag_pvac, new_years_day(today), " RPT:Vlr_Pag_Emp "),
            premium_paid(c, pmc.agr_pag_pvac, today.first_of_month(), " RPT:Vlr_Pag_Emp_Mes ")};
}

/// Only a run made in January has a previous balance: December's last.
double buscarecsconperant(Employee& e, const std::string& concepto, Date today) {
    if (today.month() != 1) return 0;
    const Date year_end = new_years_day(today) - 1;
    double balance = 0;
    for (const Balance& row : e.balances(concepto, {year_end.first_of_month(), year_end}))
        if (row.f_cons != e.run.f_cierre) balance = row.vlrsldact;
    return balance;
}

void trace_row(const Employee& e, const Ecs& ecs, const RowFigures& figures) {
    e.trace(" --FIN move_ecs Empleado ", ecs.empleado, " SALDO ANTERIOR ecs:vlrsldant ", ecs.vlrsldant,
            " SALDO ACTUAL ecs:vlrsldact vlr_cons$ ", ecs.vlrsldact, " APROPIACION ecs:VlrAprAct ", ecs.vlrapract,
            " PAGOS ecs:VlrPagAcu ", ecs.vlrpagacu, " dias_cons$ ", figures.days, " ECS:CNSTARV ", ecs.cnstarv);
}

void graba_registro_ecs(Employee& e, const std::string& concepto, const RowFigures& figures, const Accrual& accrual,
                        Date today) {
    Ecs& ecs = e.ecs(concepto, e.run.f_cierre);
    ecs.vlrsldant = buscarecsconperant(e, concepto, today);
    ecs.prdsldact = figures.days;
    ecs.vlrsldact = figures.value;
    ecs.vlrpagacu = figures.paid_in_year;
    ecs.vlrpagact = figures.paid_in_month;
    ecs.dias_t_t = accrual.pending.dia_ttl_emp;
    ecs.diar_r = accrual.dia_aus;
    ecs.sal_pro = ecs.sal_bas = accrual.slr_bse_liq;
    trace_row(e, ecs, figures);
}

std::optional<Line> sva03_rule(Employee& e, const Sva03Settings& pmc, const Answers& loc) {
    const Date today = loc.f_consol;
    if (!sva03_admits(e, pmc, today)) return std::nullopt;
    const Case c{e, pmc, loc, Wording::bare, sva03_dialect.traces_steps};
    const Nom& nom = nom_of(e, Wording::bare);
    const Accrual accrual = accrual_of(c, sva03_dialect, pmc.anticipos);
    const RowFigures premium_row = premium_figures(c, pmc, accrual.premium);
    graba_registro_ecs(e, e.run.concepto, {accrual.pending.dia_sld_emp, accrual.pending.vlr_sld_emp}, accrual, today);
    if (pmc.cpto_p) graba_registro_ecs(e, *pmc.cpto_p, premium_row, accrual, today);
    // This policy has no payments of the vacations themselves.
    return balance_line(c, nom, accrual, 0);
}

}  // namespace
}  // namespace vorta::vacation::simple

void vorta::sva01(PolicyRun& run) {
    using namespace vacation::simple;
    const Answers loc = ask(run, Asker::sva01);
    const Settings pmc{run.variables, CalendarReader::simple_vacation_balance};
    const Walk walk{Order::of_letters("N"), TraceSwitch::for_all(run.variables)};
    run.consolidate(sva01_listing(loc.f_consol), walk, [&](Employee& e) { return sva01_rule(e, pmc, loc); });
}

std::string vorta::sva03_also_writes(const ConceptVariables& v) {
    using namespace vacation::simple;
    return premium_concept(v.text(pmc("Pmc:cpto_p"))).value_or("");
}

void vorta::sva03(PolicyRun& run) {
    using namespace vacation::simple;
    const Device& device = run.o_getdev("Svgen");
    if (run.ctx.headless()) run.log("  iniciando Svgen  lomb:tmpfile ", device.tmpfile);
    if (!run.ctx.db.exists("SELECT 1 FROM VSY")) run.log("VSY no existe Revise");

    const Answers loc = as_of_today(run);
    const Sva03Settings pmc{run.variables};
    const Walk walk{run.orden_clasificacion(), TraceSwitch::for_all(run.variables)};
    run.consolidate(sva03_listing(loc.f_consol), walk, [&](Employee& e) { return sva03_rule(e, pmc, loc); });
}
