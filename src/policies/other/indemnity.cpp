/*
 * Computes the indemnity of one employee at the closing date, in days and in money. `Settings`
 * turns the concept's variables into dates, table names and choices, and the functions below only
 * read it. `indemnity_of` takes the absences first, because the average salary needs them, then
 * counts the days and values them. A fixed term is paid by its days; an indefinite contract first
 * has its table chosen by hire date and salary, and that table is then read in one of several
 * ways. Each step returns a new `Payment` or `Indemnity`, so no figures pass from one employee to
 * the next.
 */
#include "policies/other/indemnity.h"

#include "policies/common/routines.h"
#include "runtime/day_count.h"
#include "runtime/number.h"

namespace vorta::other::indemnity {

// The order of these assignments matters. The calendar gives the closing date, both give the
// length of the year, that is the fallback for `dias_sal_pro`, and `dias_sal_pro` is in turn the
// fallback for `dias_indem`. A count of zero or below is taken as not set.
Settings::Settings(PolicyRun& run, const std::string& code)
    : concepto{code}, absences{run.drumo.variables(code)}, settlements{run.drumo.variables(code)} {
    const ConceptVariables v = run.drumo.variables(code);
    const auto days_or = [&](const Declared& variable, int fallback) {
        return v.integer(variable) > 0 ? v.integer(variable) : fallback;
    };

    // The day counts go by the letter as stored; the date and February also take a lower-case "c" for "C".
    calendar = read_calendar(CalendarReader::indemnity, run.variables.code(as_stored(pmc("Pmc:TipCld"))));
    f_consol = calendar.closing(run.f_cierre);
    dias_sal_pro = days_or(pmc("Pmc:Dias_Sal_Pro"), calendar.year_days(f_consol));
    dias_indem = days_or(pmc("Pmc:Dias_Indem"), dias_sal_pro);
    prs = average_salary_settings(v);
    prs.tipcld = read_calendar(CalendarReader::average_salary, calendar.letter());
    prs.f_fin = f_consol;
    from_f_ingreso = v.is(pmc("Pmc:Sustlab"), "I");

    fixed_term = v.is(pmc("Pmc:CrtFijo"), "S");
    shown.crt_fijo = v.text(pmc("Pmc:CrtFijo"));
    forza_sal_mes = v.is(pmc("Pmc:ForzaSalMes"), "S");
    // Stored in hundredths: 1500 means 15 days.
    dias_pag = v.number(pmc("Pmc:Dias_Pag")) / 100;

    // The concept's own table wins over the variable, and only its first two characters are used;
    // the variable's text is taken whole.
    tabla = run.cpt.tabla.empty() ? v.text(pmc("Pmc:Tabla")) : std::string{left(run.cpt.tabla, 2)};
    otr_tbl = v.text(pmc("Pmc:OtrTbl"));
    otr_tbl3 = v.text(pmc("Pmc:OtrTbl3"));
    otr_tbl4 = v.text(pmc("Pmc:OtrTbl4"));
    otr_tbl5 = v.text(pmc("Pmc:OtrTbl5"));
    nslmin = v.number(pmc("Pmc:Nslmin"));
    shown.mnj_antg = v.code(pmc("Pmc:MnjAntg"));
    // Capped so that going back these years never leads before year 1: for a closing date in 2024
    // the most is 2023.
    nro_anos = std::min(v.integer(pmc("Pmc:NroAnos")), f_consol.year() - 1);
    earliest_hires = true;
    // Without "S" the cut-off dates are fixed and read from the variables. With "S" the first one
    // moves with the closing date, so 10 years before 2024-12-31 gives 2014-12-31, and no second
    // date is read.
    if (!v.is(pmc("Pmc:MnjAntg"), "S")) {
        fecha_corte = v.date(pmc("Pmc:Fecha_Corte"));
        fecha_corte2 = v.date(pmc("Pmc:Fecha_Corte2"));
        earliest_hires = !v.is(pmc("Pmc:ValiRelLab"), "N");
        shown.vali_rel_lab = v.code(pmc("Pmc:ValiRelLab"));
    } else if (nro_anos > 0) {
        fecha_corte = f_consol.plus_months(-12 * nro_anos);
    }
    // A code not listed here is read by years; it is not reported.
    tipo_tabla =
        meaning(v.code(pmc("Pmc:TipoTabla")),
                {{"I", TableReading::tax_table}, {"SI", TableReading::flat}, {"CH", TableReading::flat_unless_changed}},
                TableReading::by_years);
    interpolates = v.is(pmc("Pmc:TpIndemn"), "E");
    por_exceso = v.number(pmc("Pmc:Por_Exceso"));

    tbl_adic = v.text(pmc("Pmc:Tbl_Adic"));
    tbl_cond = meaning(v.code(pmc("Pmc:Tbl_Cond")),
                       {{"S", AdditionalReading::by_months},
                        {"P", AdditionalReading::beyond_ten_years},
                        {"A", AdditionalReading::beyond_top}},
                       AdditionalReading::none);
    shown.tbl_cond = v.code(pmc("Pmc:Tbl_Cond"));
    ano_top_adc = v.integer(pmc("Pmc:AnoTopAdc"));

    // Blank counts as "G". An unlisted code means no appropriation, so a mistyped letter does not
    // fall back to the whole.
    tp_apropiacion =
        meaning(v.code(pmc("Pmc:TpApropiacion")),
                {{"", Appropriation::whole}, {"G", Appropriation::whole}, {"H", Appropriation::from_earlier}},
                Appropriation::none);
    half_year_payments = v.is(pmc("Pmc:TpInfCnsl"), "P");
}

// The values of `TableChange` must run from 1 to 5 in the order of this array, since the value
// less 1 is the index. A changed table whose variable is blank falls back to the main one, so a
// change alone does not prove that another table is read.
const std::string& Settings::table(TableChange change) const {
    const std::string* const by_change[] = {&tabla, &otr_tbl, &otr_tbl3, &otr_tbl4, &otr_tbl5};
    const std::string& chosen = *by_change[static_cast<int>(change) - 1];
    return chosen.empty() ? tabla : chosen;
}

namespace {

/// What the legal tables are read with.
struct Seniority {
    double dias_t_t;   ///< Days counted, less absences.
    double ano_antg;   ///< Years of seniority, less absences.
    double slr_dia;    ///< A day of the average salary.
    double basic_day;  ///< A day of the basic one.
};

/// The indemnity as the tables add it up.
struct Payment {
    double dias_t_t = 0;  ///< Days counted, less any first year that the table pays apart.
    double dias_porc = 0;
    double w_valor = 0;
};

// Adds days and their pay together, so that `dias_porc` and `w_valor` stay in step; `dias_t_t` is
// left as it came. The payment is a copy, and the caller's own is not touched.
Payment plus(Payment payment, double days, double daily_salary) {
    payment.dias_porc += days;
    payment.w_valor += days * daily_salary;
    return payment;
}

// 0 stands for no limit, so callers must look at `nslmin` before comparing a salary with it.
double salary_top(const Case& c, const Settings& pmc) {
    return pmc.nslmin > 0 ? c.e.run.vsy.sal_min_lega * pmc.nslmin : 0;
}

void trace_cut_off(const Case& c, const Settings& pmc) {
    c.e.trace(" Antiguedad changeTb# 3 Pmc:MnjAntg ", pmc.shown.mnj_antg, label("Pmc:NroAnos"), pmc.nro_anos,
              " EMP:F_Antiguedad ", c.e.emp.f_antiguedad, label("Pmc:Fecha_Corte"), pmc.fecha_corte,
              label("Pmc:OtrTbl3"), pmc.otr_tbl3);
    c.e.trace(label("Pmc:ValiRelLab"), pmc.shown.vali_rel_lab, label("Pmc:Fecha_Corte2"), pmc.fecha_corte2);
}

// Both dates are inclusive: with a cut-off of 2014-12-31, someone hired that day is `hired_early`
// and someone hired the next day has no change. The second date is looked at only for those who
// already meet the first, so it has no effect when the first is blank.
TableChange corte_antiguedad(const Case& c, const Settings& pmc) {
    const Date hired = c.e.emp.f_antiguedad;
    c.e.trace(" Antiguedad Pmc:MnjAntg ", pmc.shown.mnj_antg);
    if (!pmc.fecha_corte || hired > pmc.fecha_corte) return TableChange::none;
    trace_cut_off(c, pmc);
    const bool earliest = pmc.fecha_corte2 && hired <= pmc.fecha_corte2 && pmc.earliest_hires;
    return earliest ? TableChange::hired_earliest : TableChange::hired_early;
}

// `hired_earliest` has no variant for high salaries and stays as it is, so for those employees the
// hire date outweighs the salary.
TableChange with_high_salary(TableChange change) {
    if (change == TableChange::none) return TableChange::high_salary;
    if (change == TableChange::hired_early) return TableChange::hired_early_high_salary;
    return change;
}

// Must follow `corte_antiguedad`, whose answer it refines. The salary has to be above the top:
// with a minimum of 1,000,000 and `nslmin` 10, a salary of 10,000,000 keeps its table and
// 10,000,001 moves on.
TableChange salarios_minimos(const Case& c, const Settings& pmc, double prom_mes, TableChange change) {
    c.e.trace(" salariominimos changeTb# ", static_cast<int>(change), label("Pmc:Nslmin"), pmc.nslmin, " SlrMes$ ",
              prom_mes, " VSY:Sal_Min_Lega ", c.e.run.vsy.sal_min_lega);
    if (pmc.nslmin <= 0) return change;
    c.e.trace(" TopMxm$ ", salary_top(c, pmc), " SlrMes$ ", prom_mes);
    // Rounded, so that a salary of exactly the top does not pass it through the division by hours.
    const bool high = round_to(prom_mes, 6) > round_to(salary_top(c, pmc), 6);
    const TableChange chosen = high ? with_high_salary(change) : change;
    c.e.trace(" changeTb# ", static_cast<int>(chosen));
    return chosen;
}

void trace_table_change(const Case& c, const Settings& pmc, double prom_mes, TableChange change) {
    c.e.trace(" changeTb# ", static_cast<int>(change), label("Pmc:Nslmin"), pmc.nslmin, " SlrMes$ ", prom_mes,
              " TopMxm$ ", salary_top(c, pmc), " EMP:F_Antiguedad ", c.e.emp.f_antiguedad, label("Pmc:Fecha_Corte"),
              pmc.fecha_corte, " Pmc:tabla ", pmc.tabla, label("Pmc:OtrTbl"), pmc.otr_tbl, label("Pmc:OtrTbl3"),
              pmc.otr_tbl3, " Tbc:tabla ", c.e.run.cpt.tabla);
}

/// So many days for the first year, and so many a year in proportion after it.
Payment by_years(const Case& c, const Settings& pmc, const Seniority& s, std::string_view label, double first_year,
                 double later_years) {
    const int year = pmc.calendar.year_days(pmc.f_consol);
    // The first year is taken off the days and paid as a fixed number instead. With a year of 360,
    // 900 days, 30 days for the first year and 20 for later ones, 540 days remain and 540 * 20 /
    // 360 + 30 = 60 days are paid. Service shorter than a year leaves 0 here and still gets the
    // full 30.
    const double dias_t_t = std::max(s.dias_t_t - year, 0.0);
    c.e.trace(label, dias_t_t, " Menos Dias por Primer Ano ", year);
    return plus({dias_t_t}, dias_t_t * later_years / year + first_year, s.slr_dia);
}

void trace_tax_table(const Case& c, const Tim& tim, const Seniority& s, const Payment& paid) {
    c.e.trace(" Tim:VAR_IMP_02 ", tim.var_imp_02, " tim:VAR_IMP_01 ", tim.var_imp_01, " Salario Dia ", s.slr_dia,
              " Dias Totales ", paid.dias_t_t, " Valor a Pagar ", paid.w_valor);
}

// Looks its row up by days of service, where the seniority tables go by years. `var_imp_01` is the
// first year's days and `var_imp_02` those of each later year. The additional table is not applied
// on this path.
std::optional<Payment> from_tax_table(const Case& c, const Settings& pmc, const Seniority& s,
                                      const std::string& table) {
    const Tim* tim = c.e.drumo.o_tabimp(table, s.dias_t_t);
    c.e.trace(" Dias_T_T$  ", s.dias_t_t, " w_TImp# ", tim != nullptr);
    if (!tim) return std::nullopt;
    const Payment paid = by_years(c, pmc, s, " Dias Totales ", tim->var_imp_01, tim->var_imp_02);
    trace_tax_table(c, *tim, s, paid);
    return paid;
}

void trace_interpolation(const Case& c, const Seniority& s, const Payment& paid, double upper, double lower,
                         double fraction, double interpola) {
    c.e.trace(" w_Valor = ", paid.w_valor, " SgdoRango$ ", upper, " PrimerRango$ ", lower, " PrdDec$ ", fraction,
              " Interpola$ ", interpola, " SlrDia$ ", s.slr_dia);
}

// Moves in a straight line between the rows of two whole years. For 3.5 years, with 60 days at 3
// and 80 at 4, `lower` is 60, `upper` is 80 and 60 + 20 * 0.5 = 70 days are paid.
Payment interpola_rangos(const Case& c, const Seniority& s, const std::string& table) {
    const auto days_at = [&](double years, double fallback) {
        const Tag* row = c.e.drumo.seniority_row(table, years);
        return row ? row->var_antg_01 : fallback;
    };
    const double years = whole(s.ano_antg);
    const double fraction = years > 0 ? s.ano_antg - years : 0;
    // Below one year there is no lower row to start from, so the row's days are paid in
    // proportion: half a year on a row of 30 gives 15. `fraction` is 0 then, which keeps the step
    // below from adding to it.
    const double lower = years > 0 ? days_at(years, 0) : days_at(s.ano_antg, 0) * s.ano_antg;
    // When the next year has no row, `lower` stands in for it, so the difference is 0 and the days
    // stay level past the table's end. For an exact number of years `upper` is 0 but is multiplied
    // by a fraction of 0.
    const double upper = fraction > 0 ? days_at(years + 1, lower) : 0;
    const double interpola = (upper - lower) * fraction;
    const Payment paid = plus({s.dias_t_t}, lower + interpola, s.slr_dia);
    trace_interpolation(c, s, paid, upper, lower, fraction, interpola);
    return paid;
}

/// How the additional table is read: its row for `measure` pays `times` its days.
struct Reading {
    double measure, times, daily_salary;
};

// Chooses by which measure the additional table is searched, how many times the row's days are
// paid and at which salary. The months and ten-year readings pay the basic day, the one beyond the
// top pays the average day. Nothing is returned when no table or no usable reading is set.
std::optional<Reading> additional_reading(const Settings& pmc, const Seniority& s) {
    if (pmc.tbl_adic.empty()) return std::nullopt;
    switch (pmc.tbl_cond) {
        case AdditionalReading::by_months: return Reading{s.ano_antg * 12, 1, s.basic_day};
        case AdditionalReading::beyond_ten_years: {
            // This treats the seniority as days, although it is in days only when "Pmc:Dias_Indem" is 1.
            const int year = pmc.calendar.year_days(pmc.f_consol);
            // With a year of 360 and a seniority of 4000, 11 whole years make 3960, and (3960 -
            // 3600) / 360 pays the row's days once.
            const double whole_years_in_days = whole(s.ano_antg / year) * year;
            return Reading{whole_years_in_days, (whole_years_in_days - 3600) / year, s.basic_day};
        }
        case AdditionalReading::beyond_top:
            if (pmc.ano_top_adc <= 0) return std::nullopt;
            // Parts of a year count: 12.5 years with a top of 10 pay the row's days 2.5 times.
            return Reading{s.ano_antg, s.ano_antg - pmc.ano_top_adc, s.slr_dia};
        case AdditionalReading::none: break;
    }
    return std::nullopt;
}

void trace_beyond_top(const Case& c, const Settings& pmc, const Seniority& s, double days, const Payment& before) {
    c.e.trace(" Pmc:Tbl_adic ", pmc.tbl_adic, " Variable Tabla ", days, label("Pmc:AnoTopAdc"), pmc.ano_top_adc,
              " Salario Dia ", s.slr_dia, " Ano_Antg$ ", s.ano_antg, " Valor a Pagar ", before.w_valor, " Dias_Porc$ ",
              before.dias_porc);
}

void trace_additional(const Case& c, const Settings& pmc, const Reading& reading, double days, const Payment& paid) {
    const bool beyond_top = pmc.tbl_cond == AdditionalReading::beyond_top;
    if (beyond_top)
        c.e.trace(" Variable Tabla ", days, " Ano_Antg$ ", reading.times, " Valor a Pagar ", paid.w_valor,
                  " Dias_Porc$ ", paid.dias_porc);
    c.e.trace(" Pmc:Tbl_adic ", pmc.tbl_adic, " Variable Tabla ", days, " Pmc:Tbl_cond ", pmc.shown.tbl_cond,
              " Salario Dia ", reading.daily_salary, " Ano_Antg$ ", beyond_top ? reading.times : reading.measure,
              " Valor a Pagar ", paid.w_valor);
}

// Adds to the legal figures and never replaces them. Without a reading, or without a row for its
// measure, they come back unchanged, so a gap in the additional table is no error.
Payment indemnizacion_adicional(const Case& c, const Settings& pmc, const Seniority& s, const Payment& legal) {
    const std::optional<Reading> reading = additional_reading(pmc, s);
    const Tag* row = reading ? c.e.drumo.seniority_row(pmc.tbl_adic, reading->measure) : nullptr;
    if (!row) return legal;
    const double days = row->var_antg_01;
    // This trace shows the figures before the addition, so it must stay ahead of it;
    // `trace_additional` shows those after.
    if (pmc.tbl_cond == AdditionalReading::beyond_top) trace_beyond_top(c, pmc, s, days, legal);
    const Payment paid = plus(legal, reading->times * days, reading->daily_salary);
    trace_additional(c, pmc, *reading, days, paid);
    return paid;
}

void trace_by_rows(const Case& c, const Seniority& s, const Tag& row, double first_range, const Payment& paid,
                   bool flat) {
    if (flat) {
        c.e.trace(" Variable Tabla ", row.var_antg_01, " Salario Dia ", s.slr_dia, " w_Valor ", paid.w_valor);
        return;
    }
    c.e.trace(" Variable Tabla ", row.var_antg_01, " Variable Antiguedad Primer Rango ", first_range, " Salario Dia ",
              s.slr_dia, " Dias Totales ", paid.dias_t_t, " Valor a Pagar ", paid.w_valor);
}

// Finds the row for the years of seniority and reads it flat, interpolated or by years, in that
// order of precedence, then adds the additional table. A missing row ends it before that, so an
// employee whom the main table does not cover gets nothing from the additional one either.
std::optional<Payment> from_seniority_table(const Case& c, const Settings& pmc, const Seniority& s,
                                            TableChange change) {
    const std::string& table = pmc.table(change);
    // `flat_unless_changed` reads the main table flat, but goes on to the other readings as soon
    // as hire date or salary has changed the table.
    const bool flat = pmc.tipo_tabla == TableReading::flat ||
                      (pmc.tipo_tabla == TableReading::flat_unless_changed && change == TableChange::none);
    const auto [row, first_range] = c.e.drumo.o_tbtag(table, s.ano_antg);
    if (!flat) c.e.trace(" Valor Antiguedad ", first_range, " Tabla ", table, " Variable ", row ? row->var_antg_01 : 0);
    if (!row) return std::nullopt;

    Payment paid;
    if (flat) {
        paid = plus({s.dias_t_t}, row->var_antg_01, s.slr_dia);
        trace_by_rows(c, s, *row, first_range, paid, true);
    } else if (pmc.interpolates) {
        paid = interpola_rangos(c, s, table);
    } else {
        // Here `first_range` gives the days of the first year and the found row those of each
        // later year.
        paid = by_years(c, pmc, s, " Legal Dias Totales ", first_range, row->var_antg_01);
        trace_by_rows(c, s, *row, first_range, paid, false);
    }
    return indemnizacion_adicional(c, pmc, s, paid);
}

void trace_seniority(const Case& c, const Settings& pmc, const Seniority& s) {
    c.e.trace(" Dias Totales ", s.dias_t_t, " Despues de Ausencias ");
    c.e.trace(" Anos de Antiguedad ", s.ano_antg, label("Pmc:Nslmin"), pmc.nslmin, " SlrDia$ ", s.slr_dia);
}

/// The indemnity of an indefinite contract, read from the concept's tables.
Payment legal_indemnity(const Case& c, const Settings& pmc, const Indemnity& counted) {
    const double slr_dia = daily(counted.prom_mes, c.tnm);
    const double basic_day = daily(counted.slr_bsc_mes, c.tnm);
    const double less_absences = counted.dias_t_t - counted.absence_days;
    // The days are held at 0 but the years are not, so absences longer than the service give a
    // negative seniority. For 900 days, 20 of absence and `dias_indem` 360, the tables are read
    // with 880 days and about 2.44 years.
    const Seniority s{std::max(less_absences, 0.0), less_absences / pmc.dias_indem, slr_dia, basic_day};
    trace_seniority(c, pmc, s);

    const TableChange change = salarios_minimos(c, pmc, counted.prom_mes, corte_antiguedad(c, pmc));
    trace_table_change(c, pmc, counted.prom_mes, change);

    const std::optional<Payment> found = pmc.tipo_tabla == TableReading::tax_table
                                             ? from_tax_table(c, pmc, s, pmc.table(change))
                                             : from_seniority_table(c, pmc, s, change);
    // A service that no row covers is owed nothing by the table; the figures stay 0 and the row is stored.
    if (!found) c.e.trace(" No Liquidado por No encontrado en Tabla ");
    Payment paid = found.value_or(Payment{s.dias_t_t});
    // The factor applies only to the unchanged table, and after the additional days, so it raises
    // those too. Days and value are multiplied alike to keep them consistent.
    if (pmc.por_exceso > 0 && change == TableChange::none) {
        paid.dias_porc *= pmc.por_exceso;
        paid.w_valor *= pmc.por_exceso;
    }
    return paid;
}

// Pays each remaining day of the term at a daily salary, without any table. `forza_sal_mes` takes
// the basic salary in place of the average. With 10 days and a `dias_pag` of 15, 15 days are shown
// and 10 are paid.
Payment indemnizacion_contrato_fijo(const Case& c, const Settings& pmc, const Indemnity& counted) {
    const double slr_dia = daily(pmc.forza_sal_mes ? counted.slr_bsc_mes : counted.prom_mes, c.tnm);
    const double dias_t_t = std::max(counted.dias_t_t - counted.absence_days, 0.0);
    // The least days raise what is shown, not what is paid.
    const Payment paid{dias_t_t, std::max(dias_t_t, pmc.dias_pag), dias_t_t * slr_dia};
    c.e.trace(" Salario Basico ", counted.slr_bsc_mes, "Salario Dia ", slr_dia, " Dias Totales ", paid.dias_t_t,
              " Valor a Pagar ", paid.w_valor);
    return paid;
}

void trace_absences(const Case& c, const Settings& pmc, Date f_prim) {
    c.e.trace(" antes de ausencias Pmc:APlicaAU ", pmc.absences.shown_aplica_au, " del (F_Prim$) ", f_prim,
              " y  (loc:f_consol) ", pmc.f_consol);
}

// Looks back `dias_sal_pro` days from the closing date, but not past the hire date. The days found
// are traced in any case, while the result is 0 unless the settings apply them. That result serves
// twice: the average salary takes it, and it is later taken off the days counted.
double ausencias_indemnizacion(const Case& c, const Settings& pmc) {
    const Date f_prim = std::max(pmc.calendar.back(pmc.f_consol, pmc.dias_sal_pro), c.e.emp.f_antiguedad);
    trace_absences(c, pmc, f_prim);
    const double days = pmc.absences.days(c.e, {f_prim, pmc.f_consol});
    if (pmc.absences.counted) c.e.trace(" Dias de Ausencia Ultimo Ano ", days);
    const double applied = pmc.absences.applied() ? days : 0;
    c.e.trace(" Dias de Ausencia Total ", days, " Dias de Ausencia Para Promedio ", applied, " Pmc:APlicaAU ",
              pmc.absences.shown_aplica_au);
    return applied;
}

/// The service so far or, for a fixed term, the time between the calculation date and the expiry.
Period counted_period(const Case& c, const Settings& pmc) {
    const Emp& emp = c.e.emp;
    if (!pmc.fixed_term) {
        // Judged only when the setting makes this date count; a blank one then gives way to
        // `f_antiguedad`.
        if (pmc.from_f_ingreso) emp.flaws.judge("F_INGRESO");
        return {pmc.from_f_ingreso ? date_or(emp.f_ingreso, emp.f_antiguedad) : emp.f_antiguedad, pmc.f_consol};
    }
    // The expiry may lie on either side of the closing date, so the two are put in order here and
    // the count does not turn negative for a contract that has already expired.
    const Period term{std::min(pmc.f_consol, emp.f_vcmt_contr), std::max(pmc.f_consol, emp.f_vcmt_contr)};
    c.e.trace(label("Pmc:CrtFijo"), pmc.shown.crt_fijo, " f_ini$ ", term.from, " F_fin$ ", term.to,
              " EMP:F_Vcmt_Contr ", emp.f_vcmt_contr);
    return term;
}

/// Unlike every other count of the module, this one leaves out the first day.
int days_counted(const Settings& pmc, Period period) {
    const int days = pmc.calendar.days(period.from, period.to) - 1;
    const int february = pmc.calendar.february_complement(pmc.f_consol);
    // The February adjustment belongs to the closing date, whichever end that is. At the end of
    // the period it lengthens the count; at the start, as in a term still running, it shortens it.
    // When both ends are the closing date the two cancel out.
    const auto moved = [&](Date end) { return end == pmc.f_consol ? february : 0; };
    return days + moved(period.to) - moved(period.from);
}

void trace_average(const Case& c, const Settings& pmc, const Indemnity& so_far, double prom_dia) {
    c.e.trace(" Promedio ", so_far.prom_mes);
    c.e.trace(" Promedio Dia ", prom_dia);
    c.e.trace(" Salario Promedio Mes ", so_far.prom_mes, " Loc:SlrBscMes ", so_far.slr_bsc_mes, " Salario Dia ",
              prom_dia, " SlrMes$ ", so_far.prom_mes, label("Pmc:CrtFijo"), pmc.shown.crt_fijo);
}

/// The salaries and the absences; no average, with an error row, when the employee has none.
Indemnity salaries(const Case& c, const Settings& pmc) {
    Employee& e = c.e;
    const double absence_days = ausencias_indemnizacion(c, pmc);
    const BasicSalary basic = basic_salary(e);
    if (e.trace)
        e.trace(" Basico ", basic.monthly, " HSL:SALARIO ", basic.salario, " FctJor# ", e.drumo.o_factor(e.emp));
    // A copy, because the absences belong to this employee and the settings are shared by all.
    Prs prs = pmc.prs;
    prs.diasause = absence_days;
    return {.slr_bsc_mes = basic.monthly, .prom_mes = e.o_promsal(prs).value, .absence_days = absence_days};
}

}  // namespace

// The entry point for one employee. It throws `BadData` when there is no average salary, which is
// checked first because every later figure is paid on it.
Indemnity indemnity_of(const Case& c, const Settings& pmc) {
    const Indemnity paid_on = salaries(c, pmc);
    // Without an average the computation ends, and the employee keeps no row of the concept.
    if (paid_on.prom_mes <= 0)
        throw BadData{concat("Empleado sin Salario Calculado Revise ", c.e.emp.empleado, " ", c.e.emp.apellido)};
    trace_average(c, pmc, paid_on, daily(paid_on.prom_mes, c.tnm));
    if (pmc.fixed_term) c.e.emp.flaws.judge("F_VCMT_CONTR");
    if (pmc.fixed_term && !c.e.emp.f_vcmt_contr) {
        // Only the salaries and absences are filled in here, and nothing has been counted or
        // valued. The caller must look at `lacks_expiry` before it uses the other figures.
        Indemnity unvalued = paid_on;
        unvalued.lacks_expiry = true;
        return unvalued;
    }

    const Period period = counted_period(c, pmc);
    const int days = days_counted(pmc, period);
    Indemnity counted = paid_on;
    // Both start equal and then part: `dias_indemnizacion` keeps the days before absences, while
    // `dias_t_t` is replaced below by what the payment was worked out on. For 900 days with 20 of
    // absence, read by years of 360, they end as 900 and 520.
    counted.dias_indemnizacion = counted.dias_t_t = days;
    c.e.trace(" Dias Totales ", counted.dias_t_t, " del (F_ini$) ", period.from, " y  el (F_fin$) ", period.to,
              " DIAS_INDEMNIZACION$ ", counted.dias_indemnizacion);
    const Payment paid =
        pmc.fixed_term ? indemnizacion_contrato_fijo(c, pmc, counted) : legal_indemnity(c, pmc, counted);
    counted.dias_t_t = paid.dias_t_t;
    counted.dias_porc = paid.dias_porc;
    counted.w_valor = paid.w_valor;
    return counted;
}

}  // namespace vorta::other::indemnity
