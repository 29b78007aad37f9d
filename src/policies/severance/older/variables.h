/*
 * Declares the stored variables that these policies read and lets the compiler look them up by
 * name. The table is the one source: the specialization after it hands the table to the common
 * lookup, and `pmc` asks that lookup for a name in this table and the shared one. A policy gives
 * the result to its `ConceptVariables`, which reads the value in the form asked for, such as text
 * or an integer. The order of table, specialization and `pmc` has to stay, since each relies on
 * the one before.
 */
#pragma once

// The concept variables of the older severance policies. SCE01 reads them on the concept that it consolidates. SCE02
// to SCE05 read them on the severance concept that `PCE` names, but for "Pmc:EmpSenaLey50" and the shared "Pmc:Debug",
// which SCE02 to SCE04 read on the concept consolidated (SCE04 its "Pmc:Debug" on the severance concept). A name that
// several policies read may mean something else in each, and its meaning says so.

#include "policies/common/variables.h"

namespace vorta::severance::older {

// Designated initialisers must keep the order in which `ConceptVariable` declares its members, and
// an omitted member takes its default. Numbers and dates give no width here; groupings give 4. The
// prefix belongs to the name: "Pm1Ps4" and "cpn:Pm1Ps4" are two variables. One entry serves all
// the policies that read the name, so a change of kind or width reaches each of them: "Vlr_2" at
// 30 is a window of thirty days in SCE05, but an allowance of 30 a month in SCE02 to SCE04.
inline constexpr ConceptVariable variables[] = {
    // Who is consolidated.
    {.name = "Pmc:Npag",
     .width = 4,
     .compared = Compared::as_stored,
     .meaning = "\"S\": SCE01 and SCE05 consolidate nobody."},
    {.name = "Pmc:EmpSenaLey50",
     .width = 4,
     .meaning =
         "\"S\", trimmed: a Ley 50 date later than the hire date takes its place; the trace shows it as stored."},
    {.name = "Rel_Sindical",
     .width = 2,
     .compared = Compared::as_stored,
     .meaning = "The union relation that is consolidated: in SCE01 under \"Pm2Ps3\" \"R\", in SCE02 to SCE04 per "
                "union relation."},

    // The switches of SCE01.
    {.name = "Pm2Ps1",
     .width = 1,
     .compared = Compared::as_stored,
     .meaning = "\"J\": SCE01 counts real days and years of 365; any other letter, months of 30."},
    {.name = "Pm2Ps2",
     .width = 1,
     .compared = Compared::as_stored,
     .meaning = "\"H\": SCE01 averages the pay over its hours instead of over the days."},
    {.name = "Pm2Ps3",
     .width = 1,
     .compared = Compared::as_stored,
     .meaning = "\"R\": SCE01 consolidates one union relation, and takes the salary by \"Tipo_Sal\"."},
    {.name = "Pm2Ps4",
     .width = 1,
     .compared = Compared::as_stored,
     .meaning = "\"A\": SCE01 takes the days of absence off the days counted."},

    // The switches of SCE02 to SCE04.
    {.name = "Pm1Ps2",
     .width = 1,
     .compared = Compared::as_stored,
     .meaning = "\"C\": after a recent raise SCE02 to SCE04 take the salary before it."},
    {.name = "Pm1Ps3",
     .width = 1,
     .compared = Compared::as_stored,
     .meaning = "\"P\": months of 30 and a basic salary from the pay of \"Agrup_Cpt_BH\"; \"C\" months of 30 in SCE04; "
                "any other letter, real days."},
    {.name = "Pm1Ps4",
     .width = 1,
     .compared = Compared::as_stored,
     .meaning = "\"E\": under \"Pm1Ps3\" \"P\", the average applies only with extra pay or a recent raise."},
    {.name = "cpn:Pm1Ps4",
     .width = 1,
     .compared = Compared::as_stored,
     .meaning = "What \"Pm1Ps4\" says, per payroll type and class, for SCE03."},

    // The salary.
    {.name = "Tipo_Sal",
     .width = 1,
     .compared = Compared::as_stored,
     .meaning =
         "In SCE01 \"M\" the larger salary, \"B\" the usual rule, \"U\" the sum, any other the average; in SCE02 to "
         "SCE04 \"B\" the basic salary, \"M\" at least that, any other the average."},
    {.name = "Por_Exceso",
     .kind = Kind::number,
     .meaning = "Per cent: when above 0, SCE01 multiplies the daily salary by it, SCE02 to SCE04 add the basic salary "
                "divided by it."},
    {.name = "BaseCST",
     .width = 4,
     .kind = Kind::grouping,
     .compared = Compared::as_stored,
     .meaning = "The pay that SCE01 averages over the days."},
    {.name = "Agrup_Cpt_AH",
     .width = 4,
     .kind = Kind::grouping,
     .compared = Compared::as_stored,
     .meaning = "In SCE01 extra pay, any of which makes the average apply; in SCE02 to SCE04 the hours that divide the "
                "pay."},
    {.name = "Agrup_Cpt_AC",
     .width = 4,
     .kind = Kind::grouping,
     .compared = Compared::as_stored,
     .meaning = "The pay that SCE02 to SCE04 average."},
    {.name = "Agrup_Cpt_BA",
     .width = 4,
     .kind = Kind::grouping,
     .compared = Compared::as_stored,
     .meaning =
         "In SCE01 the pay averaged over hours; in SCE02 to SCE04 that of employees outside the concept's group, "
         "or the extra pay under \"Pm1Ps3\" \"P\"; in SCE05 the variable pay that is averaged."},
    {.name = "Agrup_Cpt_BH",
     .width = 4,
     .kind = Kind::grouping,
     .compared = Compared::as_stored,
     .meaning =
         "In SCE01 the hours of the average by hours; in SCE02 to SCE04 the pay that stands for the basic salary "
         "under \"Pm1Ps3\" \"P\"; in SCE05 the concepts whose hours are absences."},
    {.name = "N_Var_Sys",
     .kind = Kind::number,
     .meaning = "The numbered system variable that holds the salary below which the transport allowance is added."},
    {.name = "cpn:N_Var_Sys",
     .kind = Kind::number,
     .meaning = "What \"N_Var_Sys\" says, per payroll type and class, for SCE03."},
    {.name = "Vlr_1",
     .kind = Kind::number,
     .meaning =
         "In SCE01 the transport allowance a month; in SCE02 to SCE04 the days that the average looks back, which "
         "they require; in SCE05 the most days counted under Ley 50."},
    {.name = "Vlr_2",
     .kind = Kind::number,
     .meaning = "In SCE02 to SCE04 the transport allowance a month; in SCE05 the days of the average's window."},
    {.name = "Dias_Chg_Sal",
     .kind = Kind::number,
     .meaning = "For how many days after it a raise is recent, per union relation, in SCE02 to SCE04."},
    {.name = "Dias_Minimos",
     .kind = Kind::number,
     .meaning = "Per union relation: when the salary changed in these last days, SCE05 weighs the last year's."},

    // The dates of SCE02 to SCE04.
    {.name = "F_Top_Acm", .kind = Kind::date, .meaning = "The last day of the average, per union relation."},
    {.name = "Fecha_1", .kind = Kind::date, .meaning = "SCE02 and SCE04 count no day before it."},
    {.name = "F_1", .kind = Kind::date, .meaning = "SCE03 counts no day before it."},
    {.name = "F_iniag",
     .kind = Kind::date,
     .meaning = "The first day of the pay that stands for SCE03's basic salary."},
    {.name = "F_finag", .kind = Kind::date, .meaning = "The last day of that pay."},

    // The calendars and the interest of SCE05.
    {.name = "TipCld",
     .width = 1,
     .compared = Compared::as_stored,
     .meaning = "\"J\" real days, \"C\" months of 30 also to move dates, any other months of 30; blank, the first "
                "letter of the payroll's calendar."},
    {.name = "CldInt",
     .width = 1,
     .compared = Compared::as_stored,
     .meaning = "\"J\": the interest counts real days; blank, the calendar of the severance."},
    {.name = "IntUltFec",
     .width = 1,
     .meaning = "\"S\": the interest runs from the day after the last paid row, or from a later Ley 50 date."},
    {.name = "Pmc:RestaAus",
     .width = 1,
     .meaning = "\"N\": the absences of the window do not shorten the divisor of SCE05's average."},
    {.name = "Pmc:UltPerCer",
     .width = 1,
     .compared = Compared::as_stored,
     .meaning = "\"S\": SCE05's windows end with the last pay period that was processed."},

    // How SCE05 traces and times its run.
    {.name = "Debug", .kind = Kind::number, .meaning = "From 1 up, SCE05 writes its trace rows."},
    {.name = "DebugEmp",
     .width = 20,
     .compared = Compared::as_stored,
     .meaning = "Trimmed and not blank, it decides alone: SCE05 traces only the employee of that code."},
    {.name = "DebugAll", .kind = Kind::number, .meaning = "Not 0: SCE05 times its costly steps in the run log."},
    {.name = "Liq:TipCargaAcu",
     .width = 1,
     .compared = Compared::as_stored,
     .meaning = "\"A\": the timing rows show the pay as read from the hire date, not from the average's window."},
};

/// A variable of the older severance policies, or of the shared table.
}  // namespace vorta::severance::older

// An explicit specialization has to stand in a namespace that encloses its template.
// `vorta::severance::older` does not enclose `vorta::declared`, so that namespace is closed before
// this point and opened again after it, and the names are written in full. The specialization must
// also be declared before its first use would make the compiler instantiate the general member, so
// it has to precede `pmc`.
consteval std::span<const vorta::ConceptVariable>
vorta::declared::Table<vorta::VariableTable::severance_older>::variables() {
    // The qualified name matters: inside this member, plain `variables` would find the function
    // itself. The span takes its length from the array, so a new entry is covered with no count to
    // keep up. It points at the array without copying it, which holds because the array has static
    // storage; a span over a local array would dangle.
    return vorta::severance::older::variables;
}

namespace vorta::severance::older {

// `consteval` requires the name to be known while compiling, as in `pmc("Vlr_2")`; a name put
// together at run time does not compile. The result describes the variable and cannot hold its
// stored value, which is read when the result is passed to `ConceptVariables`. Both tables are
// named because the policies also use shared variables such as "Pmc:Debug", which has no entry
// above; "Debug" without the prefix does have one.
consteval Declared pmc(std::string_view name) {
    return declared::find<VariableTable::severance_older, VariableTable::shared>(name);
}

}  // namespace vorta::severance::older
