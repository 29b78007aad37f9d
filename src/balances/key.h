#pragma once

#include "suite/zedra/balances.h"

namespace vorta::balances {

/// What tells one `ECS` row from another.
struct Key {
    std::string empleado, ano, mes, concepto;
    Date f_cons;

    static Key of(const Ecs& row) { return {row.empleado, row.ano, row.mes, row.concepto, row.f_cons}; }
    sql::Statement condition() const;
    friend auto operator<=>(const Key&, const Key&) = default;
};

/// One concept's rows in one slice. The table holds them together, in employee order.
struct Stretch {
    Date f_cons;
    std::string ano, mes, concepto;

    static Stretch of(const Key& key) { return {key.f_cons, key.ano, key.mes, key.concepto}; }
    sql::Statement condition() const { return Slice{ano, mes, f_cons}.condition(concepto); }
    friend auto operator<=>(const Stretch&, const Stretch&) = default;
};

/// Those of the slices that `wanted` accepts, by date and period; of one concept, if given. One seek for each.
std::vector<Stretch> read_stretches(sql::Database& db, const std::function<bool(const Slice&)>& wanted,
                                    const std::optional<std::string>& concepto);

std::optional<Ecs> read_balance(sql::Database& db, const Key& key);

}  // namespace vorta::balances
