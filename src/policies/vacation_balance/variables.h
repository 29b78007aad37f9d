/*
 * Ties a constant table of names to a lookup that runs wholly while compiling. The array describes
 * each variable, a member of the shared lookup template hands the array out as a span, and `pmc`
 * searches it together with the shared table. No variable's value is read here: the caller gets a
 * `Declared`, which describes the variable. The pieces must stay in this order, because evaluating
 * the lookup needs the body of `variables()`, and that needs the array. Nothing can change at run
 * time, so including the header in many source files adds no shared state.
 */
#pragma once

// The concept variables that the vacation-balance policies read, and the vacation-premium policies built on them,
// spelt as operators see them in `CVR`. Every read goes through this table or the shared one, so that a misspelt
// name does not compile. Where a policy reads a variable otherwise than declared, the reading says so at its call
// site.

#include "policies/common/variables.h"

namespace vorta::vacation_balance {

// Designated initializers must follow the order in which `ConceptVariable` declares its members,
// so a new entry keeps `name`, then `width`, with `otherwise` after `kind` and `meaning` last; a
// member left out takes its default. Copy names exactly, as some differ by little: "Pmc:FiniAcu",
// "Pmc:FiniAcuP", "Pmc:FIniAcuPag" and "Pmc:FIniAcuPagM" are four variables, and "FfinAcu" is not
// "Pmc:FFinAcu". Numbers in hundredths carry two implied decimals: 1500 in "Pmc:Dias_Vac" is 15
// days, and the 100 given for "Pmc:FactPago" is a factor of 1, which leaves the pending days
// unchanged.
inline constexpr ConceptVariable variables[] = {
    // Who is consolidated, and from which dates.
    {.name = "Pmc:Npag", .compared = Compared::as_stored, .meaning = "\"S\": nobody is consolidated."},
    {.name = "Pmc:EmpSenaLey50", .meaning = "\"S\": service counts from the Ley 50 date when it is later."},
    {.name = "Pmc:NoPag31Ing",
     .compared = Compared::as_stored,
     .meaning = "\"S\": a hire date on a 31st is the next day."},
    {.name = "Pmc:EMVVariable",
     .width = 100,
     .meaning = "The variable of the union relation that chooses the employees' section."},
    {.name = "Pmc:EMVSeccion", .width = 100, .meaning = "The sections consolidated, separated by commas."},
    {.name = "Pmc:EMVSeccion2", .width = 100, .meaning = "More of them."},
    {.name = "Pmc:LiqFechaFinMes",
     .compared = Compared::as_stored,
     .meaning = "\"S\": the employee's dates run to the end of their pay period, \"P\": only the average's."},
    {.name = "Pmc:CtrolRet",
     .meaning = "\"S\": service ends on the leaving date, and a leaving that lies ahead is ignored."},
    {.name = "Pmc:ManejaSust",
     .compared = Compared::as_stored,
     .meaning = "\"S\": who left by the date passes to another employer, computed as active up to the leaving."},
    {.name = "Pmc:Retirados",
     .width = 1,
     .meaning = "Which leavers are consolidated and how their row is closed; each policy knows some of the letters."},
    {.name = "Pmc:Jubilados",
     .width = 1,
     .compared = Compared::as_stored,
     .meaning = "\"S\": pensioners are consolidated in the month of their pension."},
    {.name = "Pmc:FctrolRet", .kind = Kind::date, .meaning = "Those who left before this date are passed over."},
    {.name = "Pmc:ConsNormRet",
     .meaning = "\"S\": a leaver keeps the balance, \"L\" settles it alone, \"T\" with the earlier periods."},
    {.name = "Pmc:RevPagoRet",
     .compared = Compared::as_stored,
     .meaning = "Who left this month and was paid nothing: \"S\" is consolidated as active, \"C\" reinstated."},
    {.name = "Pmc:NctrolAnt",
     .meaning = "Who was hired after the date: \"S\" is written for the payments only, \"E\" as hired again."},
    {.name = "Pmc:ConsolidadoMes",
     .meaning = "\"M\": monthly rules; a leaver of an earlier month is consolidated only if paid in this one."},
    {.name = "Pmc:Agrup_Cpt_Pag", .width = 20, .meaning = "What counts as paid in the month, for a leaver."},
    {.name = "Pmc:Agrup_Cpt_PLiq", .width = 20, .meaning = "When not blank, what counts as paid in the month instead."},
    {.name = "Pmc:SoloRetMes",
     .compared = Compared::as_stored,
     .meaning = "\"S\": of the leavers, only this month's are consolidated."},
    {.name = "Pmc:MostrarDiasRet", .meaning = "\"S\": a leaver's row keeps the pending days."},
    {.name = "Pmc:ValPagoMes",
     .compared = Compared::as_stored,
     .meaning = "\"S\": under \"A\" and \"L\" the month's payments stand for the settlement."},
    {.name = "Pmc:NewProcess",
     .meaning = "\"S\": SVGEN consolidates whoever was paid in the month, and nets the balance of it."},

    // Absences.
    {.name = "Pmc:TipAu", .width = 4, .meaning = "Not blank: absences are counted."},
    {.name = "Pmc:Fi_Au", .kind = Kind::date, .meaning = "The first day of the count of all absences, when fixed."},
    {.name = "Pmc:Ff_Au", .kind = Kind::date, .meaning = "Its last day, when fixed."},
    {.name = "Pmc:Agrup_Cpt_AU", .width = 4, .kind = Kind::grouping, .meaning = "The types of absence that count."},
    {.name = "Pmc:APlicaAu",
     .width = 1,
     .meaning = "Those taken off the service: \"A\" the absences of the average's window, \"T\" all of them."},
    {.name = "Pmc:AUPromedio",
     .width = 1,
     .meaning = "Those taken off the average's days: \"U\" the window's, \"N\" none, any other those taken off the "
                "service; each policy knows some of the letters."},

    // The salary.
    {.name = "Pmc:FiniAcuProm", .kind = Kind::date, .meaning = "The first day of the average, when fixed."},
    {.name = "FfinAcu",
     .kind = Kind::date,
     .meaning = "The last day of the average and of the accumulated payments, when fixed; installations hold it "
                "without the prefix of the others."},
    {.name = "Pmc:UltPerCer",
     .width = 1,
     .compared = Compared::as_stored,
     .meaning = "\"S\": the average ends with the last closed pay period."},
    {.name = "Pmc:DiasBsV", .kind = Kind::number, .meaning = "Only shown in the trace."},
    {.name = "Pmc:DiasBsvIAcu", .meaning = "\"S\": the trace shows the window's days for \"Pmc:DiasBsV\"."},
    {.name = "Pmc:SalFijo", .kind = Kind::number, .meaning = "A monthly salary that takes the place of the average."},
    {.name = "Pmc:DiasDivSlr",
     .width = 4,
     .kind = Kind::number,
     .meaning = "The days that divide the month, instead of the payroll type's hours."},
    {.name = "Pmc:MnjTablaImp",
     .compared = Compared::as_stored,
     .meaning = "\"S\": the salary is looked up in the tax table, by minimum salaries."},
    {.name = "Pmc:TablaIMP", .width = 10, .meaning = "That table."},
    {.name = "Pmc:MnjMoneda", .meaning = "\"F\": a salary in another currency is converted."},

    // Service and periods.
    {.name = "Pmc:TipCldVac",
     .width = 1,
     .compared = Compared::as_stored,
     .meaning = "The calendar of the service count, \"C\" commercial; blank, the average's."},
    {.name = "Pmc:DiaAno",
     .kind = Kind::number,
     .meaning = "Days of service that earn a period; below 1, a commercial or a calendar year by the calendar."},
    {.name = "Pmc:Dias_Vac",
     .kind = Kind::number,
     .meaning = "Vacation days that a year earns, in hundredths; below 1, the employee's."},
    {.name = "Pmc:PerVac",
     .kind = Kind::number,
     .meaning = "Days that a period lasts, in hundredths; below 1, the employee's vacation days."},
    {.name = "Pmc:Dias_minimos", .kind = Kind::number, .meaning = "With less service there is no balance."},
    {.name = "Pmc:Tipo_Pag",
     .width = 1,
     .compared = Compared::as_stored,
     .meaning = "\"F\": the last period counts only from \"Pmc:Fraccion\" of it on."},
    {.name = "Pmc:Fraccion", .kind = Kind::number, .meaning = "That fraction, in hundredths."},
    {.name = "Pmc:NroPerAno",
     .kind = Kind::number,
     .meaning = "Periods that a year earns; below 1, and so a fraction of one too, one."},
    {.name = "Pmc:caldiasT", .meaning = "\"HT\": service is the hours worked over the hours of a day."},
    {.name = "Pmc:AgrupHrsTTL", .width = 4, .kind = Kind::grouping, .meaning = "The pay whose hours are those worked."},
    {.name = "Pmc:DivHrsTTL",
     .kind = Kind::number,
     .meaning = "The hours of a day, in hundredths, read under the qualifier \"AG\"; below 1, the payroll type's."},
    {.name = "Prs:CalculaDias",
     .meaning = "\"S\": the balance starts from the days that the average salary was divided by."},
    {.name = "Pmc:FactPago",
     .kind = Kind::count,
     .otherwise = "100",
     .meaning = "The factor on the pending days, in hundredths."},
    {.name = "Pmc:PropDias",
     .kind = Kind::number,
     .meaning = "Of the year's vacation days, those that this concept pays; below 1, all of them."},

    // Vacations taken.
    {.name = "Pmc:Anticipos",
     .width = 4,
     .meaning =
         "Which vacations that lie ahead count: blank or \"N\" those of the year, \"F\" none, \"FV\" those paid, "
         "\"R\" those of a paid payroll, any other all."},
    {.name = "Pmc:RevVacPar",
     .compared = Compared::as_stored,
     .meaning = "Vacations paid in parts: \"A\" by the period's mark, \"T\" by the month of payment, \"N\" in full."},
    {.name = "Pmc:ConsVacDinero",
     .meaning = "Vacations paid in money: \"S\" dated by the payment, \"D\" that also count by their days."},
    {.name = "Pmc:ExcVacExt", .meaning = "Extralegal vacations: \"S\" do not count, \"U\" are all that counts."},
    {.name = "pmc:RevAnoAntig",
     .compared = Compared::as_stored,
     .meaning = "\"S\": vacations of the first year of service count."},
    {.name = "Pmc:AntipoPrima",
     .compared = Compared::as_stored,
     .meaning = "\"S\": vacations only planned count, for the days planned."},
    {.name = "Pmc:ValFecSalRea",
     .meaning = "\"S\": a vacation before the hire date does not count; otherwise only one before its year."},
    {.name = "Pmc:Suspension", .meaning = "\"S\": suspended days count as taken."},
    {.name = "Pmc:PagPrimSal",
     .compared = Compared::as_stored,
     .meaning = "\"S\": any vacation counts as 15 days; SPRVG upper-cases it, and also knows \"F\": a long vacation "
                "counts as a period."},
    {.name = "Pmc:TopeDiasPrim",
     .kind = Kind::number,
     .meaning = "The days that make a vacation long, for SPRVG's \"F\"; below 1, and so a fraction of one too, 7."},
    {.name = "Pmc:SaldoPer", .meaning = "\"P\": days taken are measured against \"Pmc:PerVac\"."},
    {.name = "Pmc:BuscarDiasReg", .meaning = "\"S\": working days are counted even of a vacation wholly ahead."},
    {.name = "Pmc:Revisa31",
     .compared = Compared::as_stored,
     .meaning = "\"S\": where a 31st is counted and not paid, it is a working day."},
    {.name = "Pmc:CtrolAno",
     .kind = Kind::number,
     .meaning = "When not blank, the year before which vacations count as whole periods."},
    {.name = "Pmc:DescDiaDef", .meaning = "\"S\": a leaver's balance loses the days that the final settlement paid."},
    {.name = "Pmc:AgrCptRetiroHrs",
     .width = 20,
     .meaning = "The concepts of the final settlement whose days are those paid."},

    // The premium.
    {.name = "Pmc:Nprima", .compared = Compared::as_stored, .meaning = "\"S\": there is no premium."},
    {.name = "Pmc:Tp_Prim",
     .width = 4,
     .meaning = "What \"Pmc:Prim_Vac\" is: \"D\" days, \"V\" a value, \"F\" monthly salaries; each policy knows some "
                "of the letters."},
    {.name = "Pmc:Prim_Vac", .kind = Kind::number, .meaning = "The premium that a year earns, in hundredths."},
    {.name = "Pmc:TipSlr_Prim", .width = 1, .meaning = "\"B\": the premium's days are worth the basic salary."},
    {.name = "Pmc:tbl_antg",
     .width = 2,
     .meaning = "The class of the seniority table that adds to the premium, which has two characters."},
    {.name = "Pmc:Dias_antg", .kind = Kind::count, .otherwise = "365", .meaning = "The days of a year of seniority."},
    {.name = "Pmc:cpto_p",
     .width = 4,
     .compared = Compared::as_stored,
     .meaning = "The premium's concept, which gets a row of its own; some policies take \"No\" for none."},

    // Payments, previous balance and appropriation; the premium's row reads those of its own concept.
    {.name = "Pmc:Agr_Pag_Vac", .width = 4, .meaning = "The payments of the year."},
    {.name = "Pmc:AgrPagVacAct", .width = 20, .meaning = "The payments of the month."},
    {.name = "Pmc:AgrCptRetiro", .width = 20, .kind = Kind::grouping, .meaning = "What a final settlement pays."},
    {.name = "Pmc:VerEMR", .meaning = "\"S\": settlements of earlier periods of employment count."},
    {.name = "Pmc:TipoPag",
     .width = 2,
     .meaning = "Where a search for payments starts: \"M\" the month, \"A\" the year, \"F\" a fixed day; each policy "
                "knows some of the letters, and SPRVG only the first."},
    {.name = "Pmc:TpApropiacion",
     .width = 4,
     .meaning = "What is added to the growth of the balance: blank or \"G\" the payments, \"H\" or \"C\" the "
                "settlements, \"P\" nothing; each policy knows some of the letters."},
    {.name = "Pmc:Fch_Ult_Pag", .kind = Kind::date, .meaning = "The last day of the year's payments, when fixed."},
    {.name = "Pmc:BusPagAno", .meaning = "\"S\": the payments of \"Pmc:Agrup_Cpt_VAC\" replace those of the year."},
    {.name = "Pmc:Agrup_Cpt_VAC", .width = 4, .meaning = "Those payments."},
    {.name = "Pmc:FiniAcu", .kind = Kind::date, .meaning = "Their first day, when fixed."},
    {.name = "Pmc:FiniAcuP", .kind = Kind::date, .meaning = "Their first day under \"Pmc:TipoPag\" \"F\"."},
    {.name = "Pmc:FIniAcuPagM",
     .kind = Kind::date,
     .meaning = "The first day of the month's payments under \"Pmc:TipoPag\" \"F\"."},
    {.name = "Pmc:Validapagomes",
     .compared = Compared::as_stored,
     .meaning = "\"S\": under \"Pmc:ConsNormRet\" \"L\" the month's payments stay on the row."},
    {.name = "Pmc:PagAnoACU", .meaning = "\"S\": the row stores the year's payments as listed."},
    {.name = "Pmc:TpInfCnsl",
     .meaning = "\"P\": the row stores December's balance as the year's payments, and only in January."},
    {.name = "Pmc:BusConAnoAnt", .meaning = "\"S\": the previous balance is that of a year ago."},
    {.name = "Pmc:ApropiaPosit",
     .width = 4,
     .meaning = "\"S\": a negative appropriation becomes 0; in SVGEN \"G\" too, also under \"Pmc:NewProcess\"."},
    {.name = "Pmc:Redondeo",
     .width = 4,
     .meaning = "\"U\": pending days are rounded to whole days, \"T\" stored values to hundreds; some policies read "
                "only its first letter."},
    {.name = "DebugAll", .kind = Kind::number, .meaning = "Not 0: the costly steps are timed in the run log."},
    {.name = "Pmc:AnoFiscal", .meaning = "Only shown in the trace."},

    // Only SPRVG.
    {.name = "Pmc:FFinAcu", .kind = Kind::date, .meaning = "The last day of SPRVG's average, when fixed."},
    {.name = "Pmc:F_FinAcu",
     .kind = Kind::date,
     .meaning = "The last day of SPRVG's payments of \"Pmc:Agr_Pag_Vac\", when fixed."},
    {.name = "Pmc:Agr_Pag_PVac", .width = 4, .meaning = "When given, SPRVG's payments of the year are these instead."},
    {.name = "Pmc:AgrPagPVacAct", .width = 20, .meaning = "SPRVG's payments of the month."},
    {.name = "Pmc:FIniAcuPag",
     .kind = Kind::date,
     .meaning = "The first day of SPRVG's payments of the year under \"Pmc:TipoPag\" \"F\"."},

    // Only the premium policies.
    {.name = "Pmc:MnjTopeAno",
     .compared = Compared::as_stored,
     .meaning = "\"S\": periods before \"Pmc:AnoTope\" are worth \"Pmc:DiasTope\" days each."},
    {.name = "Pmc:AnoTope", .width = 4, .kind = Kind::number, .meaning = "The first year with the concept's days."},
    {.name = "Pmc:DiasTope", .kind = Kind::number, .meaning = "The days of a period before it."},
};

}  // namespace vorta::vacation_balance

