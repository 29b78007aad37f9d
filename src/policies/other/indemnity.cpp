#include "policies/other/indemnity.h"

#include "policies/common/routines.h"
#include "runtime/day_count.h"
#include "runtime/number.h"

namespace vorta::other {

IndemnitySettings::IndemnitySettings(PolicyRun& run, const std::string& code)
    : concepto{code}, absences{run.drumo.variables(code)}, settlements{run.drumo.variables(code)} {
    const ConceptVariables v = run.drumo.variables(code);
    const auto days_or = [&](const ConceptVariable& variable, int fallback) {
        return v.integer(variable) > 0 ? v.integer(variable) : fallback;
    };

    tip_cld = run.variables.text(pmc("Pmc:TipCld"));
    f_consol = same(tip_cld, "C") ? run.f_cierre.at_most_30th() : run.f_cierre;
    year_length = tip_cld == "J" ? 365 : 360;
    dias_sal_pro = days_or(pmc("Pmc:Dias_Sal_Pro"), year_length);
    dias_indem = days_or(pmc("Pmc:Dias_Indem"), dias_sal_pro);
    prs = average_salary_settings(v);
    prs.tipcld = tip_cld;
    prs.f_fin = f_consol;
    from_f_ingreso = v.is(pmc("Pmc:Sustlab"), "I");

    crt_fijo = v.text(pmc("Pmc:CrtFijo"));
    forza_sal_mes = v.is(pmc("Pmc:ForzaSalMes"), "S");
    dias_pag = v.number(pmc("Pmc:Dias_Pag")) / 100;

    tabla = run.cpt.tabla.empty() ? v.text(pmc("Pmc:Tabla")) : std::string{left(run.cpt.tabla, 2)};
    otr_tbl = v.text(pmc("Pmc:OtrTbl"));
    otr_tbl3 = v.text(pmc("Pmc:OtrTbl3"));
    otr_tbl4 = v.text(pmc("Pmc:OtrTbl4"));
    otr_tbl5 = v.text(pmc("Pmc:OtrTbl5"));
    nslmin = v.number(pmc("Pmc:Nslmin"));
    mnj_antg = v.code(pmc("Pmc:MnjAntg"));
    nro_anos = std::min(v.integer(pmc("Pmc:NroAnos")), f_consol.year() - 1);
    if (mnj_antg != "S") {
        fecha_corte = v.date(pmc("Pmc:Fecha_Corte"));
        fecha_corte2 = v.date(pmc("Pmc:Fecha_Corte2"));
        vali_rel_lab = v.code(pmc("Pmc:ValiRelLab"));
    } else if (nro_anos > 0) {
        fecha_corte = f_consol.plus_months(-12 * nro_anos);
    }
    tipo_tabla = v.code(pmc("Pmc:TipoTabla"));
    interpolates = v.is(pmc("Pmc:TpIndemn"), "E");
    por_exceso = v.number(pmc("Pmc:Por_Exceso"));

    tbl_adic = v.text(pmc("Pmc:Tbl_Adic"));
    tbl_cond = v.code(pmc("Pmc:Tbl_Cond"));
    ano_top_adc = v.integer(pmc("Pmc:AnoTopAdc"));

    tp_apropiacion = v.code(pmc("Pmc:TpApropiacion"));
    half_year_payments = v.is(pmc("Pmc:TpInfCnsl"), "P");
}

const std::string& IndemnitySettings::table(TableChange change) const {
    const std::string* const by_change[] = {&tabla, &otr_tbl, &otr_tbl3, &otr_tbl4, &otr_tbl5};
    const std::string& chosen = *by_change[static_cast<int>(change) - 1];
    return chosen.empty() ? tabla : chosen;
}

namespace {

/// The indemnity of an indefinite contract, read from the concept's tables.
class LegalIndemnity {
public:
    LegalIndemnity(Employee& employee, const IndemnitySettings& settings, const Tnm& tnm, Indemnity& result)
        : e{employee},
          pmc{settings},
          out{result},
          slr_dia{daily(out.prom_mes, tnm)},
          basic_day{daily(out.slr_bsc_mes, tnm)},
          ano_antg{(out.dias_t_t - out.absence_days) / pmc.dias_indem} {}

