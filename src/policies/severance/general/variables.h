/*
 * Declares, at compile time, the concept variables that the severance policy reads, and gives that
 * policy one checked way to name them. The array is handed to the common lookup through a member
 * of its table type; `pmc` then searches it together with the shared table, and `label` takes from
 * the result the name that a trace row shows. Everything but the appending to a row happens while
 * compiling, so there is no state to set up at run time. The order of the definitions matters: a
 * `consteval` body must be seen before a lookup that evaluates it, so the array and the member
 * that returns it stand before the helpers.
 */
#pragma once

// The concept variables that SCEGN reads, of its own concept and of its interest concept, spelt as operators see them
// in `CVR`. Each is read only through this table, with the width, the comparison and the default declared here. The
// letters compared as stored are those that stored settings rely on being case-sensitive.

#include "policies/common/variables.h"

namespace vorta::severance {

// A row states only what differs from the defaults of `ConceptVariable`: `Pmc:Npag` gives its
// comparison but no width, `Pmc:TipCldCes` a width but no comparison. Designated initialisers must
// follow the order of the members, so the name comes first, the width before the kind or the
// comparison, and the meaning last. Long meanings are adjacent literals that join with nothing
// between them, hence the blank kept at the end of a first part. The spelling, odd capitals
// included, is also what trace labels print, so changing a letter here changes those rows.
// `inline` lets several source files include the one array.
inline constexpr ConceptVariable variables[] = {
    {.name = "DebugAll", .kind = Kind::number, .meaning = "Not 0: the costly steps write timing rows."},

    // Who is consolidated.
    {.name = "Pmc:EMVVariable",
     .width = 100,
     .meaning = "The employee variable that holds the union sections; blank, no section is changed."},
    {.name = "Pmc:EMVSeccion", .width = 100, .meaning = "The sections that the concept knows, separated by commas."},
    {.name = "Pmc:EMVSeccion2", .width = 100, .meaning = "More of them, added after a comma."},
    {.name = "Pmc:EmpSenaLey50", .meaning = "\"S\": seniority counts from a later Ley 50 date."},
    {.name = "Pmc:SalInt",
     .compared = Compared::as_stored,
     .meaning = "\"S\": integral salaries are consolidated too."},
    {.name = "Pmc:Npag",
     .compared = Compared::as_stored,
     .meaning = "\"S\": only those settled this month for passing to an integral salary are, as leavers."},
    {.name = "Pmc:Origen",
     .width = 4,
     .meaning = "When set, nobody is consolidated unless \"Pmc:Condicion\" is set too."},
    {.name = "Pmc:Condicion", .meaning = "See \"Pmc:Origen\"."},

    // Dates.
    {.name = "Pmc:LiqFechaFinMes",
     .width = 5,
     .compared = Compared::as_stored,
     .meaning = "What runs to the end of the pay period: \"S\" everything, \"P\" the average, \"M\" the payments."},
    {.name = "Pmc:TipCldCes",
     .width = 1,
     .meaning = "Calendar of the severance, as \"Pmc:TipCld\"; blank, the payroll's until the liquidation and then "
                "the average's."},
    {.name = "Pmc:FFinAcu", .kind = Kind::date, .meaning = "Fixed end of the average's window."},
    {.name = "Pmc:FiniAcu",
     .kind = Kind::moving_date,
     .meaning = "Fixed start of the accumulated pay; blank, the last annual consolidation."},
    {.name = "Pmc:MnjFechasInf", .width = 14, .meaning = "\"ANUAL\": a \"Pmc:FiniAcu\" of 99 is the 1st of January."},
    {.name = "Pmc:F_Ult_Cons",
     .kind = Kind::date,
     .meaning = "Takes the place of the last annual consolidation for each employee."},
    {.name = "Pmc:TipoPag",
     .width = 2,
     .compared = Compared::as_stored,
     .meaning = "\"PR\": the average's window ends with the payroll's periods of the month."},
    {.name = "Liq:TipCargaAcu",
     .width = 1,
     .compared = Compared::as_stored,
     .meaning = "\"A\", with the system's \"liq:CargaAcu\" \"S\": the accumulated pay starts at the hire date."},
    {.name = "Pmc:NoPag31Ing",
     .compared = Compared::as_stored,
     .meaning = "\"S\": someone hired on a 31st starts the next day."},

    // Leavers.
    {.name = "Pmc:NewProcess",
     .meaning = "\"S\": a leaver is consolidated in any month that brings them income, and appropriates simply."},
    {.name = "Pmc:Retirados", .width = 4, .meaning = "Which leavers are consolidated, and how their rows close."},
    {.name = "Pmc:FctrolRet",
     .kind = Kind::date,
     .meaning = "Leavers before it are not consolidated, and later ones only with a payment."},
    {.name = "Pmc:NctrolAnt",
     .width = 4,
     .meaning = "Someone hired after the date: \"S\" writes their payments, \"E\" consolidates a rehired one."},
    {.name = "Pmc:CtrolRet", .meaning = "\"S\": someone who leaves after the date counts as active."},
    {.name = "Pmc:ManejaSust",
     .compared = Compared::as_stored,
     .meaning = "\"S\": someone who leaves within the month counts as active up to that day."},
    {.name = "Pmc:MostrarDiasRet", .compared = Compared::as_stored, .meaning = "\"S\": a leaver's row keeps its days."},
    {.name = "Pmc:GrabarRet", .meaning = "\"S\": a leaver's annual history row keeps its amounts."},
    {.name = "Pmc:RevPagoRet",
     .width = 5,
     .compared = Compared::as_stored,
     .meaning = "A leaver paid nothing in the month: \"S\" keeps the balance, \"C\" also counts as active."},
    {.name = "Pmc:AgrupIngPrest",
     .width = 20,
     .meaning = "The income in value that lets a leaver in under \"Pmc:NewProcess\"."},
    {.name = "Pmc:AgrupIngHoras", .width = 20, .meaning = "The same in hours."},
    {.name = "Pmc:Agrup_Cpt_Pag", .width = 20, .meaning = "What shows that a leaver was paid in the month."},
    {.name = "Pmc:Agrup_Cpt_PLiq", .width = 20, .meaning = "The same, before \"Pmc:Agrup_Cpt_Pag\" when set."},
    {.name = "Pmc:PagosMes",
     .compared = Compared::as_stored,
     .meaning = "\"S\": that payment is sought in the whole month, whatever the employee's dates."},

    // History.
    {.name = "Pmc:ConsolidadoAnt", .width = 4, .meaning = "How last year's paid row enters this year's figures."},
    {.name = "Pmc:Ley50", .width = 1, .meaning = "\"S\": everybody is under Ley 50."},
    {.name = "Pmc:RevAnoAnt", .meaning = "\"S\": paid rows of the year of hiring count, even before the hire date."},
    {.name = "Pmc:RevAnoL50", .meaning = "\"S\": those of the year of the Ley 50 date count, even before it."},
    {.name = "Pmc:ConsRegAnt",
     .meaning = "\"S\": last year's figure of the old regime is what it consolidated less what it paid."},
    {.name = "Pmc:SumCesAcu",
     .compared = Compared::as_stored,
     .meaning = "\"S\": a history row written again adds to what it held."},
    {.name = "Pmc:IntPag",
     .width = 1,
     .meaning = "\"S\": the history row's interest paid is what was paid, not what accrued."},

    // Salary and absences.
    {.name = "Pmc:MnjDiaSalpro",
     .width = 1,
     .meaning = "Where the average's window starts: \"U\" and \"R\" after the last annual consolidation, \"F\" at "
                "\"Pmc:FiniAcu\"."},
    {.name = "Pmc:SumFeb",
     .width = 4,
     .compared = Compared::as_stored,
     .meaning = "Unless \"N\", a February that ends the window is made up to 30 days."},
    {.name = "Pmc:CLaseSalario", .meaning = "\"D\": the monthly average is 30 daily ones."},
    {.name = "Pmc:MnjMoneda", .width = 5, .meaning = "\"F\": an average in another currency is converted."},
    {.name = "Pmc:TipAu", .width = 4, .meaning = "When set, absences are counted and taken off the days."},
    {.name = "Pmc:Agrup_Cpt_AU", .width = 4, .kind = Kind::grouping, .meaning = "The types of absence that count."},
    {.name = "Pmc:APlicaAu",
     .width = 1,
     .meaning = "The absences that lower the average's divisor: \"A\" the year's, \"T\" all."},
    {.name = "Pmc:Fi_Au", .kind = Kind::date, .meaning = "Fixed start of the count of all absences."},
    {.name = "Pmc:Ff_Au", .kind = Kind::date, .meaning = "Its fixed end."},
    {.name = "Pmc:FIAu_Ano", .kind = Kind::date, .meaning = "Fixed start of the count of the year's absences."},
    {.name = "Pmc:DiasBsV", .kind = Kind::number, .meaning = "Only shown in the trace rows."},
    {.name = "Pmc:Ext_dias", .kind = Kind::number, .meaning = "Only shown in the trace rows."},
    {.name = "Pmc:Ext_Div", .kind = Kind::number, .meaning = "Only shown in the trace rows."},
    {.name = "Pmc:DiasbsvIPrm", .width = 1, .meaning = "Only shown in the trace rows."},

    // Severance.
    {.name = "Pmc:Dias_Pag",
     .kind = Kind::number,
     .meaning = "Days of pay per year of service (x100); not above 0, after the employee's variables, a month's."},
    {.name = "Pmc:N_Var_Cons",
     .kind = Kind::number,
     .meaning = "The worker variable whose value above 0 takes the place of \"Pmc:Dias_Pag\"."},
    {.name = "Pmc:N_Var_Trab",
     .kind = Kind::number,
     .meaning = "The worker variable whose value above 0 and below the days worked does so after it."},
    {.name = "Pmc:DiaCes",
     .kind = Kind::number,
     .meaning = "Days of a year of service; not above 0, 365 under the calendar \"J\" and else 360."},
    {.name = "Pmc:DiaCtlTrb",
     .kind = Kind::number,
     .meaning = "Most days that Ley 50 counts (x100); not above 0, as \"Pmc:DiaCes\"."},
    {.name = "Pmc:DiaLabIgAcu",
     .compared = Compared::as_stored,
     .meaning = "\"S\": Ley 50 counts the days of the average's window."},
    {.name = "Pmc:caldiasT",
     .width = 4,
     .meaning = "\"HT\": the days worked are the hours of \"Pmc:AgrupHrsTTL\"; \"IS\": the average's days."},
    {.name = "Pmc:AgrupHrsTTL", .width = 4, .kind = Kind::grouping, .meaning = "The hours worked."},
    {.name = "Pmc:DivHrsTTL",
     .kind = Kind::number,
     .meaning = "Hours per day for them (x100); not above 0, the payroll type's."},
    {.name = "Prs:CalculaDias", .meaning = "\"S\": both day counts are the days that the average was divided by."},
    {.name = "Pmc:porc_doce",
     .kind = Kind::number,
     .meaning = "When above 0, the basic salary over it (x100) is added."},
    {.name = "Pmc:ConsolNeg", .meaning = "\"S\": a negative balance stays negative."},

    // Interest.
    {.name = "Pmc:PorcInt", .kind = Kind::number, .meaning = "Yearly rate, in millionths; not above 0, the legal one."},
    {.name = "Pmc:PorcFijo", .meaning = "\"S\": the whole rate is due however few the days."},
    {.name = "Pmc:DiaInt",
     .kind = Kind::number,
     .meaning = "Days of the interest year; not above 0, 365 under the calendar \"J\" and else 360."},
    {.name = "Pmc:DiaCtlInt",
     .kind = Kind::number,
     .meaning = "Most days that bear interest (x100); not above 0, as \"Pmc:DiaInt\"."},
    {.name = "Pmc:TipCldInt",
     .width = 1,
     .meaning = "Calendar of the interest, as \"Pmc:TipCld\"; blank, the severance's."},
    {.name = "Pmc:ApliAUInt",
     .width = 1,
     .meaning = "The absences taken off the interest days: \"A\" the year's, \"S\" all."},
    {.name = "Pmc:IntTotal",
     .meaning = "\"S\": after a payment before \"Pmc:FIntTotal\", all that accrued in the period bears interest."},
    {.name = "Pmc:FIntTotal", .kind = Kind::date, .meaning = "See \"Pmc:IntTotal\"."},
    {.name = "Pmc:RevIntComp", .meaning = "\"S\": all that accrued in the period always bears interest."},
    {.name = "Pmc:Cpto_i", .width = 4, .meaning = "The interest concept, whose row is written beside the severance's."},

    // Payments.
    {.name = "Pmc:ManejoRet", .meaning = "\"S\", with \"Pmc:BusCesACU\" or \"Pmc:BusIntCesACU\": payments are sought."},
    {.name = "Pmc:BusCesACU",
     .meaning = "\"S\": severance paid is sought in the accumulated pay and the settlements, not only in the history."},
    {.name = "Pmc:BusIntCesACU", .meaning = "\"S\": interest paid is."},
    {.name = "Pmc:Agrup_Cpt_CES", .width = 4, .meaning = "The severance paid."},
    {.name = "Pmc:Agrup_Cpt_INT", .width = 4, .meaning = "The interest paid."},
    {.name = "Pmc:Agrup_Cpt_CESP", .width = 20, .meaning = "The severance paid in the month."},
    {.name = "Pmc:Agrup_Cpt_INTP", .width = 20, .meaning = "The interest paid in the month."},
    {.name = "Pmc:RestaPagACU",
     .compared = Compared::as_stored,
     .meaning = "\"S\": the period's payments are taken off the balance."},
    {.name = "Pmc:Pignorar",
     .width = 4,
     .compared = Compared::as_stored,
     .meaning =
         "Set: in December the history row is written after the balance rows; \"S\": also as \"Pmc:RestaPagACU\"."},
    {.name = "Pmc:ValReliq",
     .width = 2,
     .compared = Compared::as_stored,
     .meaning = "\"S\": a settlement counts no more than what the month paid."},
    {.name = "Pmc:TpInfCnsl", .width = 5, .meaning = "What the columns of payments show."},
    {.name = "Pmc:PagPagParLQE", .meaning = "\"S\": a leaver's settlement adds to the accumulated payments."},
    {.name = "Pmc:SalAntAmo", .meaning = "\"S\": the previous balance is that of the last annual consolidation."},
    {.name = "Pmc:ApropiaPosit", .meaning = "\"S\": the appropriation is never negative."},
    {.name = "Pmc:Redondeo", .width = 4, .meaning = "\"T\": amounts are rounded to hundreds."},
    {.name = "Pmc:DiasInt",
     .compared = Compared::as_stored,
     .meaning = "\"T\": the interest row's days are the days worked, not the rate."},

    // Each row's own, of the severance concept and of the interest concept.
    {.name = "Pmc:ConsolidadoMes",
     .width = 4,
     .meaning = "How the row's payments are found and shown; blank in the interest concept, the severance's."},
    {.name = "Pmc:TpApropiacion", .width = 5, .meaning = "What the appropriation adds to the growth of the balance."},
    {.name = "Pmc:AgrCptRetiro",
     .width = 20,
     .kind = Kind::grouping,
     .meaning = "The row's lines of a final settlement."},
    {.name = "Pmc:VerEMR", .meaning = "\"S\": settlements of earlier periods of employment count."},
    {.name = "Pmc:soloPagMes", .meaning = "\"S\": the interest row's payments are only the month's."},
    {.name = "Pmc:AnoFiscal",
     .meaning = "\"S\": January starts from no previous balance; a row qualified \"RL\" sets it for one labour "
                "relation."},

    // Of the concept that the system names for changes of regime.
    {.name = "Lqe:Motivo_retiro",
     .width = 20,
     .meaning = "The reason of leaving of the settlements that change an employee's regime."},
};

}  // namespace vorta::severance

