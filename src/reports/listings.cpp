/*
 * Defines the six consolidation listings as data. Each function fills a Report with its process
 * name, its flags and its layouts: the page, the text line, the closing line and the exported
 * columns. The layouts are lists of fields, each pairing a caption with a way to read a value from
 * a Line. The helpers at the top derive the values that no member holds, and several listings
 * share them, so a change to one reaches every layout that names it. A listing that shows
 * saldo_inicial or pagos also declares that need in its flags.
 */
#include "reports/listings.h"

#include <algorithm>

namespace vorta::reports {
namespace {

using listing::amount;
using listing::date;
using listing::text;

// The three group getters follow the pointer unchecked, so a line must have its group before a
// layout that uses them reads it.
std::string camrpmto(const Line& line) { return line.group->camrpmto; }
std::string rpmto(const Line& line) { return line.group->rpmto; }
std::string descpmto(const Line& line) { return line.group->descpmto; }

/// What the average salary has above the basic one.
double otros(const Line& line) { return line.sal_pro - line.sal_bas; }
// With a basic salary of 1000 and an average of 900 this gives 0, while otros gives -100. rptecsa
// uses otros and so shows the negative difference; rptecs and full_text_line use this one.
double otros_or_zero(const Line& line) { return std::max(0.0, otros(line)); }

/// The transport allowance has a column, but the balances do not keep it.
double stt(const Line&) { return 0; }
// rptecsa exports STT as a text, so its cells there are empty instead of the 0 that stt gives.
std::string blank(const Line&) { return {}; }

/// Adds the previous balance to the current one. Users compare it with earlier listings, so it must stay.
double salact(const Line& line) { return line.estado == "R" ? 0 : line.vlrsldant + line.vlrsldact - line.vlrpagacu; }

/// The year's provision, by the payments of all the year's rows or by those of the listed one.
double provision_by_months(const Line& line) { return line.vlrsldact + line.pagos - line.saldo_inicial; }
// With a current balance of 500, an initial one of 300, 40 paid by the listed row and 120 by the
// year's rows so far, this gives 240 and provision_by_months gives 320. rptecsesp uses this one
// and rptecsa the other.
double provision_by_row(const Line& line) { return line.vlrsldact + line.vlrpagacu - line.saldo_inicial; }

// The fields of a text listing, which have no captions.
listing::Field<Line> code(auto getter) { return text("", getter); }
listing::Field<Line> day(auto getter) { return date("", getter); }
// Only closing lines use this picture, which has no decimals. A closing line that must keep them
// takes `cents` for that field.
listing::Field<Line> units(auto getter) { return amount("", getter, "n015"); }
listing::Field<Line> cents(auto getter) { return amount("", getter, "n015.2"); }
// Used by full_text_line alone, from the average salary onwards.
listing::Field<Line> wide_cents(auto getter) { return amount("", getter, "n-016.2"); }

// Names the 17 fields of full_text_line in their order. Nothing ties the two together, so a field
// added, moved or removed in one needs the same change in the other.
constexpr auto full_title_line =
    " CONCEPTO , DESCRIPCION , EMPLEADO , APELLIDOS Y NOMBRES , FECHA DE ANTIGUEDAD , Fecha del salario ,"
    " SALARIO BASICO , OTROS PAGOS , SUBSIDIO TRASNPORTE , SALARIO PROMEDIO , DIAS , SALDO ANTERIOR ,"
    " CONSOLIDADO TOTAL , PAGOS DE AÑO , PAGOS DEL MES , APROPIACION , SALDO ACTUAL ,";

// Shared by rptecs and rptecsgen, so a change here alters both. The getters are of three kinds:
// data members, the member function nombemp and free functions such as stt; the `auto` parameters
// of the helpers accept them all.
Columns full_text_line() {
    return {code(&Line::concepto),        code(&Line::descripcion),     code(&Line::empleado),
            code(&Line::nombemp),         day(&Line::f_antiguedad),     day(&Line::f_ult_salar),
            cents(&Line::sal_bas),        cents(otros_or_zero),         cents(stt),
            wide_cents(&Line::sal_pro),   wide_cents(&Line::prdsldact), wide_cents(&Line::vlrsldant),
            wide_cents(&Line::vlrcontt),  wide_cents(&Line::vlrpagacu), wide_cents(&Line::vlrpagact),
            wide_cents(&Line::vlrapract), wide_cents(&Line::vlrsldact)};
}

// Shared by rptecs1, rptecsa and rptecsesp, none of which sets a title_line. It holds only members
// of the balance, the employee's name and the concept's description; the initial balance and the
// provisions that those listings show on the page are not in it.
Columns short_text_line() {
    return {code(&Line::concepto),   code(&Line::descripcion), code(&Line::empleado),
            code(&Line::nombemp),    cents(&Line::vlrsldant),  cents(&Line::prdsldant),
            cents(&Line::prdsldact), cents(&Line::vlrsldact),  cents(&Line::sal_pro)};
}

}  // namespace

// The listing for Choice::normal. It takes everything from the row itself and its group, so it
// sets no flag and keeps the defaults of Report.
Report rptecs() {
    Report report{.proceso = "pelk:RptECS"};
    // Only the six money columns from the previous balance onwards are summed; salaries and days
    // are not. The two payment columns name the same heading through `under`.
    report.page = {
        text("Empleado", &Line::empleado),
        text("Apellido              Nombre", &Line::nombemp),
        date("Antiguedad", &Line::f_antiguedad),
        date("Aumento", &Line::f_ult_salar),
        amount("Sueldo", &Line::sal_bas, "n10"),
        amount("Otros", otros_or_zero, "n-10"),
        amount("STT", stt, "n8"),
        amount("Salario\nPromedio", &Line::sal_pro, "n10"),
        amount("Dias", &Line::prdsldact, "n-12.2"),
        amount("Saldo\nAnterior", &Line::vlrsldant, "n-12").summed(),
        amount("Consolidado\nTotal", &Line::vlrcontt, "n-12").summed(),
        amount("del Ano", &Line::vlrpagacu, "n-12").summed().under("Pagos"),
        amount("Del Mes", &Line::vlrpagact, "n-12").summed().under("Pagos"),
        amount("Apropiacion", &Line::vlrapract, "n-12").summed(),
        amount("Saldo\nActual", &Line::vlrsldact, "n-12").summed(),
    };
    report.title_line = full_title_line;
    report.text_line = full_text_line();
    // The same 15 fields as the page, but with the date of the last salary first. They have no
    // captions, so a reader can tell them apart only by their position.
    report.closing_line = {day(&Line::f_ult_salar),
                           code(&Line::empleado),
                           code(&Line::nombemp),
                           day(&Line::f_antiguedad),
                           units(&Line::sal_bas),
                           units(otros_or_zero),
                           units(stt),
                           units(&Line::sal_pro),
                           cents(&Line::prdsldact),
                           units(&Line::vlrsldant),
                           units(&Line::vlrcontt),
                           units(&Line::vlrpagacu),
                           units(&Line::vlrpagact),
                           units(&Line::vlrapract),
                           units(&Line::vlrsldact)};
    // The first five columns repeat the group and the concept in every row, so that a row still
    // tells where it belongs once the table is sorted or filtered.
    report.exported = {
        text("CAMRPMTO", camrpmto),
        text("RPMTO", rpmto),
        text("DESCPMTO", descpmto),
        text("CONCEPTO", &Line::concepto),
        text("DESCRIPCION", &Line::descripcion),
        text("EMPLEADO", &Line::empleado),
        text("nombemp", &Line::nombemp),
        date("F_ANTIGUEDAD", &Line::f_antiguedad),
        date("F_ULT_SALAR", &Line::f_ult_salar),
        amount("SALARIO BASICO", &Line::sal_bas, "n10.2"),
        amount("otros", otros_or_zero, "n12"),
        amount("STT", stt, "n8"),
        amount("SALARIO PROMEDIO", &Line::sal_pro, "n10.2"),
        amount("SALDO ACTUAL POR PERIODO", &Line::prdsldact, "n10.2"),
        amount("SALDO ANTERIOR POR VALOR", &Line::vlrsldant, "n10.2"),
        amount("CONSOLIDACION TOTAL POR VALOR", &Line::vlrcontt, "n10.2"),
        amount("PAGO ACUMULADO POR VALOR", &Line::vlrpagacu, "n10.2"),
        amount("PAGO ACTUAL POR VALOR", &Line::vlrpagact, "n10.2"),
        amount("APROPIACION ACTUAL POR VALOR", &Line::vlrapract, "n10.2"),
        amount("SALDO ACTUAL POR VALOR", &Line::vlrsldact, "n10.2"),
        amount("CONSOLIDACION TOTAL POR VALOR", &Line::vlrcontt, "n10.2"),
        amount("SALDO ANTERIOR POR VALOR", &Line::vlrsldant, "n10.2"),
    };
    return report;
}

Report rptecs1() {
    // The initial balance is that of December of the year before, which the listed row does not
    // hold; hence the flag. This is the only listing that sets export_has_page_titles.
    Report report{.proceso = "pelk:RptECS1", .needs_saldo_inicial = true, .export_has_page_titles = true};
    // "Saldo Actual" and "Saldo Final" are different figures. With a previous balance of 100, a
    // current one of 250 and 50 paid in the year, salact gives 300 while the final balance is 250.
    // For an employee whose estado is "R" the first is 0 and the second still shows.
    report.page = {
        text("Empleado", &Line::empleado),
        text("Apellido              Nombre", &Line::nombemp),
        date("Antiguedad", &Line::f_antiguedad),
        amount("Sueldo", &Line::sal_bas, "n10"),
        amount("Salario\nPromedio", &Line::sal_pro, "n10"),
        amount("Dias", &Line::prdsldact, "n-11"),
        amount("Saldo\nAnterior", &Line::vlrsldant, "n-14").summed(),
        amount("Pagos\ndel Ano", &Line::vlrpagacu, "n-14").summed(),
        amount("Pagos\nDel Mes", &Line::vlrpagact, "n-14").summed(),
        amount("Saldo\nActual", salact, "n-14").summed(),
        amount("Saldo\nInicial", &Line::saldo_inicial, "n14").summed(),
        amount("Saldo\nFinal", &Line::vlrsldact, "n14").summed(),
    };
    report.text_line = short_text_line();
    // The page's 12 fields in the page's order. Days go without decimals here, though the export
    // gives them two.
    report.closing_line = {code(&Line::empleado),   code(&Line::nombemp),        day(&Line::f_antiguedad),
                           units(&Line::sal_bas),   units(&Line::sal_pro),       units(&Line::prdsldact),
                           units(&Line::vlrsldant), units(&Line::vlrpagacu),     units(&Line::vlrpagact),
                           units(salact),           units(&Line::saldo_inicial), units(&Line::vlrsldact)};
    // The page's columns plus the date of the last salary. Neither the group nor the concept is
    // among them.
    report.exported = {
        text("EMPLEADO", &Line::empleado),
        text("NOMBRE", &Line::nombemp),
        date("F_ANTIGUEDAD", &Line::f_antiguedad),
        date("F_ULTIMO SALARIO", &Line::f_ult_salar),
        amount("SALARIO BASICO", &Line::sal_bas, "n10.2"),
        amount("SALARIO PROMEDIO", &Line::sal_pro, "n10.2"),
        amount("DIAS", &Line::prdsldact, "n10.2"),
        amount("SALDO ANTERIOR", &Line::vlrsldant, "n10.2"),
        amount("PAGOS DEL AÑO", &Line::vlrpagacu, "n10.2"),
        amount("PAGOS DEL MES", &Line::vlrpagact, "n10.2"),
        amount("SALDO ACTUAL", salact, "n14"),
        amount("SALDO INICIAL", &Line::saldo_inicial, "n10.2"),
        amount("SALDO FINAL", &Line::vlrsldact, "n10.2"),
    };
    return report;
}

Report rptecsa() {
    // provision_by_months needs both the December balance and the payments added up over the year,
    // hence the two flags. Designated initializers must follow the order in which Report declares
    // its members, so a new one cannot go just anywhere.
    Report report{
        .proceso = "pelk:RptECSA", .needs_saldo_inicial = true, .needs_pagos = true, .gap_after_group = false};
    // The last four columns tie up in each row: initial balance plus provision less payments gives
    // the final balance, as in 300 + 320 - 120 = 500. The provision is what closes that sum, so it
    // can be negative: 200 at the end, 300 at the start and 50 paid give -50.
    report.page = {
        text("Empleado", &Line::empleado),
        text("Apellido              Nombre", &Line::nombemp),
        date("Antiguedad", &Line::f_antiguedad),
        date("Aumento", &Line::f_ult_salar),
        amount("Sueldo", &Line::sal_bas, "n10"),
        amount("Otros", otros, "n-10"),
        amount("STT", stt, "n8"),
        amount("Salario\nPromedio", &Line::sal_pro, "n10"),
        amount("Dias", &Line::prdsldact, "n-12.2"),
        amount("Saldo\nInicial", &Line::saldo_inicial, "n-14.2").summed(),
        amount("Provision", provision_by_months, "n-14.2").summed(),
        amount("Pagos", &Line::pagos, "n-14.2").summed(),
        amount("Saldo\nFinal", &Line::vlrsldact, "n-14.2").summed(),
    };
    report.text_line = short_text_line();
    // The page's 13 fields, with the date of the last salary moved to the end, whereas rptecs and
    // rptecs2 put it first.
    report.closing_line = {code(&Line::empleado),
                           code(&Line::nombemp),
                           day(&Line::f_antiguedad),
                           units(&Line::sal_bas),
                           units(otros),
                           units(stt),
                           units(&Line::sal_pro),
                           cents(&Line::prdsldact),
                           cents(&Line::saldo_inicial),
                           cents(provision_by_months),
                           cents(&Line::pagos),
                           cents(&Line::vlrsldact),
                           day(&Line::f_ult_salar)};
    // The same 13 columns in the same order as on the page.
    report.exported = {
        text("EMPLEADO", &Line::empleado),
        text("NOMBRE COMPLETO", &Line::nombemp),
        date("FECHA DE ANTIGUEDAD", &Line::f_antiguedad),
        date("FECHA DE AUMENTO", &Line::f_ult_salar),
        amount("SUELDO", &Line::sal_bas, "n10.2"),
        amount("OTROS", otros, "n12"),
        text("STT", blank),
        amount("SALARIO PROMEDIO", &Line::sal_pro, "n10.2"),
        amount("DIAS", &Line::prdsldact, "n10.2"),
        amount("SALDO INICIAL", &Line::saldo_inicial, "n10.2"),
        amount("PROVISION", provision_by_months, "n10.2"),
        amount("PAGOS", &Line::pagos, "n10.2"),
        amount("SALDO FINAL", &Line::vlrsldact, "n10.2"),
    };
    return report;
}

Report rptecsesp() {
    // The only listing that sets by_surname. It needs the December balance for a column of its own
    // and for provision_by_row.
    Report report{.proceso = "pelk:RptECSEsp", .by_surname = true, .needs_saldo_inicial = true};
    // "Saldo Anterior" is saldo_inicial here, while rptecs and rptecs1 show vlrsldant under that
    // caption. The text line of this listing still carries vlrsldant, so the two outputs can
    // differ.
    report.page = {
        text("Empleado", &Line::empleado),
        text("Apellido              Nombre", &Line::nombemp),
        date("Antiguedad", &Line::f_antiguedad),
        date("Aumento", &Line::f_ult_salar),
        amount("Sueldo", &Line::sal_bas, "n10"),
        amount("Salario\nPromedio", &Line::sal_pro, "n10"),
        amount("Dias", &Line::prdsldact, "n-12.2"),
        amount("Saldo\nAnterior", &Line::saldo_inicial, "n-14").summed(),
        amount("Pagos\ndel Ano", &Line::vlrpagacu, "n-14").summed(),
        amount("Saldo\nActual", &Line::vlrsldact, "n-14").summed(),
        amount("Provisión", provision_by_row, "n-14").summed(),
    };
    report.text_line = short_text_line();
    // An order unlike that of the page: four amounts come before the employee, who is in fifth and
    // sixth place. The date of the last salary, which the page shows, is left out.
    report.closing_line = {units(&Line::sal_bas),       cents(&Line::prdsldact), units(&Line::vlrsldact),
                           units(&Line::vlrpagacu),     code(&Line::empleado),   code(&Line::nombemp),
                           units(&Line::saldo_inicial), units(provision_by_row), day(&Line::f_antiguedad),
                           units(&Line::sal_pro)};
    // `exported` is left as Report makes it; the other five listings fill it.
    return report;
}

// Takes the place of rptecs1 when "Vort4:RptECS2" is "S". Its initial balance is vlrsldant and its
// provision vlrapract, both in the row itself, so it needs no December balance and sets no flag
// for one.
Report rptecs2() {
    Report report{.proceso = "pelk:RptECS2", .gap_after_group = false};
    report.page = {
        text("Empleado", &Line::empleado),
        text("Apellido              Nombre", &Line::nombemp),
        date("Antiguedad", &Line::f_antiguedad),
        date("Aumento", &Line::f_ult_salar),
        amount("Sueldo", &Line::sal_bas, "n10"),
        amount("Salario\nPromedio", &Line::sal_pro, "n10"),
        amount("Dias", &Line::prdsldact, "n-12.2"),
        amount("Saldo\nInicial", &Line::vlrsldant, "n-13").summed(),
        amount("Provision", &Line::vlrapract, "n-13").summed(),
        amount("Pagos", &Line::vlrpagacu, "n-13").summed(),
        amount("Saldo\nFinal", &Line::vlrsldact, "n-13").summed(),
    };
    // Nine fields, as many as in short_text_line, but the average salary comes before the
    // balances, and the provision and the payments stand where that one has the two periods.
    report.text_line = {code(&Line::concepto),   code(&Line::descripcion), code(&Line::empleado),
                        code(&Line::nombemp),    cents(&Line::sal_pro),    cents(&Line::vlrsldant),
                        cents(&Line::vlrapract), cents(&Line::vlrpagacu),  cents(&Line::vlrsldact)};
    // The page's 11 fields, with the date of the last salary first.
    report.closing_line = {day(&Line::f_ult_salar),  code(&Line::empleado),   code(&Line::nombemp),
                           day(&Line::f_antiguedad), units(&Line::sal_bas),   units(&Line::sal_pro),
                           cents(&Line::prdsldact),  units(&Line::vlrsldant), units(&Line::vlrapract),
                           units(&Line::vlrpagacu),  units(&Line::vlrsldact)};
    // The four balances keep the page's picture, without decimals, while salaries and days get
    // two. The picture governs only how an amount is shown: a spreadsheet cell still holds the
    // whole number.
    report.exported = {
        text("EMPLEADO", &Line::empleado),
        text("NOMBRE COMPLETO", &Line::nombemp),
        date("FECHA DE ANTIGUEDAD", &Line::f_antiguedad),
        date("FECHA DE AUMENTO", &Line::f_ult_salar),
        amount("SUELDO", &Line::sal_bas, "n10.2"),
        amount("SALARIO PROMEDIO", &Line::sal_pro, "n10.2"),
        amount("DIAS", &Line::prdsldact, "n10.2"),
        amount("SALDO INICIAL", &Line::vlrsldant, "n-13"),
        amount("APROPIACION", &Line::vlrapract, "n-13"),
        amount("PAGOS", &Line::vlrpagacu, "n-13"),
        amount("SALDO FINAL", &Line::vlrsldact, "n-13"),
    };
    return report;
}

Report rptecsgen() {
    // The only listing that brings its own geometry and that sets honours_no_imprimir.
    Report report{.proceso = "pelk:RptECSGen",
                  .geometry = "#REPORT,AT(250,1594,10396,6156),PAPER(PAPER:LETTER)#DETAIL,AT(,,,219)",
                  .honours_no_imprimir = true};
    // Nivel, Ccosto, the end of the contract and diar_r appear in this listing alone. The days to
    // subtract stand beside prdsldact and are not taken from it here. "Consolidado" is vlrsldact,
    // the figure that rptecs calls "Saldo Actual", and not vlrcontt.
    report.page = {
        text("Empleado", &Line::empleado),
        text("Apellido              Nombre", &Line::nombemp),
        text("Nivel", &Line::nivel),
        text("Ccosto", &Line::ccosto),
        date("F. Antiguedad", &Line::f_antiguedad),
        date("Fin Contrato", &Line::f_vcmt_contr),
        amount("Dias", &Line::prdsldact, "n-8"),
        amount("Dias a\nRestar", &Line::diar_r, "n-8"),
        amount("Sueldo", &Line::sal_bas, "n10"),
        amount("Base", &Line::sal_pro, "n10"),
        amount("Saldo\nAnterior", &Line::vlrsldant, "n-12").summed(),
        amount("del Ano", &Line::vlrpagacu, "n-12").summed().under("Pagos"),
        amount("Actual", &Line::vlrpagact, "n-12").summed().under("Pagos"),
        amount("Provision", &Line::vlrapract, "n-12").summed(),
        amount("Consolidado", &Line::vlrsldact, "n-12").summed(),
    };
    report.title_line = full_title_line;
    // The text line is that of rptecs, so the columns peculiar to this listing are found only on
    // the page and in the export.
    report.text_line = full_text_line();
    // Five columns for the group and the concept, then the page's 15 in the same order, with two
    // decimals for every amount.
    report.exported = {
        text("CAMPO ROMPIMIENTO", camrpmto),
        text("ROMPIMIENTO", rpmto),
        text("DESCRIPCION ROMPIMIENTO", descpmto),
        text("CONCEPTO", &Line::concepto),
        text("DESCRIPCION", &Line::descripcion),
        text("EMPLEADO", &Line::empleado),
        text("NOMBRE Y APELLIDO", &Line::nombemp),
        text("NIVEL", &Line::nivel),
        text("CCOSTO", &Line::ccosto),
        date("F. ANTIGUEDAD", &Line::f_antiguedad),
        date("F. FIN CONTRATO", &Line::f_vcmt_contr),
        amount("DIAS", &Line::prdsldact, "n10.2"),
        amount("DIAR_RESTAR", &Line::diar_r, "n10.2"),
        amount("SUELDO", &Line::sal_bas, "n10.2"),
        amount("BASE", &Line::sal_pro, "n10.2"),
        amount("SALDO ANTERIOR", &Line::vlrsldant, "n10.2"),
        amount("PAGOS DEL AÑO", &Line::vlrpagacu, "n10.2"),
        amount("PAGO ACTUAL", &Line::vlrpagact, "n10.2"),
        amount("PROVISION", &Line::vlrapract, "n10.2"),
        amount("CONSOLIDADO", &Line::vlrsldact, "n10.2"),
    };
    // closing_line is left as Report makes it; the other five listings fill it.
    return report;
}

}  // namespace vorta::reports
