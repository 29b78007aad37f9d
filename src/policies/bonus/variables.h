/*
 * Holds the concept variables of the bonus policies as one table of constants and offers
 * compile-time look-ups into it. A policy writes a variable's name, `pmc` finds its declaration in
 * this table or the shared one, and `named` and `name_of` reduce that declaration to its text for
 * trace rows. The specialisation after the table ties it to `VariableTable::bonus`, and it has to
 * stand between the table and `pmc`. `append_value` then sets how a name looks in a row.
 */
#pragma once

// The concept variables that the service-bonus policies and the deferral read. Widths, comparisons and defaults are
// those that stored concepts were set up against; where a rule reads a variable otherwise, it says so where it reads.

#include "policies/common/variables.h"

namespace vorta::bonus {

// Names are kept exactly as concepts hold them, so capitals, underscores and blanks matter:
// "Pmc:F_FIN_ACU", "Pmc:FFinAcu" and the one with a leading blank are three separate entries.
// Tidying a name would cut the tie to stored values. Designated initialisers must follow the order
// in which `ConceptVariable` declares its members, so a new entry keeps the order seen here: name,
// width, kind, compared, meaning, with `otherwise` before the meaning and `family` after it. A
// member left out takes its default. The array's size is deduced, so adding an entry needs no
// other change here.
inline constexpr ConceptVariable variables[] = {
    // Who is consolidated.
    {.name = "Pmc:Npag", .meaning = "\"S\": the concept is not liquidated for anybody."},
    {.name = "Pmc:Origen", .meaning = "\"N\": as \"Pmc:Npag\", but ahead of the leaver rules; SPRGN only."},
    {.name = "Pmc:RevAprAnt",
     .compared = Compared::as_stored,
     .meaning = "\"S\": a concept that is not liquidated releases last month's balance."},
    {.name = "Pmc:EmpSenaLey50", .meaning = "\"S\": a Ley 50 date after the hire date takes its place."},
    {.name = "Pmc:NoPag31Ing",
     .compared = Compared::as_stored,
     .meaning = "\"S\": a hire on a 31st counts from the next day."},
    {.name = "Pmc:EMVVariable",
     .width = 100,
     .compared = Compared::as_stored,
     .meaning = "The employee variable that holds the employee's union sections."},
    {.name = "Pmc:EMVSeccion",
     .width = 100,
     .compared = Compared::as_stored,
     .meaning = "The sections that the concept knows, separated by commas."},
    {.name = "Pmc:EMVSeccion2",
     .width = 100,
     .compared = Compared::as_stored,
     .meaning = "More sections, added to those of \"Pmc:EMVSeccion\"; SPRGN only."},
    {.name = "Pmc:Asociacion",
     .width = 4,
     .compared = Compared::as_stored,
     .meaning = "With \"Pmc:CptAse\", only the members of this association earn the bonus."},
    {.name = "Pmc:CptAse",
     .width = 4,
     .compared = Compared::as_stored,
     .meaning = "The concept of the membership in that association, whose percentage scales a fixed bonus."},

    // Leavers and pensioners.
    {.name = "Pmc:Retirados", .width = 2, .meaning = "The leaver letters; they also decide what a payment does."},
    {.name = "Pmc:Jubilados",
     .width = 1,
     .compared = Compared::as_stored,
     .meaning = "\"S\": a pensioner is consolidated in the month of the pension."},
    {.name = "Pmc:ManejaSust",
     .compared = Compared::as_stored,
     .meaning = "\"S\": leaving within the month is an employer substitution, active up to that day."},
    {.name = "Pmc:CtrolRet", .meaning = "\"S\": a leaving that lies ahead of the consolidation date is ignored."},
    {.name = "Pmc:Respetadias",
     .width = 5,
     .compared = Compared::as_stored,
     .meaning = "The days that a row keeps once paid: \"C\" those worked, \"S\" those accrued, any other none."},
    {.name = "Pmc:NewProcess", .meaning = "\"S\": a leaver is consolidated if, and only if, paid in the month."},
    {.name = "Pmc:ConsolidadoMes", .meaning = "\"M\": leavers follow the month that pays them, not that of leaving."},
    {.name = "Pmc:FctrolRet",
     .kind = Kind::date,
     .meaning = "Who left before this day is left out; blank, who left before the month."},
    {.name = "Pmc:Agrup_Cpt_Pag",
     .width = 20,
     .compared = Compared::as_stored,
     .meaning = "The payments that show a leaver settled in the month; in SDIFE, the payments that are deferred."},
    {.name = "Pmc:Agrup_Cpt_PLiq",
     .width = 5,
     .compared = Compared::as_stored,
     .meaning = "When set, the payments that show a leaver settled, instead of \"Pmc:Agrup_Cpt_Pag\"."},
    {.name = "Pmc:CptSinPago", .meaning = "\"S\": an earlier leaver is consolidated at 0 even if not paid."},
    {.name = "Pmc:RevPagoRet",
     .width = 5,
     .compared = Compared::as_stored,
     .meaning = "A leaver not yet paid keeps the balance: \"S\" as a leaver, \"C\" as an active employee."},
    {.name = "Pmc:NctrolAnt", .meaning = "\"E\": someone hired again after the date counts if settled in the month."},
    {.name = "Pmc:ValidaRet", .meaning = "\"S\": a leaver's consolidated value is 0."},
    {.name = "Pmc:MostrarDiasRet", .meaning = "\"S\": a leaver's row keeps its days."},

    // The calendar.
    {.name = "Pmc:TipCldProm",
     .width = 1,
     .compared = Compared::as_stored,
     .meaning = "Calendar of the average, as \"Pmc:TipCld\"; blank, the same. Its counts take only a capital \"C\"."},
    {.name = "Pmc:F_FIN_ACU", .kind = Kind::date, .meaning = "The last day of the pay that is averaged."},
    {.name = "Pmc:FFinAcu", .kind = Kind::date, .meaning = "The same in SPRGN; when set, it wins."},
    {.name = " Pmc:FFinAcu",
     .kind = Kind::date,
     .meaning = "The same in SPRES, whose concepts hold it under this name, with its leading blank."},
    {.name = "Pmc:RevdiasCPR",
     .width = 5,
     .compared = Compared::as_stored,
     .meaning = "\"A\" consolidate at the end of the payroll's month, \"P\" average up to it, \"N\" never look at "
                "pay periods. Some rules take \"a\" and \"p\" too."},
    {.name = "Pmc:MnjFechasInf",
     .width = 15,
     .meaning =
         "\"SEMESTRE\" or \"ANUAL\": a date variable that holds 99 is the start of the run's half-year or year."},

    // The days.
    {.name = "Pmc:Dias_Pag",
     .kind = Kind::number,
     .meaning = "The days of pay that a whole half-year earns: in hundredths in SPRGN, in days in SPRES."},
    {.name = "Pmc:DivDias", .kind = Kind::count, .otherwise = "1", .meaning = "Divides \"Pmc:Dias_Pag\"; SPRGN only."},
    {.name = "Pmc:Dias_semestre",
     .kind = Kind::number,
     .meaning = "The days of a whole half-year, cut to whole days; below 1, 180."},
    {.name = "Pmc:F_UlPag",
     .kind = Kind::moving_date,
     .meaning = "The last bonus was paid up to this day; blank, the bonus counts from the start of the average."},
    {.name = "Pmc:F_IniAcu", .kind = Kind::moving_date, .meaning = "The first day of the pay that is averaged."},
    {.name = "Pmc:CtrolFAcu",
     .compared = Compared::as_stored,
     .meaning = "\"N\": a window shorter than \"Pmc:DiaSlrPrm\" does not shorten the average."},
    {.name = "Pmc:MnjFebrero", .meaning = "\"N\": a commercial February is not completed to 30 days."},
    {.name = "Pmc:RespetaAntg", .meaning = "\"C\": the half-year counts whole, whenever the employee was hired."},
    {.name = "Pmc:Dias_Minimos", .kind = Kind::number, .meaning = "Fewer days earn no bonus."},
    {.name = "Pmc:TpCtlDiasMinimos",
     .width = 5,
     .meaning = "\"P\": the minimum is on the bonus days; any other, on the days of service."},
    {.name = "Prs:CalculaDias", .meaning = "\"S\": the bonus days are those that the average was divided by."},
    {.name = "Pmc:TipAu", .width = 4, .meaning = "When set, absences are counted."},
    {.name = "Pmc:Fi_Au", .kind = Kind::moving_date, .meaning = "The first day of the absences; blank, the bonus's."},
    {.name = "Pmc:Ff_Au", .kind = Kind::date, .meaning = "Their last day; blank, the consolidation date."},
    {.name = "Pmc:Agrup_Cpt_AU",
     .width = 4,
     .kind = Kind::grouping,
     .compared = Compared::as_stored,
     .meaning = "The types of absence."},
    {.name = "Pmc:APlicaAu", .width = 1, .meaning = "\"A\" or \"T\": absences also shorten the average's divisor."},
    {.name = "Pmc:ControlAus", .compared = Compared::as_stored, .meaning = "\"S\": any absence forfeits the bonus."},
    {.name = "Pmc:caldiasT", .width = 4, .meaning = "\"HT\": the bonus days are the hours worked, over a day's."},
    {.name = "Pmc:AgrupHrsTTL",
     .width = 4,
     .kind = Kind::grouping,
     .compared = Compared::as_stored,
     .meaning = "Those hours."},
    {.name = "Pmc:DivHrsTTL",
     .kind = Kind::number,
     .meaning = "Hundredths of the hours of a day, read under the qualifier \"AG\"; not above 0, the payroll type's."},

    // The salary base.
    {.name = "Pmc:SalFijo",
     .kind = Kind::number,
     .meaning = "A fixed bonus for a whole half-year. Followed by a division's code, the amount of kind \"FD\".",
     .family = "the employee's division"},
    {.name = "Pmc:TipoSalario",
     .width = 5,
     .meaning = "A fixed bonus: \"SMA\" days of the basic salary, \"SML\" minimum salaries, \"FD\" by division."},
    {.name = "Pmc:CLaseSalario",
     .width = 5,
     .meaning = "\"M\": a day is worth the whole base; \"D\": the base is 30 days."},
    {.name = "Pmc:MnjMoneda", .meaning = "\"F\": SPRGN converts an average held in another currency."},
    {.name = "Pmc:ILA",
     .kind = Kind::number,
     .meaning = "In thousandths, how many twelfths of the average are the base; SPRES only."},

    // Payments.
    {.name = "Pmc:AgrPagPrmAct",
     .width = 20,
     .compared = Compared::as_stored,
     .meaning = "The grouping of the bonus paid in the month."},
    {.name = "Pmc:F_iniPag",
     .kind = Kind::moving_date,
     .meaning = "The first day of those payments; blank, the month's."},
    {.name = "Pmc:BsqAnticipos", .meaning = "\"S\": advances paid before the month count too."},
    {.name = "Pmc:Agr_Pag_Prm",
     .width = 20,
     .compared = Compared::as_stored,
     .meaning = "The grouping of the bonus paid in the year."},
    {.name = "Pmc:Fch_Ini_Pag",
     .kind = Kind::moving_date,
     .meaning = "The first day of those payments; blank, the start of the half-year, or of the year in SPRES."},
    {.name = "Pmc:AgrCptRetiro",
     .width = 20,
     .kind = Kind::grouping,
     .compared = Compared::as_stored,
     .meaning = "The concepts of a final settlement that pay the bonus."},
    {.name = "Pmc:VerEMR", .meaning = "\"S\": settlements of earlier periods of employment count as payments."},
    {.name = "Pmc:MesPago",
     .width = 2,
     .compared = Compared::as_stored,
     .meaning = "The month in which the bonus is paid, in two digits."},
    {.name = "Pmc:BuscPagosAno",
     .compared = Compared::as_stored,
     .meaning = "\"S\": the year's payments count in the first month of a half-year too."},
    {.name = "Pmc:MnjMesPago",
     .compared = Compared::as_stored,
     .meaning = "\"S\": the month of payment is the run's in January and July, and none in the others."},
    {.name = "Pmc:liqNeg",
     .width = 5,
     .kind = Kind::grouping,
     .compared = Compared::as_stored,
     .meaning = "\"S\", read under the qualifier \"AG\": an overpayment leaves a negative balance."},

    // The row.
    {.name = "Pmc:TpApropiacion", .width = 4, .meaning = "The formula of the appropriation."},
    {.name = "Pmc:ApropiaPosit", .meaning = "\"S\": the appropriation is never negative."},
    {.name = "Pmc:AnoFiscal",
     .width = 20,
     .meaning = "The balance starts again each half-year (\"S\") or, in SPRGN, each year (\"A\")."},
    {.name = "Pmc:TpInfCnsl",
     .meaning = "\"P\": the accumulated payments are the balance that closed the last half-year."},
    {.name = "Pmc:PagosACU",
     .meaning = "\"S\": under letter \"P\", SPRGN keeps the accumulated payments and SPRES replaces them."},
    {.name = "Pmc:DiasProp", .meaning = "\"N\": SPRGN's row holds the days worked instead of the days of pay."},
    {.name = "Pmc:Redondeo", .meaning = "\"T\": SPRGN rounds balance and appropriation to hundreds."},

    // Interest and the listing.
    {.name = "Pmc:Paga_Int", .meaning = "\"S\": the balance earns interest, which is listed and never stored."},
    {.name = "Pmc:Porc_int", .kind = Kind::number, .meaning = "Its rate in per cent for \"Pmc:DiaInt\" days."},
    {.name = "Pmc:DiaInt", .kind = Kind::number, .meaning = "The days of that rate."},
    {.name = "Pmc:PorcFijo", .meaning = "\"S\": the yearly interest of the law on severance, whatever the days."},
    {.name = "Pmc:AgrPagInt",
     .width = 4,
     .compared = Compared::as_stored,
     .meaning = "The grouping of the interest paid in the month."},
    {.name = "Pmc:F_iniPagInt", .kind = Kind::date, .meaning = "The first day of those payments; blank, the month's."},
    {.name = "Pmc:Cons_BonCes",
     .meaning = "\"S\": the listing presents a severance bonus, and names its interest columns."},
};

}  // namespace vorta::bonus