// The namespace is closed above and reopened below because a member of a template in
// `vorta::declared` can be defined only there or in a namespace that encloses it, which
// `vorta::severance` is not. There is no `template<>` since this is a member of a specialisation
// already declared as such, not a specialisation made here. The value
// `VariableTable::severance_general` is the link between the two sides: a lookup that names it
// reaches this body, and so this file's rows. Being `consteval`, the body has to be visible
// wherever such a lookup is evaluated.
consteval std::span<const vorta::ConceptVariable>
vorta::declared::Table<vorta::VariableTable::severance_general>::variables() {
    // The full qualification is needed: inside this member a plain `variables` would find the
    // function itself and not the array. The array converts to a span that takes its length from
    // the type, so a row added to the table is covered with no count to update. The span owns
    // nothing, but the array has static storage, so what it views outlives every use of it.
    return vorta::severance::variables;
}

namespace vorta::severance {

// The name is passed whole, prefix included, and none is added: "Pmc:DiaCes", "Prs:CalculaDias"
// and "DebugAll" are all given as the table spells them, whatever the function's own name
// suggests. Two tables are searched, this policy's and the shared one, so a name that is not
// declared above, such as "Pmc:TipCld", can be found only through the second. Because the function
// is `consteval`, the argument must be a constant: a name read from a stored row or built at run
// time does not compile, which keeps every use tied to a declaration.
consteval Declared pmc(std::string_view name) {
    return declared::find<VariableTable::severance_general, VariableTable::shared>(name);
}

/// A variable's name as a trace row shows it before a value, between blanks; as declared, so that no row misspells it.
struct Label {
    // A view, not a copy, so a label costs nothing to pass by value but relies on text that
    // outlives it. One made by `label` meets that, as the result of a `consteval` call may refer
    // only to static storage. One filled by hand from a local string would dangle once that string
    // is gone, and would also skip the lookup that guarantees the spelling.
    std::string_view name;
};
// The text comes from the declaration that `pmc` finds, not from the argument, so the trace row
// shows the table's own spelling. For example, `label("Pmc:SumFeb")` looks up the row declared
// above and yields a `Label` whose name is "Pmc:SumFeb", without the blanks, which are added only
// when it is appended. As the lookup is `pmc`'s, names of the shared table can be labelled as
// well.
consteval Label label(std::string_view name) { return {pmc(name).declaration().name}; }
// Adds to the end of the row and leaves what it already holds; the value itself is for the caller
// to append next. With "Dias" in the row, the label of "Pmc:DiaCes" makes it "Dias Pmc:DiaCes ",
// and appending 360 then gives "Dias Pmc:DiaCes 360". The blanks are unconditional: an empty row
// starts with one, and a label straight after another, or after a blank value, leaves two in a
// row. Since `Label` lives in this namespace, an unqualified call with one finds this overload
// from other namespaces too. Unlike the lookup, this runs at run time.
inline void append_value(std::string& row, Label named) { row.append(" ").append(named.name).append(" "); }

}  // namespace vorta::severance
