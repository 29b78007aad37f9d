#pragma once

// The figures that labour law sets and the rules count with. A concept variable may give another; these are what
// holds when it gives none. Each names the norm that sets it and since when it holds, or says that it is a practice.

namespace vorta::legal {

/// A commercial month: every month counts 30 days, whatever the calendar says. It is the practice by which payroll
/// turns a month's salary into a day's and counts service in months, and the rules count so.
inline constexpr int month_days = 30;
/// A commercial year: twelve commercial months. Severance accrues a month's pay in each year of service, and in part
/// for a part of one (Código Sustantivo del Trabajo, Decretos 2663 y 3743 de 1950, artículo 249), so that a year of
/// 360 days accrues a month's pay; from 1991, Ley 50 de 1990 (artículo 99) settles it each year at 31 December.
inline constexpr int year_days = 12 * month_days;
/// The yearly interest due on the severance balance: 12 %, or its part for a part of a year (Ley 52 de 1975,
/// artículo 1, from 1975). Under the yearly settlement of Ley 50 de 1990, from 1991, the employer pays it to the worker
/// on the balance at 31 December (artículo 99, numeral 2).
inline constexpr double severance_interest = 0.12;

}  // namespace vorta::legal