// Written outside `vorta::bonus` because a specialisation must stand in a namespace that encloses
// its template, and `vorta::bonus` does not enclose `vorta::declared`; that is why the namespace
// closes above and opens again below. It must also come before the first use that would
// instantiate the general member, so `pmc` follows it. The span only views the table and copies
// nothing, which is sound because the table has static storage. Being `consteval`, it costs
// nothing at run time.
consteval std::span<const vorta::ConceptVariable> vorta::declared::Table<vorta::VariableTable::bonus>::variables() {
    return vorta::bonus::variables;
}

namespace vorta::bonus {

// Searches the bonus table and the shared one, so a policy need not know which of them declares a
// name. As it is `consteval`, the name must be a constant expression, in practice a literal: a
// string put together at run time does not compile here. The search therefore happens once for
// each use in the source and not for each employee. For example, `pmc("Pmc:MesPago")` leads to the
// entry with width 2 and the comparison `as_stored`.
consteval Declared pmc(std::string_view name) {
    return declared::find<VariableTable::bonus, VariableTable::shared>(name);
}

/// A variable's name as a trace row shows it before its value: between blanks.
struct Named {
    // Views the text in the declaration and owns nothing. That text is a string literal, which
    // lives as long as the program, so a `Named` may be copied and kept freely. Wrapping the view
    // in a type of its own lets overloading tell a variable's name from ordinary text, which would
    // otherwise go into the row without the blanks.
    std::string_view name;
};
// Takes the text from the declaration that was found, not from the argument, so a trace row shows
// the name as the table spells it. Use this where the value follows as the next item of the row.
// Where a label supplies its own blanks or the name stands inside it, `name_of` gives the bare
// text instead.
consteval Named named(std::string_view name) { return {pmc(name).declaration().name}; }
/// The name alone, for a row that shows it inside a label.
consteval std::string_view name_of(std::string_view name) { return pmc(name).declaration().name; }
// Supplies both blanks, so callers end the label before it and start the value after it without
// any: the label " Para activos sin pago", then `named("Pmc:MesPago")`, then "06" read " Para
// activos sin pago Pmc:MesPago 06". A name that has a leading blank of its own shows two. It only
// adds to the end of `row`, so the items appear in the order in which they are appended. Standing
// in the namespace of `Named`, it can be found through its argument from code in other namespaces.
inline void append_value(std::string& row, const Named& named) { row.append(" ").append(named.name).append(" "); }

}  // namespace vorta::bonus
