/*
 * Turns a variable's name into its declaration while the program is being compiled. A policy
 * passes a name to pmc, which looks in the array below and in the shared table, and hands the
 * result to a reader of ConceptVariables such as is, number or text. The specialisation of
 * Table::variables links the array to that lookup, so it stands between the array and pmc. label
 * and append_value use the same declarations to name values in trace rows. The declarations are
 * constants; the values themselves are read at run time.
 */
#pragma once

// The concept variables that the seniority, special-bonus, percentage and indemnity policies read, spelt as operators
// see them in `CVR`. Every read goes through this table or the shared one, so that a misspelt name does not compile.
// Where two of the policies read one variable differently, its meaning says so, and the second reading is an
// override at its call site.

#include "policies/common/variables.h"

namespace vorta::other {

// A row names only what differs from the defaults of ConceptVariable. Designated initialisers must
// follow the order of its members, so width comes before kind, and meaning stands last. A default
// is written as text even for a count, and whole_count parses it: a "Pmc:Divisor" of 0 reads as 5.
// Amounts in hundredths are declared as stored and divided where they are read, as the vacation
// bonus does with "Pmc:Prim_Vac". Being inline, the array is one object for all the sources that
// include it.
inline constexpr ConceptVariable variables[] = {
    // Who is consolidated.
    {.name = "Pmc:EmpSenaLey50", .width = 4, .meaning = "\"S\": a Ley 50 date after the hire date takes its place."},
    {.name = "Pmc:Npag",
     .width = 4,
     .meaning = "\"S\": nobody is consolidated; SPGEN compares it as stored, so that there \"s\" consolidates."},
    {.name = "Pmc:Retirados",
     .width = 1,
     .meaning = "Which leavers are consolidated and how their row is closed; SPRAN and SPRV1 read two letters, and "
                "SPGEN compares it as stored."},
    {.name = "Pmc:Jubilados",
     .width = 1,
     .compared = Compared::as_stored,
     .meaning = "\"S\": pensioners are consolidated in the month of their pension."},
    {.name = "Pmc:TpApropiacion", .width = 4, .meaning = "What the appropriation of the month is, by its letter."},

    // The percentage.
    {.name = "Pmc:porc_Pag", .kind = Kind::number, .meaning = "The percentage, in hundredths of the base."},
    {.name = "Pmc:SaldoAnterior", .width = 5, .meaning = "\"N\": each month stands alone, with no previous balance."},
    {.name = "Pmc:AnoFiscal",
     .width = 4,
     .meaning = "\"S\": the accrual restarts with the fiscal period; SPRAN and SPRV1 read it whole, as the previous "
                "balance that restarts in January and July."},
    {.name = "Pmc:Periodicidad",
     .width = 10,
     .otherwise = "Anual",
     .meaning = "How often the fiscal period restarts: \"Anual\", or any other text for every half-year."},
    {.name = "Pmc:TipPago",
     .width = 4,
     .meaning = "The base: \"A\" the balances of a grouping, \"B\" the basic salary, \"M\" and \"%M\" the minimum "
                "salary."},
    {.name = "Pmc:DiasMes", .kind = Kind::count, .otherwise = "30", .meaning = "Days of a full month, in whole days."},
    {.name = "Pmc:DiasAno",
     .kind = Kind::count,
     .otherwise = "30",
     .meaning = "Divides the days worked, in whole days; despite its name a month by default."},
    {.name = "Pmc:Factor_pag",
     .kind = Kind::number,
     .meaning = "Divides the value; when not above 0, 12 on the minimum salary and 1 on any other base."},

    // The special bonus.
    {.name = "Pmc:TipConsol", .meaning = "The kind of bonus: \"Q\" five-yearly, \"A\" proportional."},
    {.name = "Pmc:Dias_Pag",
     .kind = Kind::number,
     .meaning = "In hundredths of a day: SPREP's bonus days, 13 for a five-yearly one when not above 0; SINDM's "
                "least days of a fixed-term contract."},
    {.name = "Pmc:Meses_Consol",
     .kind = Kind::number,
     .meaning = "Months over which the bonus is appropriated; when not above 0, 12 for a five-yearly bonus and 11 "
                "for a proportional one."},
    {.name = "Pmc:Dias_Minimos",
     .kind = Kind::number,
     .meaning = "Least days of service; SPREP reads 360 when it is not above 0, SPGEN also asks it of a period not "
                "yet due."},
    {.name = "Pmc:FechaCorte",
     .kind = Kind::date,
     .meaning = "Service counts up to this day; without it, up to 30 November of the calculation year."},
    {.name = "Pmc:DivModulo",
     .kind = Kind::count,
     .otherwise = "5",
     .meaning = "Years between five-yearly bonuses, in whole years."},

    // The indemnity.
    {.name = "Pmc:Compara", .width = 4, .meaning = "\"S\": the indemnity is compared with that of \"Pmc:CptoOtr\"."},
    {.name = "Pmc:CptoOtr",
     .width = 4,
     .compared = Compared::as_stored,
     .meaning = "The concept whose indemnity is compared."},
    {.name = "Pmc:Dias_Sal_Pro",
     .kind = Kind::number,
     .meaning = "Days back from the calculation date in which absences count; below 1 in whole days, the year's."},
    {.name = "Pmc:Dias_Indem",
     .kind = Kind::number,
     .meaning = "Days of a year of seniority; below 1 in whole days, those of \"Pmc:Dias_Sal_Pro\"."},
    {.name = "Pmc:Sustlab",
     .width = 1,
     .compared = Compared::as_stored,
     .meaning = "\"I\": service counts from the alternative start date."},
    {.name = "Pmc:CrtFijo",
     .width = 1,
     .compared = Compared::as_stored,
     .meaning = "\"S\": the contracts are fixed-term, and are paid to their expiry."},
    {.name = "Pmc:ForzaSalMes",
     .width = 1,
     .compared = Compared::as_stored,
     .meaning = "\"S\": a fixed-term contract is paid on the basic salary."},
    {.name = "Pmc:Tabla",
     .width = 2,
     .compared = Compared::as_stored,
     .meaning = "The legal table, when the concept names none."},
    {.name = "Pmc:OtrTbl", .width = 2, .compared = Compared::as_stored, .meaning = "The table for a high salary."},
    {.name = "Pmc:OtrTbl3", .width = 2, .compared = Compared::as_stored, .meaning = "The table for an early hire."},
    {.name = "Pmc:OtrTbl4", .width = 2, .compared = Compared::as_stored, .meaning = "The table for the earliest hire."},
    {.name = "Pmc:OtrTbl5",
     .width = 2,
     .compared = Compared::as_stored,
     .meaning = "The table for an early hire with a high salary."},
    {.name = "Pmc:Nslmin", .kind = Kind::number, .meaning = "Minimum salaries above which a salary is high."},
    {.name = "Pmc:MnjAntg", .width = 4, .meaning = "\"S\": an early hire is one of \"Pmc:NroAnos\" years ago or more."},
    {.name = "Pmc:NroAnos", .kind = Kind::number, .meaning = "Years back of the early hires under \"Pmc:MnjAntg\"."},
    {.name = "Pmc:Fecha_Corte", .kind = Kind::date, .meaning = "The last hire date that is early."},
    {.name = "Pmc:Fecha_Corte2", .kind = Kind::date, .meaning = "The last hire date that is earliest."},
    {.name = "Pmc:ValiRelLab", .width = 4, .meaning = "\"N\": there are no earliest hires."},
    {.name = "Pmc:TipoTabla",
     .width = 4,
     .meaning = "How the table is read: \"I\" in the tax table, \"SI\" flat days, \"CH\" flat unless the table "
                "changes, any other by years."},
    {.name = "Pmc:TpIndemn", .width = 1, .meaning = "\"E\": the table is interpolated between whole years."},
    {.name = "Pmc:Tbl_Adic",
     .width = 2,
     .compared = Compared::as_stored,
     .meaning = "The table of the additional indemnity."},
    {.name = "Pmc:Tbl_Cond",
     .width = 2,
     .meaning = "How that table is read: \"S\" by months, \"P\" by whole years in days, \"A\" by years beyond "
                "\"Pmc:AnoTopAdc\"."},
    {.name = "Pmc:AnoTopAdc", .kind = Kind::number, .meaning = "Years that earn no additional indemnity under \"A\"."},

    // Final settlements and payments.
    {.name = "Pmc:AgrCptRetiro",
     .width = 20,
     .kind = Kind::grouping,
     .compared = Compared::as_stored,
     .meaning = "The concepts of a final settlement that pay the balance."},
    {.name = "Pmc:VerEMR", .meaning = "\"S\": settlements of earlier periods of employment count."},
    {.name = "Pmc:TpInfCnsl", .meaning = "\"P\": the accumulated payments are the balance that closed the half-year."},

    // Absences.
    {.name = "Pmc:TipAu", .width = 4, .meaning = "Absences are counted unless it is blank."},
    {.name = "Pmc:Fi_Au", .kind = Kind::date, .meaning = "Fixed first day of the absences counted."},
    {.name = "Pmc:Ff_Au", .kind = Kind::date, .meaning = "Fixed last day of the absences counted."},
    {.name = "Pmc:Agrup_Cpt_AU",
     .width = 4,
     .kind = Kind::grouping,
     .compared = Compared::as_stored,
     .meaning = "The types of absence counted."},
    {.name = "Pmc:APlicaAu",
     .width = 1,
     .meaning = "\"A\" or \"T\": absences are taken off; SPGEN takes the last year's under \"A\" and those of the "
                "window under \"T\"."},

    // The vacation bonus.
    {.name = "Pmc:AUPromedio",
     .width = 1,
     .meaning = "\"U\": the average is told of the last year's absences instead of those taken off."},
    {.name = "Pmc:Anticipos", .width = 1, .meaning = "\"S\": periods planned for a later year count."},
    {.name = "Pmc:Porcion", .width = 1, .meaning = "\"S\": periods not yet due count, in part."},
    {.name = "Pmc:Topesaldo", .kind = Kind::number, .meaning = "A period's pending days must exceed it."},
    {.name = "Pmc:SLrPrima",
     .width = 1,
     .compared = Compared::as_stored,
     .meaning = "\"A\": a period's average ends on its planned departure."},
    {.name = "Pmc:VlrFijo", .kind = Kind::number, .meaning = "What a period is worth under the salary kind \"F\"."},
    {.name = "Pmc:DiaAno",
     .kind = Kind::number,
     .meaning = "Days of the year; when not above 0, 360 on a commercial calendar and the year's days on any other."},
    {.name = "Pmc:Tp_Prim",
     .width = 4,
     .meaning = "The bonus kind: \"D\" the pending days, \"V\" \"Pmc:Prim_Vac\" days a period."},
    {.name = "Pmc:Prim_Vac", .kind = Kind::number, .meaning = "Bonus days of a period, in hundredths."},
    {.name = "Pmc:tbl_antg",
     .width = 2,
     .compared = Compared::as_stored,
     .meaning = "The seniority class that prices a period when no bonus kind does."},
    {.name = "Pmc:Dias_antg", .kind = Kind::count, .otherwise = "365", .meaning = "Days of a year of seniority."},
    {.name = "Pmc:UltPerCer", .width = 1, .meaning = "\"S\": the average ends with the payroll's last closed period."},

    // The seniority bonus.
    {.name = "TablaAntg",
     .width = 4,
     .compared = Compared::as_stored,
     .meaning = "The seniority class; installations hold it without the prefix of the others."},
    {.name = "Pmc:TablaAntg1",
     .width = 4,
     .compared = Compared::as_stored,
     .meaning = "SPRV1's seniority class for those hired from \"Pmc:FechaLim1\" on."},
    {.name = "Pmc:FechaLim1", .kind = Kind::date, .meaning = "SPRV1: the first hire date of \"Pmc:TablaAntg1\"."},
    {.name = "Pmc:FechaLim2", .kind = Kind::date, .meaning = "SPRV1: from this hire date on there is no bonus."},
    {.name = "Pmc:TipCldProm",
     .width = 1,
     .compared = Compared::as_stored,
     .meaning = "Calendar of the average's window; blank, that of the count."},
    {.name = "Pmc:F_UlPag", .kind = Kind::date, .meaning = "The last payment of the bonus; without it, worked out."},
    {.name = "Pmc:Dias_semestre",
     .kind = Kind::number,
     .meaning = "Days of a year of seniority; when not above 0, 360 on a commercial calendar and 365 on any other."},
    {.name = "Pmc:DivDias", .kind = Kind::count, .otherwise = "1", .meaning = "Divides the table's value."},
    {.name = "Pmc:Divisor", .kind = Kind::count, .otherwise = "5", .meaning = "Years of a step, in whole years."},
    {.name = "Pmc:MnjFebrero", .meaning = "\"N\": a commercial count of days does not complete February to 30."},
    {.name = "Prs:CalculaDias", .width = 4, .meaning = "\"S\": the days accrued are those of the average."},
    {.name = "Pmc:ApropiaPosit", .meaning = "\"S\": the appropriation is never negative."},
    {.name = "Pmc:AgrPagPrmAct",
     .width = 20,
     .compared = Compared::as_stored,
     .meaning = "The grouping of the bonus paid in the month."},
    {.name = "Pmc:F_iniPag", .kind = Kind::date, .meaning = "Its first day, when not the month's."},
    {.name = "Pmc:Agr_Pag_Prm",
     .width = 20,
     .compared = Compared::as_stored,
     .meaning = "The grouping of the bonus paid in the year."},
    {.name = "Pmc:Fch_Ini_Pag", .kind = Kind::date, .meaning = "Its first day, when not the year's."},
    {.name = "Pmc:PagosACU", .meaning = "\"S\": under \"P\" a leaver keeps the accumulated payments."},
    {.name = "Pmc:Paga_Int", .meaning = "\"S\": the bonus earns interest."},
    {.name = "Pmc:PorcFijo", .meaning = "\"S\": the interest is the legal 12 % on severance, however few the days."},
    {.name = "Pmc:Porc_int", .kind = Kind::number, .meaning = "The rate of the interest, in hundredths."},
    {.name = "Pmc:DiaInt", .kind = Kind::number, .meaning = "Days in which the rate is earned."},
    {.name = "Pmc:AgrPagInt",
     .width = 20,
     .compared = Compared::as_stored,
     .meaning = "The grouping of the interest paid."},
    {.name = "Pmc:F_iniPagInt", .kind = Kind::date, .meaning = "Its first day, when not the month's."},
};

}  // namespace vorta::other

