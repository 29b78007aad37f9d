#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "launcher/launch.h"
#include "sample/concepts.h"
#include "support/sandbox.h"

namespace vorta {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

inline void PrintTo(Date date, std::ostream* out) { *out << date.iso(); }

/// A small company in a real database, with no employees and no concepts yet. It has one monthly payroll ("M", "01":
/// 30 days of 8 hours, commercial calendar, 15 vacation days), the relations "L50" and "INT", a deductible absence
/// type "SUSP", a minimum salary of 1,423,500 in 2025, and its last annual consolidation on 2024-12-31. The user
/// "ana" has every right, and today is 2025-07-03. Its accounting periods are the months of 2015 to 2030.
class Company {
public:
    explicit Company(sql::Engine engine = sql::Engine::sqlite);

    /// Hires under Ley 50 with a monthly salary. `adjust` may change the row before it is stored.
    void hire(const std::string& empleado, Date hired, double salary, const std::function<void(Emp&)>& adjust = {});
    /// Marks the employee as retired on that day.
    void retire(const std::string& empleado, Date left);
    /// A paid final settlement of that day, with a value per concept.
    void settle(const std::string& empleado, Date left, const std::vector<std::pair<std::string, double>>& lines);
    void pay(const std::string& empleado, const std::string& concepto, Date fecha, double valor, double horas = 0);
    void absent(const std::string& empleado, Date from, double days);
    /// A stored balance.
    void carry(const std::string& empleado, const std::string& concepto, Date f_cons, double vlrsldact);

    void define(const std::string& concepto, const std::string& politica,
                std::initializer_list<sample::Variable> variables = {});
    /// Adds or replaces a concept variable.
    void set(const std::string& concepto, const std::string& name, const std::string& value);
    void set_system(const std::string& name, const std::string& value);
    void group(const std::string& agrupacion, std::initializer_list<std::string> concepts);
    template <class Record>
    void add(const Record& row) {
        sql::insert<Record>(db, {row});
    }

    /// Runs the launch at that date, in its own period.
    RunOutcome run(Date fecha, const Launch& launch);
    /// Runs one concept, and expects it not to fail.
    Tally consolidate(const std::string& concepto, Date fecha);

    std::optional<Ecs> ecs(const std::string& empleado, const std::string& concepto, Date f_cons);
    std::optional<Ces> ces(const std::string& empleado, Date f_liq);
    std::string log();
    /// The lines of a file of the work folder, such as "Scegnana.txt", in UTF-8 and without their line ends.
    std::vector<std::string> lines(const std::string& file) const;

    Sandbox sandbox;
    sql::Database& db;
    Context ctx;
};

}  // namespace vorta
