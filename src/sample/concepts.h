#pragma once

// The sample company's concepts, one function per family of policies.
//
// Pay concepts, and the groupings that hold them:
//
//   0001 salary        SALA          0010 overtime       VARI, EXTR     0011 commissions    VARI, VARV
//   0100 severance     PCES          0101 its interest   PINT           0110 service bonus  PPRI
//   0120 vacations     PVAC          0121 vacation premium  PPVA        0130 other bonuses  PBON
//
// INGR holds all earnings (0001, 0010, 0011). Final settlements have lines of 0100, 0101, 0110 and 0120.

#include <initializer_list>

#include "runtime/sql/database.h"

namespace vorta::sample {

inline constexpr auto transport_allowance = "200000";

/// Labour relations.
inline constexpr auto ley50 = "L50", old_regime = "ANT", integral_salary = "INT";

struct Variable {
    std::string name, value;
};

/// Adds a concept with its policy and its variables.
void add_concept(sql::Database& db, const std::string& concepto, const std::string& descripcion,
                 const std::string& politica, std::initializer_list<Variable> variables);
/// Adds a grouping whose concepts all add in full.
void add_grouping(sql::Database& db, const std::string& agrupacion, const std::string& descripcion,
                  std::initializer_list<std::string> concepts);

void add_other_benefits(sql::Database& db);
void add_severance(sql::Database& db);
void add_vacation_balances(sql::Database& db);
void add_vacation_premiums(sql::Database& db);
void add_older_severance(sql::Database& db);
void add_bonus(sql::Database& db);
void add_simple_vacations(sql::Database& db);

/// The accounts and rules that post the statutory concepts, and the distributions of some employees.
void add_accounting(sql::Database& db);

}  // namespace vorta::sample