// Supplies the rows behind VariableTable::other. It must be declared before anything makes the
// compiler instantiate the general version, which is why it precedes pmc. It stands outside
// vorta::other because a member of vorta::declared can be specialised only from a namespace that
// encloses it. The span points at the array, which has static storage, so nothing is copied and
// the view does not dangle. The array's length is deduced, so a new row is picked up without a
// change here.
consteval std::span<const vorta::ConceptVariable> vorta::declared::Table<vorta::VariableTable::other>::variables() {
    return vorta::other::variables;
}

namespace vorta::other {

// Being consteval, it takes only a name known at compile time, and no search is left for run time.
// Names that the array above does not hold, such as "Pmc:TipCld" or "Pmc:Orden", have to come from
// the shared table. No prefix is added, so "TablaAntg" and "Prs:CalculaDias" are written out as
// they are declared. A policy that reads a variable in its own way wraps the result, as SPGEN does
// with as_stored(pmc("Pmc:Npag")), and the row stays as it is for the others.
consteval Declared pmc(std::string_view name) {
    return declared::find<VariableTable::other, VariableTable::shared>(name);
}

/// A count of whole days or years: its whole part is what must be above 0, so "0.5" reads the default, where
/// `ConceptVariables::integer` would give 0.
int whole_count(const ConceptVariables& v, const Declared& variable);

/// A variable's name as a trace row shows it before its value, between blanks; as declared, so that the row cannot
/// misspell it.
struct Label {
    // A view that owns no text, so it must refer to characters that outlive the label, as a
    // declared name does. The struct exists to give such names a type of their own: overload
    // resolution can then choose the append_value below, which adds the blanks, over one meant for
    // ordinary text.
    std::string_view name;
};
// Goes through pmc, so a name in neither table stops the build, and shared names such as
// "Pmc:TipCld" work as well. A trace call puts the label directly before its value, as in
// label("Pmc:VlrFijo"), vlr_fijo. The label carries the name alone, so the value still has to be
// passed next to it.
consteval Label label(std::string_view name) { return {pmc(name).declaration().name}; }
// Extends the row in place and keeps what it already holds: a row ending in "15" goes on as "15
// Pmc:Topesaldo ", ready for the value. Callers therefore put no blanks of their own around a
// label, unlike the plain pieces of a trace row, such as " SldVac$ ", which bring theirs. It is
// inline because the header defines it and several sources include it.
inline void append_value(std::string& row, Label named) { row.append(" ").append(named.name).append(" "); }

}  // namespace vorta::other
