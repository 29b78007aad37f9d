/*
 * Describes how the employees' lines are laid out, both as printed reports and as text listings.
 * Nothing is calculated here beyond a division by the days of a commercial month: each column
 * names a Line member or a small function that reads one. The printed reports share their title,
 * their grouping and their closing date columns, while the text listings set no groups. Captions
 * that show a year are fixed when the listing is built, from the Pce and the run passed in.
 */
#include "policies/severance/older/line.h"

namespace vorta::severance::older {
namespace {

// Joins the two fields that also form the payroll group's key, with nothing between them. The text
// listing needs it as a column because it has no group headings.
std::string payroll_code(const Line& line) { return line.nom->tipo_nom + line.nom->clase_nom; }

// The payroll is the outer group and the labour relation the inner one, so a relation is totalled
// within its payroll. Both pointers are followed unchecked: a Line must have been filled by
// line_of before it is grouped.
std::vector<listing::Group> payroll_and_relation(const Line& line) {
    const Nom& nom = *line.nom;
    return {{{nom.tipo_nom, nom.clase_nom}, nom.descripcion, "Total Nomina .................."},
            {{line.rel_laboral}, *line.relation, "Total Relacion Laboral ....................."}};
}

// Only the title follows the spelling; the reference and the total caption are the same in all
// three.
listing::Layout layout(const PolicyRun& run, Spelling s) {
    const std::string kind = run.scope.anual ? "Anual" : "Parcial";
    return {.title = spelt(s, "Consolidacion ", "Consolidaci_n ", "Consolidación ") + kind +
                     spelt(s, " de Cesantias", " de Cesant_as", " de Cesantías"),
            .reference = "Ref - Vusk:Ces637R",
            .total_caption = "Totales .........................."};
}

// Appends the dates after the columns already given, so both printed reports end with the same
// four in the same order. The "Ingreso" column shows f_ini, the start of the period that earns
// severance, which under Ley 50 can be later than the hire date.
Columns<Line> with_dates(Columns<Line> columns, Spelling s, Picture picture) {
    const std::pair<const char*, Date Line::*> dates[] = {
        {spelt(s, "Liquidacion", "Liquidaci_n", "Liquidación"), &Line::f_liq},
        {"Ingreso", &Line::f_ini},
        {"Ley 50", &Line::fch_l50},
        {"Ultimo Pago", &Line::f_ult_pag},
    };
    for (const auto& [caption, member] : dates) columns.push_back(date(caption, member, picture).under("Fecha de"));
    return columns;
}

}  // namespace

// The previous consolidation carries the year of pce.f_ult_cons and the current figures that of
// the run's date, so pce must be the one the run counted from or the caption names another year.
Listing<Line> report(const PolicyRun& run, const Pce& pce, Spelling s, Picture dates) {
    // The leading line break puts the year on the caption's second line, as in "Pagadas" above
    // "Año : " and the year. The plain spelling keeps its ñ here, unlike the words that lose their
    // accents.
    const std::string year = spelt(s, "\nAño : ", "\nA±o : ", "\nAño : ");
    const std::string this_year = year + run.f_cierre.ano();
    const std::string severance =
        spelt(s, "Informacion de Cesantias", "Informaci_n de Cesant_as", "Información de Cesantías");
    const std::string interest =
        spelt(s, "Intereses a las Cesantias", "Intereses a las Cesant_as", "Intereses a las Cesantías");
    // The money columns are summed into the group totals. Days and the average salary are not,
    // since adding them up over employees would say nothing about the money owed. The damaged
    // spelling of the name column also differs in wording, with "Apellido" in the singular.
    Columns<Line> columns = {
        text("Empleado", &Line::empleado),
        text(spelt(s, "Apellidos y Nombre", "Apellido y Nombre", "Apellidos y Nombre"), &Line::apenmb, "s35"),
        amount("Consolidadas" + year + pce.f_ult_cons.ano(), &Line::ces_con_ant, "N-11").summed().under(severance),
        amount("Totales\nCausadas", &Line::cst_cau_ttl, "N-12").summed().under(severance),
        amount("Causadas", &Line::ces_con_cau, "N-11").summed().under(severance),
        amount("Pagadas", &Line::ces_con_pag, "N10").summed().under(severance),
        amount("Consolidadas" + this_year, &Line::ces_con_act, "N-11").summed().under(severance),
        amount("Causadas" + this_year, &Line::ces_cau_act, "N-11").summed().under(severance),
        amount("Pagadas" + this_year, &Line::ces_pag_act, "N-11").summed().under(severance),
        amount("Causados", &Line::int_con_cau, "N-10").summed().under(interest),
        amount("Pagados", &Line::int_con_pag, "N-10").summed().under(interest),
        amount("Consolidados" + this_year, &Line::int_con_act, "N-11").summed().under(interest),
        amount("Tiempo de\nServicio", &Line::dias_t_t, "N6"),
        amount(spelt(s, "Dias a\nRestar", "D_as a\nRestar", "Días a\nRestar"), &Line::dias_r, "N5"),
        amount("Salario\nPromedio", &Line::sal_pro, "N10"),
    };
    return {
        .layout = layout(run, s), .columns = with_dates(std::move(columns), s, dates), .groups = payroll_and_relation};
}

// Shows some of the same Line members as report under other captions, so a caption does not
// identify a figure: "Consolidadas" is cst_cau_ttl here, but ces_con_ant and ces_con_act there.
// The severance accrued this year and all the interest columns are left out.
Listing<Line> balance_report(const PolicyRun& run, const Pce& pce) {
    const std::string severance = "Informacion de Cesantias";
    Columns<Line> columns = {
        text("Empleado", &Line::empleado),
        text("Apellidos y Nombre", &Line::apenmb, "s35"),
        amount("Saldo Ant.\nAño : " + pce.f_ult_cons.ano(), &Line::ces_con_ant, "N-11").summed().under(severance),
        amount("Consolidadas", &Line::cst_cau_ttl, "N-12").summed().under(severance),
        amount("Apropiacion", &Line::ces_con_cau, "N-11").summed().under(severance),
        amount("Pagos\nAnteriores", &Line::ces_con_pag, "N10").summed().under(severance),
        amount("Saldo\nActual", &Line::ces_con_act, "N-11").summed().under(severance),
        amount("Pagos en\nel Año", &Line::ces_pag_act, "N-11").summed().under(severance),
        amount("Dias Reales\nTrabajados", &Line::dias_t_t, "N6"),
        amount("Dias de\nSuspension", &Line::dias_r, "N5"),
        amount("Salario\nPromedio", &Line::sal_pro, "N10"),
    };
    // The spelling is fixed as plain and the dates have their own picture, so neither is a
    // parameter as it is in report.
    return {.layout = layout(run, Spelling::plain),
            .columns = with_dates(std::move(columns), Spelling::plain, "d5"),
            .groups = payroll_and_relation};
}

// The captions and the header are empty, so a column is known by its position alone: adding or
// moving one shifts the meaning of those after it. ces_pag_act stands after the average salary
// here, not beside the other severance figures as in report.
TextListing<Line> sce01_text() {
    return {.columns =
                {
                    text("", &Line::empleado),
                    text("", &Line::apenmb),
                    amount("", &Line::ces_con_ant, "n-015"),
                    amount("", &Line::cst_cau_ttl, "n-015"),
                    amount("", &Line::ces_con_cau, "n-015"),
                    amount("", &Line::ces_con_pag, "n-015"),
                    amount("", &Line::ces_con_act, "n-015"),
                    amount("", &Line::ces_cau_act, "n-015"),
                    amount("", &Line::int_con_cau, "n-015"),
                    amount("", &Line::int_con_pag, "n-015"),
                    amount("", &Line::int_con_act, "n-015"),
                    amount("", &Line::dias_t_t, "n-015.2"),
                    amount("", &Line::dias_r, "n-015.2"),
                    amount("", &Line::sal_pro, "n-015"),
                    amount("", &Line::ces_pag_act, "n-015"),
                    date("", &Line::f_liq),
                    date("", &Line::f_ini),
                    date("", &Line::fch_l50),
                    date("", &Line::f_ult_pag),
                },
            .separator = ",",
            .header = "",
            .syt_headless = true};
}

// Each row has to stand on its own, so the payroll, the relation and its description are repeated
// as columns. Two different years appear in the captions: that of the last annual consolidation
// for the previous balance, and that of the run for the current figures.
TextListing<Line> sce05_text(const PolicyRun& run, const Pce& pce) {
    const std::string year = "Año " + run.f_cierre.ano();
    const auto relation = [](const Line& line) { return *line.relation; };
    // Builds a column function for the member it is given. With months of 30 days, a monthly basic
    // salary of 900,000 shows as 30,000 a day.
    const auto a_30th_of = [](double Line::*member) {
        // The member pointer is captured by value because the parameter is gone by the time the
        // rows are written.
        return [member](const Line& line) { return line.*member / legal::commercial_month.only(); };
    };
    // line_of fills f_liq with the run's date, so the year and month columns hold the same values
    // on every line.
    const auto ano = [](const Line& line) { return line.f_liq.year(); };
    const auto mes = [](const Line& line) { return line.f_liq.month(); };
    const auto no_date = [](const Line&) { return Date{}; };  // Leavers are never listed.
    return {.columns = {
                text("Nomina", payroll_code),
                text("Empleado", &Line::empleado),
                text("Apellidos y Nombre", &Line::apenmb),
                text("Relacion LABORAL", &Line::rel_laboral),
                text("Descripcion Relacion LABORAL", relation),
                amount("Consolidados Año: " + pce.f_ult_cons.ano(), &Line::ces_con_ant, "n-015"),
                amount("Totales Causadas", &Line::cst_cau_ttl, "n-015"),
                amount("Cesantias Causadas", &Line::ces_con_cau, "n-015"),
                amount("Cesantias Pagadas", &Line::ces_con_pag, "n-015"),
                amount(year + " Cesantias Consolidadas", &Line::ces_con_act, "n-015"),
                amount(year + " Cesantias Causadas", &Line::ces_cau_act, "n-015"),
                amount(year + " Cesantias Pagadas", &Line::ces_pag_act, "n-015"),
                amount("Intereses Causados", &Line::int_con_cau, "n-015"),
                amount("Intereses Pagados", &Line::int_con_pag, "n-015"),
                amount("Intereses Consolidados " + year, &Line::int_con_act, "n-015"),
                amount("Tiempo de Servicio", &Line::dias_t_t, "n-015.2"),
                amount("Dias a Restar", &Line::dias_r, "n-015.2"),
                amount("Salario Promedio", &Line::sal_pro, "n-015"),
                amount("Salario Promedio Dia", a_30th_of(&Line::sal_pro), "n-015.2"),
                amount("Salario Basico Mes", &Line::slr_bsc_mes, "n-015"),
                amount("Salario Basico Dia", a_30th_of(&Line::slr_bsc_mes), "n-015.2"),
                date("Fecha Liquidacion", &Line::f_liq),
                date("Fecha Ingreso", &Line::f_ini),
                date("Fecha Ley 50", &Line::fch_l50),
                date("Fecha Ultimo Pago", &Line::f_ult_pag),
                amount("Ano de consolidacion", ano, "n04"),
                amount("Mes de consolidacion", mes, "n02"),
                date("Fecha Retiro", no_date),
            }};
}

}  // namespace vorta::severance::older