// Gives the shared lookup template its view of this table. The definition stands outside
// `vorta::vacation_balance` because C++ lets a member be defined only in its class's own namespace
// or one that encloses it, and for the same reason the names are fully qualified. There is no
// `template<>`, as this is a member of a class already specialized for this enumerator. Being
// `consteval`, the function is implicitly inline, so several source files may include the
// definition, but each needs it before a lookup is evaluated.
consteval std::span<const vorta::ConceptVariable>
vorta::declared::Table<vorta::VariableTable::vacation_balance>::variables() {
    // The array converts to a span that carries its length, so a new entry is found without a
    // count to update. The span owns nothing; it stays valid because the array is a
    // namespace-scope constant that lives as long as the program.
    return vorta::vacation_balance::variables;
}

namespace vorta::vacation_balance {

// Turns a variable's name into its declaration for the policies that include this header.
// `consteval` forces the whole search into compilation, so the name must be a constant:
// `pmc("Pmc:PerVac")` can be evaluated, while a string built at run time is refused. The name is
// passed on unchanged, with no prefix added, so callers write it in full, as in "Prs:CalculaDias",
// or without a prefix where the table has none, as in "DebugAll".
consteval Declared pmc(std::string_view name) {
    // The template arguments are the tables that may answer. A variable declared only in some
    // other table is not found through this function, so a policy that needs one must have it in
    // one of these two. Each table named here also needs its `variables()` defined by the time the
    // call is evaluated; for this one, that is the definition just above this namespace.
    return declared::find<VariableTable::vacation_balance, VariableTable::shared>(name);
}

}  // namespace vorta::vacation_balance
