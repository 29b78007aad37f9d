#pragma once

// The concept variables that the simple vacation policies read. The premium policies of this folder read those of
// the vacation-balance family instead.

#include "policies/common/variables.h"

namespace vorta::vacation::simple {

inline constexpr ConceptVariable variables[] = {
    // All four.
    {.name = "sCPTCampo_1",
     .width = 1,
     .compared = Compared::as_stored,
     .meaning = "\"C\": years of 360 days and a commercial count of service; any other, real days."},
    {.name = "Pmc:EmpSenaLey50", .width = 4, .meaning = "\"S\": a Ley 50 date after the hire date takes its place."},

    // The salary base of SVA01, SVA02 and SVA03.
    {.name = "sCPTVlr_1",
     .kind = Kind::number,
     .meaning = "How far back the average salary looks: days, but pay periods in SVA02."},
    {.name = "sCPTAGRUP_CPT_AC",
     .width = 4,
     .kind = Kind::grouping,
     .compared = Compared::as_stored,
     .meaning = "The pay that is averaged."},
    {.name = "sCPTAGRUP_CPT_ah",
     .width = 4,
     .kind = Kind::grouping,
     .compared = Compared::as_stored,
     .meaning = "Its hours, when the average is added to the basic salary."},
    {.name = "sCPTAGRUP_CPT_BA",
     .width = 4,
     .kind = Kind::grouping,
     .compared = Compared::as_stored,
     .meaning = "The pay of the average by hours."},
    {.name = "sCPTAGRUP_CPT_BH",
     .width = 4,
     .kind = Kind::grouping,
     .compared = Compared::as_stored,
     .meaning = "The hours of the average by hours."},

    // SVA02, per payroll.
    {.name = "snoprima",
     .width = 1,
     .compared = Compared::as_stored,
     .meaning = "Under the qualifier \"Nm\" and a payroll, any text means that the payroll earns no premium."},

    // SVA03.
    {.name = "Pmc:Npag", .width = 4, .compared = Compared::as_stored, .meaning = "\"S\": nobody is consolidated."},
    {.name = "Pmc:Retirados",
     .width = 4,
     .meaning = "\"S\": of those who left, only those of the month of the run; any other, those of its year."},
    {.name = "Pmc:cpto_p",
     .width = 4,
     .compared = Compared::as_stored,
     .meaning = "The concept that stores the premium's balance; blank or \"No\", none."},
    {.name = "Pmc:Agr_Pag_PVac",
     .width = 4,
     .compared = Compared::as_stored,
     .meaning = "The grouping whose payments of the year and of the month the premium's row shows."},
    {.name = "Pmc:Anticipos",
     .width = 1,
     .compared = Compared::as_stored,
     .meaning = "\"S\": vacations taken in later years come off the balance too."},

    // SVAWE.
    {.name = "Tnc:RevAnosAnt",
     .kind = Kind::number,
     .meaning = "1: the days pending from earlier years count too, and those years' vacations are corrected."},
    {.name = "Debug", .kind = Kind::number, .meaning = "Not 0: SVAWE writes its trace rows."},
};

}  // namespace vorta::vacation::simple

consteval std::span<const vorta::ConceptVariable>
vorta::declared::Table<vorta::VariableTable::vacation_simple>::variables() {
    return vorta::vacation::simple::variables;
}

namespace vorta::vacation::simple {

consteval Declared pmc(std::string_view name) {
    return declared::find<VariableTable::vacation_simple, VariableTable::shared>(name);
}

}  // namespace vorta::vacation::simple