    void compute() {
        out.dias_t_t = std::max(out.dias_t_t - out.absence_days, 0.0);
        e.trace(" Dias Totales ", out.dias_t_t, " Despues de Ausencias ");
        e.trace(" Anos de Antiguedad ", ano_antg, " Pmc:Nslmin ", pmc.nslmin, " SlrDia$ ", slr_dia);

        const TableChange change = salarios_minimos(corte_antiguedad());
        e.trace(" changeTb# ", static_cast<int>(change), " Pmc:Nslmin ", pmc.nslmin, " SlrMes$ ", out.prom_mes,
                " TopMxm$ ", salary_top(), " EMP:F_Antiguedad ", e.emp.f_antiguedad, " Pmc:Fecha_Corte ",
                pmc.fecha_corte, " Pmc:tabla ", pmc.tabla, " Pmc:OtrTbl ", pmc.otr_tbl, " Pmc:OtrTbl3 ", pmc.otr_tbl3,
                " Tbc:tabla ", e.run.cpt.tabla);

        const bool found = pmc.tipo_tabla == "I" ? from_tax_table(pmc.table(change)) : from_seniority_table(change);
        // A service that no row covers is owed nothing by the table; the figures stay 0 and the row is stored.
        if (!found) e.trace(" No Liquidado por No encontrado en Tabla ");
        if (pmc.por_exceso > 0 && change == TableChange::none) {
            out.dias_porc *= pmc.por_exceso;
            out.w_valor *= pmc.por_exceso;
        }
    }

private:
    void pay(double days, double daily_salary) {
        out.dias_porc += days;
        out.w_valor += days * daily_salary;
    }

    double salary_top() const { return pmc.nslmin > 0 ? e.run.vsy.sal_min_lega * pmc.nslmin : 0; }

    TableChange corte_antiguedad() const {
        const Date hired = e.emp.f_antiguedad;
        e.trace(" Antiguedad Pmc:MnjAntg ", pmc.mnj_antg);
        if (!pmc.fecha_corte || hired > pmc.fecha_corte) return TableChange::none;
        e.trace(" Antiguedad changeTb# 3 Pmc:MnjAntg ", pmc.mnj_antg, " Pmc:NroAnos ", pmc.nro_anos,
                " EMP:F_Antiguedad ", hired, " Pmc:Fecha_Corte ", pmc.fecha_corte, " Pmc:OtrTbl3 ", pmc.otr_tbl3);
        e.trace(" Pmc:ValiRelLab ", pmc.vali_rel_lab, " Pmc:Fecha_Corte2 ", pmc.fecha_corte2);
        const bool earliest = pmc.fecha_corte2 && hired <= pmc.fecha_corte2 && pmc.vali_rel_lab != "N";
        return earliest ? TableChange::hired_earliest : TableChange::hired_early;
    }

    TableChange salarios_minimos(TableChange change) const {
        e.trace(" salariominimos changeTb# ", static_cast<int>(change), " Pmc:Nslmin ", pmc.nslmin, " SlrMes$ ",
                out.prom_mes, " VSY:Sal_Min_Lega ", e.run.vsy.sal_min_lega);
        if (pmc.nslmin <= 0) return change;
        e.trace(" TopMxm$ ", salary_top(), " SlrMes$ ", out.prom_mes);
        // Rounded, so that a salary of exactly the top does not pass it through the division by hours.
        if (round_to(out.prom_mes, 6) > round_to(salary_top(), 6)) {
            if (change == TableChange::none) change = TableChange::high_salary;
            if (change == TableChange::hired_early) change = TableChange::hired_early_high_salary;
        }
        e.trace(" changeTb# ", static_cast<int>(change));
        return change;
    }

    /// So many days for the first year, and so many a year in proportion after it.
    void pay_by_years(std::string_view label, double first_year, double later_years) {
        out.dias_t_t = std::max(out.dias_t_t - pmc.year_length, 0.0);
        e.trace(label, out.dias_t_t, " Menos Dias por Primer Ano ", pmc.year_length);
        pay(out.dias_t_t * later_years / pmc.year_length + first_year, slr_dia);
    }

    bool from_tax_table(const std::string& table) {
        const Tim* tim = e.drumo.o_tabimp(table, out.dias_t_t);
        e.trace(" Dias_T_T$  ", out.dias_t_t, " w_TImp# ", tim != nullptr);
        if (!tim) return false;
        pay_by_years(" Dias Totales ", tim->var_imp_01, tim->var_imp_02);
        e.trace(" Tim:VAR_IMP_02 ", tim->var_imp_02, " tim:VAR_IMP_01 ", tim->var_imp_01, " Salario Dia ", slr_dia,
                " Dias Totales ", out.dias_t_t, " Valor a Pagar ", out.w_valor);
        return true;
    }

