/*
 * Turns a consolidated case into the listing's line and describes how the listing is laid out.
 * `line_of` joins the figures to the employee's identity, and `describe_listing` supplies the
 * titles, the printed page's columns, the summary and the text file's columns. Both column sets
 * read from the same `Line`, so page and file show the same stored figures, formatted differently.
 * Nothing is computed from the case here beyond trimming names; the only derived values are the
 * daily salaries and the year and month in the text file.
 */
#include "policies/severance/general/line.h"

#include "policies/severance/history.h"
#include "runtime/legal.h"

namespace vorta::severance {
namespace {

// Shared by the page and the summary, so that both refer to the same balance under the same
// caption for the year. `describe_listing` gives the summary its own label and picture.
auto ces_con_act(const std::string& year) {
    return amount("Consolidadas\nAño : " + year, &Line::ces_con_act, "N-13.2");
}
// The interest counterpart, shared in the same way.
auto int_con_act(const std::string& year) {
    return amount("Consolidados\nAño : " + year, &Line::int_con_act, "N-13.2");
}

// The two years only label the headings; the values come from the line whatever the years are.
// Severance and interest amounts are summed, while days and salaries are not, since a total of
// averages or basic salaries would say nothing.
Columns<Line> page_columns(const std::string& last_year, const std::string& year) {
    const std::string ces = "Informacion de Cesantias", interest = "Intereses a las Cesantias", dates = "Fecha de";
    return {
        text("Empleado", &Line::empleado),
        text("Apellidos y Nombre", &Line::apenmb, "s35"),
        text("", &Line::rel_sind, "s2"),
        amount("Consolidadas\nAño : " + last_year, &Line::ces_con_ant, "N-11").summed().under(ces),
        amount("Totales\nCausadas", &Line::cst_cau_ttl, "N-12").summed().under(ces),
        amount("Causadas", &Line::ces_con_cau, "N-11").summed().under(ces),
        amount("Pagadas", &Line::ces_con_pag, "N10").summed().under(ces),
        ces_con_act(year).summed().under(ces),
        amount("Causadas\n" + year, &Line::ces_cau_act, "N-11").summed().under(ces),
        amount("Pagadas\n" + year, &Line::ces_pag_act, "N-11").summed().under(ces),
        amount("Causados", &Line::int_con_cau, "N-10").summed().under(interest),
        amount("Pagados", &Line::int_con_pag, "N-10").summed().under(interest),
        int_con_act(year).summed().under(interest),
        amount("Tiempo de\nServicio", &Line::dias_t_t, "N9.2"),
        amount("Dias a\nRestar", &Line::dias_r, "N7.2"),
        amount("Salario\nPromedio", &Line::sal_pro_r, "N-10"),
        amount("Salario\nBasico", &Line::slr_bsc_mes, "n12"),
        amount("Intereses\nAño : " + last_year, &Line::int_con_ant, "N-10").summed(),
        date("Ingreso", &Line::f_ini).under(dates),
        date("Ultimo Pago", &Line::f_ult_pag).under(dates),
        date("Ley 50", &Line::fch_l50).under(dates),
    };
}

// There are no group headings in the text file, so each caption has to stand by itself: "Pagadas"
// under its group on the page is "Cesantias Pagadas" here. The file also carries columns that the
// page lacks, such as the payroll and the leaving date.
Columns<Line> text_columns(const std::string& last_year, const std::string& year) {
    // Derived from the rounded monthly figure on the line, so the two columns agree: 1,500,000 a
    // month over a commercial month of 30 days is 50,000 a day.
    const auto average_day = [](const Line& line) { return line.sal_pro_r / legal::commercial_month.only(); };
    const auto basic_day = [](const Line& line) { return line.slr_bsc_mes / legal::commercial_month.only(); };
    // Year and month follow the line's own consolidation end, which can differ from the run's
    // closing date, for example when a substitution moves it.
    const auto its_year = [](const Line& line) { return line.fch_fnl_cns.year(); };
    const auto its_month = [](const Line& line) { return line.fch_fnl_cns.month(); };
    return {
        text("Nomina", &Line::nomina),
        text("Empleado", &Line::empleado),
        text("Apellidos y Nombre", &Line::apenmb),
        text("Relacion Sindical", &Line::rel_sind),
        amount("Consolidados Año: " + last_year, &Line::ces_con_ant, "n-015"),
        amount("Totales Causadas", &Line::cst_cau_ttl, "n-015"),
        amount("Cesantias Causadas", &Line::ces_con_cau, "n-015"),
        amount("Cesantias Pagadas", &Line::ces_con_pag, "n-015"),
        amount("Año " + year + " Cesantias Consolidadas", &Line::ces_con_act, "n-015"),
        amount("Año " + year + " Cesantias Causadas", &Line::ces_cau_act, "n-015"),
        amount("Año " + year + " Cesantias Pagadas", &Line::ces_pag_act, "n-015"),
        amount("Intereses Causados", &Line::int_con_cau, "n-015"),
        amount("Intereses Pagados", &Line::int_con_pag, "n-015"),
        amount("Intereses Consolidados Año " + year, &Line::int_con_act, "n-015"),
        amount("Tiempo de Servicio", &Line::dias_t_t, "n-015.2"),
        amount("Dias a Restar", &Line::dias_r, "n-015.2"),
        amount("Salario Promedio", &Line::sal_pro_r, "n-015"),
        amount("Salario Promedio Dia", average_day, "n-015.2"),
        amount("Salario Basico Mes", &Line::slr_bsc_mes, "n-015"),
        amount("Salario Basico Dia", basic_day, "n-015.2"),
        amount("Intereses consolidados año: " + last_year, &Line::int_con_ant, "n-015"),
        date("Fecha Liquidacion", &Line::f_liq),
        date("Fecha Ingreso", &Line::f_ini),
        date("Fecha Ley 50", &Line::fch_l50),
        date("Fecha Ultimo Pago", &Line::f_ult_pag),
        amount("Ano de consolidacion", its_year, "n04"),
        amount("Mes de consolidacion", its_month, "n02"),
        date("Fecha Retiro", &Line::f_retiro),
    };
}

/// Commas, unlike the employee lines, and the value filled to 255: programs that read the listing expect both.
std::vector<std::string> summary_lines(const listing::Summary& summary) {
    constexpr Picture pesos = "n-015";
    // The heading is written even when there are no entries, so the result has at least this line.
    std::vector<std::string> lines = {"RESUMEN,Cesantias,Intereses," + summary.string99 + ','};
    // The amounts are taken by position: the first is severance and the second interest, as
    // `describe_listing` orders its summary columns and as the heading names them. Changing that
    // order means changing all three.
    for (const auto& entry : summary.entries)
        lines.push_back(concat(pesos.in_text(entry.amounts[0]), ',', pesos.in_text(entry.amounts[1]), ',',
                               padded(entry.campo, 255), ','));
    return lines;
}

}  // namespace

// `figures` is copied into the line's base part, so later changes to the caller's figures do not
// reach the line. The remaining fields come from the case as it stands at the call, after the
// leaver steps may have altered the record and the dates.
Line line_of(const Case& c, const Figures& figures, bool consolidated) {
    const Emp& emp = c.emp;
    Line line{figures};
    line.nomina = emp.tipo_nom + emp.clase_nom;
    line.empleado = emp.empleado;
    // Cut to the 35 characters that the page's column holds; the text file gets the same shortened
    // name.
    line.apenmb = left(emp.apenmb(), 35);
    if (consolidated && c.pmc.system.rel_sind) line.rel_sind = left(emp.rel_sindical, 4);
    line.fch_l50 = emp.fch_l50;
    line.fch_fnl_cns = c.loc.fch_fnl_cns;
    // Taken from the leaver's flags rather than from the employee record, whose status and dates
    // the earlier steps may have changed.
    line.f_retiro = c.leaver.f_retiro;
    return line;
}

Listing<Line> describe_listing(const PolicyRun& run, Date f_ult_cons) {
    // Last year is the year of the last consolidation, not the closing year less one: a last
    // consolidation on 31 December 2022 and a closing on 30 June 2023 label the columns 2022 and
    // 2023, but one on 31 December 2021 would label the first 2021.
    const std::string last_year = f_ult_cons.ano(), year = run.f_cierre.ano();
    return {
        .layout = {.title = report_title(run),
                   .reference = "Ref - SCEGN",
                   .notes = {"Fecha Consolidacion " + run.f_cierre.d6()},
                   .total_caption = "Totales ..........................",
                   .geometry = "#REPORT,AT(156,2000,13813,8115),PAPER(256,14000,11000)#DETAIL,AT(,,,177)"},
        .columns = page_columns(last_year, year),
        .summary = {ces_con_act(year).in_summary("Cesantias", "N19.2b"),
                    int_con_act(year).in_summary("Intereses", "n19b")},
        .text = {.columns = text_columns(last_year, year), .summary = summary_lines},
    };
}

}  // namespace vorta::severance
