#pragma once

#include "runtime/sql/database.h"

namespace vorta::sample {

/// The sample company has been paid up to this day, and consolidated up to the month before.
inline const Date month_end{2025, 6, 30};

/// Fills an initialised database with a made-up Colombian company. The same size always gives the same company, and
/// an employee is the same in every size. Throws `Refused` if the database already has employees or concepts.
void create_company(sql::Database& db, const std::string& usuario, int employees);

}  // namespace vorta::sample