    bool from_seniority_table(TableChange change) {
        const std::string& table = pmc.table(change);
        const bool flat = pmc.tipo_tabla == "SI" || (pmc.tipo_tabla == "CH" && change == TableChange::none);
        const auto [row, first_range] = e.drumo.o_tbtag(table, ano_antg);
        if (!flat)
            e.trace(" Valor Antiguedad ", first_range, " Tabla ", table, " Variable ", row ? row->var_antg_01 : 0);
        if (!row) return false;

        if (flat) {
            pay(row->var_antg_01, slr_dia);
            e.trace(" Variable Tabla ", row->var_antg_01, " Salario Dia ", slr_dia, " w_Valor ", out.w_valor);
        } else if (pmc.interpolates) {
            interpola_rangos(table);
        } else {
            pay_by_years(" Legal Dias Totales ", first_range, row->var_antg_01);
            e.trace(" Variable Tabla ", row->var_antg_01, " Variable Antiguedad Primer Rango ", first_range,
                    " Salario Dia ", slr_dia, " Dias Totales ", out.dias_t_t, " Valor a Pagar ", out.w_valor);
        }
        indemnizacion_adicional();
        return true;
    }

    void interpola_rangos(const std::string& table) {
        const auto days_at = [&](double years, double fallback) {
            const Tag* row = e.drumo.seniority_row(table, years);
            return row ? row->var_antg_01 : fallback;
        };
        const double years = whole(ano_antg);
        const double fraction = years > 0 ? ano_antg - years : 0;
        const double lower = years > 0 ? days_at(years, 0) : days_at(ano_antg, 0) * ano_antg;
        const double upper = fraction > 0 ? days_at(years + 1, lower) : 0;
        const double interpola = (upper - lower) * fraction;
        pay(lower + interpola, slr_dia);
        e.trace(" w_Valor = ", out.w_valor, " SgdoRango$ ", upper, " PrimerRango$ ", lower, " PrdDec$ ", fraction,
                " Interpola$ ", interpola, " SlrDia$ ", slr_dia);
    }

    /// How the additional table is read: its row for `measure` pays `times` its days.
    struct Reading {
        double measure, times, daily_salary;
    };

    std::optional<Reading> additional_reading() const {
        if (pmc.tbl_adic.empty()) return std::nullopt;
        if (pmc.tbl_cond == "S") return Reading{ano_antg * 12, 1, basic_day};
        if (pmc.tbl_cond == "P") {
            // This treats the seniority as days, although it is in days only when "Pmc:Dias_Indem" is 1.
            const double whole_years_in_days = whole(ano_antg / pmc.year_length) * pmc.year_length;
            return Reading{whole_years_in_days, (whole_years_in_days - 3600) / pmc.year_length, basic_day};
        }
        if (pmc.tbl_cond == "A" && pmc.ano_top_adc > 0) return Reading{ano_antg, ano_antg - pmc.ano_top_adc, slr_dia};
        return std::nullopt;
    }

    void indemnizacion_adicional() {
        const std::optional<Reading> reading = additional_reading();
        const Tag* row = reading ? e.drumo.seniority_row(pmc.tbl_adic, reading->measure) : nullptr;
        if (!row) return;
        const double days = row->var_antg_01;
        const bool beyond_top = pmc.tbl_cond == "A";
        if (beyond_top)
            e.trace(" Pmc:Tbl_adic ", pmc.tbl_adic, " Variable Tabla ", days, " Pmc:AnoTopAdc ", pmc.ano_top_adc,
                    " Salario Dia ", slr_dia, " Ano_Antg$ ", ano_antg, " Valor a Pagar ", out.w_valor, " Dias_Porc$ ",
                    out.dias_porc);
        pay(reading->times * days, reading->daily_salary);
        if (beyond_top)
            e.trace(" Variable Tabla ", days, " Ano_Antg$ ", reading->times, " Valor a Pagar ", out.w_valor,
                    " Dias_Porc$ ", out.dias_porc);
        e.trace(" Pmc:Tbl_adic ", pmc.tbl_adic, " Variable Tabla ", days, " Pmc:Tbl_cond ", pmc.tbl_cond,
                " Salario Dia ", reading->daily_salary, " Ano_Antg$ ", beyond_top ? reading->times : reading->measure,
                " Valor a Pagar ", out.w_valor);
    }

    Employee& e;
    const IndemnitySettings& pmc;
    Indemnity& out;
    const double slr_dia;    ///< A day of the average salary.
    const double basic_day;  ///< A day of the basic one.
    const double ano_antg;   ///< Years of seniority, less absences.
};

void indemnizacion_contrato_fijo(const Employee& e, const IndemnitySettings& pmc, const Tnm& tnm, Indemnity& out) {
    const double slr_dia = daily(pmc.forza_sal_mes ? out.slr_bsc_mes : out.prom_mes, tnm);
    out.dias_t_t = std::max(out.dias_t_t - out.absence_days, 0.0);
    out.w_valor = out.dias_t_t * slr_dia;
    // The least days raise what is shown, not what is paid.
    out.dias_porc = std::max(out.dias_t_t, pmc.dias_pag);
    e.trace(" Salario Basico ", out.slr_bsc_mes, "Salario Dia ", slr_dia, " Dias Totales ", out.dias_t_t,
            " Valor a Pagar ", out.w_valor);
}

double ausencias_indemnizacion(Employee& e, const IndemnitySettings& pmc) {
    const Date back =
        pmc.tip_cld == "C" ? o_fchcomercial(pmc.f_consol, pmc.dias_sal_pro) : pmc.f_consol - pmc.dias_sal_pro;
    const Date f_prim = std::max(back, e.emp.f_antiguedad);
    e.trace(" antes de ausencias Pmc:APlicaAU ", pmc.absences.aplica_au, " del (F_Prim$) ", f_prim,
            " y  (loc:f_consol) ", pmc.f_consol);
    const double days = pmc.absences.days(e, {f_prim, pmc.f_consol});
    if (pmc.absences.counted) e.trace(" Dias de Ausencia Ultimo Ano ", days);
    const double applied = pmc.absences.applied() ? days : 0;
    e.trace(" Dias de Ausencia Total ", days, " Dias de Ausencia Para Promedio ", applied, " Pmc:APlicaAU ",
            pmc.absences.aplica_au);
    return applied;
}

/// The service so far or, for a fixed term, the time between the calculation date and the expiry.
Period counted_period(const Employee& e, const IndemnitySettings& pmc) {
    const Emp& emp = e.emp;
    if (pmc.crt_fijo != "S")
        return {pmc.from_f_ingreso ? date_or(emp.f_ingreso, emp.f_antiguedad) : emp.f_antiguedad, pmc.f_consol};
    const Period term{std::min(pmc.f_consol, emp.f_vcmt_contr), std::max(pmc.f_consol, emp.f_vcmt_contr)};
    e.trace(" Pmc:CrtFijo ", pmc.crt_fijo, " f_ini$ ", term.from, " F_fin$ ", term.to, " EMP:F_Vcmt_Contr ",
            emp.f_vcmt_contr);
    return term;
}

/// Unlike every other count of the module, this one leaves out the first day.
int days_counted(const IndemnitySettings& pmc, Period period) {
    if (pmc.tip_cld == "J") return period.to - period.from;
    const int february = same(pmc.tip_cld, "C") ? february_complement(pmc.f_consol) : 0;
    const auto moved = [&](Date end) { return end == pmc.f_consol ? february : 0; };
    return days_360_uncapped(period.from, period.to) - 1 + moved(period.to) - moved(period.from);
}

}  // namespace

Indemnity indemnity_of(Employee& e, const IndemnitySettings& pmc, const Tnm& tnm) {
    Indemnity out;
    out.absence_days = ausencias_indemnizacion(e, pmc);

    const BasicSalary basic = basic_salary(e);
    out.slr_bsc_mes = basic.monthly;
    if (e.trace)
        e.trace(" Basico ", basic.monthly, " HSL:SALARIO ", basic.salario, " FctJor# ", e.drumo.o_factor(e.emp));
    Prs prs = pmc.prs;
    prs.diasause = out.absence_days;
    out.prom_mes = e.o_promsal(prs).value;
    if (out.prom_mes <= 0) {
        report_no_average_salary(e);
        return out;
    }
    const double prom_dia = daily(out.prom_mes, tnm);
    e.trace(" Promedio ", out.prom_mes);
    e.trace(" Promedio Dia ", prom_dia);
    e.trace(" Salario Promedio Mes ", out.prom_mes, " Loc:SlrBscMes ", basic.monthly, " Salario Dia ", prom_dia,
            " SlrMes$ ", out.prom_mes, " Pmc:CrtFijo ", pmc.crt_fijo);

    const bool fixed_term = pmc.crt_fijo == "S";
    out.lacks_expiry = fixed_term && !e.emp.f_vcmt_contr;
    if (out.lacks_expiry) return out;

    const Period period = counted_period(e, pmc);
    out.dias_indemnizacion = out.dias_t_t = days_counted(pmc, period);
    e.trace(" Dias Totales ", out.dias_t_t, " del (F_ini$) ", period.from, " y  el (F_fin$) ", period.to,
            " DIAS_INDEMNIZACION$ ", out.dias_indemnizacion);
    if (fixed_term)
        indemnizacion_contrato_fijo(e, pmc, tnm, out);
    else
        LegalIndemnity{e, pmc, tnm, out}.compute();
    return out;
}

}  // namespace vorta::other
