#pragma once

#include "support/company.h"

namespace vorta {

/// A company with a vacation concept "VACA" on the commercial calendar, whose payments are the grouping "PVAC" of the
/// concept "0120", and a concept "PRVA" for its premium, with "PPVA" and "0121". Employee "1" was hired on 2023-01-01
/// at 100,000 a day, and so by 2025-06-30 has served 900 days and earned 37.5 of vacation.
class VacationCompany : public Company {
public:
    using Variables = std::vector<sample::Variable>;

    static inline const Date june = 2025y / 6 / 30, may = 2025y / 5 / 31;

    explicit VacationCompany(const std::string& politica, const Variables& variables = {},
                             sql::Engine engine = sql::Engine::sqlite)
        : Company{engine} {
        group("PVAC", {"0120"});
        group("PPVA", {"0121"});
        define("VACA", politica,
               {{"Pmc:TipCld", "C"},
                {"Pmc:Agr_Pag_Vac", "PVAC"},
                {"Pmc:AgrPagVacAct", "PVAC"},
                {"Pmc:AgrCptRetiro", "PVAC"}});
        define("PRVA", "", {{"Pmc:Agr_Pag_Vac", "PPVA"}, {"Pmc:AgrPagVacAct", "PPVA"}});
        for (const auto& [name, value] : variables) set("VACA", name, value);
        hire("1", 2023y / 1 / 1, 3'000'000);
    }

    /// A paid vacation of employee "1", in a period of 15 days. `adjust` may change the row before it is stored.
    void vacation(Date departure, double days, const std::function<void(Vac&)>& adjust = {}) {
        Vac vac{.cnsvac = ++last_cnsvac_,
                .empleado = "1",
                .ano = departure.year(),
                .cns = 1,
                .estado = "2",
                .f_sal_p = departure,
                .f_sal_r = departure,
                .dias_p = 15,
                .dias_t = days};
        if (adjust) adjust(vac);
        add(vac);
    }

    /// Runs "VACA", and returns the row of employee "1".
    std::optional<Ecs> balance(Date date = june) {
        consolidate("VACA", date);
        return ecs("1", "VACA", date);
    }

private:
    std::int64_t last_cnsvac_ = 0;
};

/// The balance, the appropriation, the month's payments and the accumulated ones.
using Booked = std::array<double, 4>;

inline std::optional<Booked> booked(const std::optional<Ecs>& row) {
    if (!row) return std::nullopt;
    return Booked{row->vlrsldact, row->vlrapract, row->vlrpagact, row->vlrpagacu};
}

/// Names a case of a table in a failure.
inline std::string described(const VacationCompany::Variables& variables) {
    std::string text;
    for (const auto& [name, value] : variables) text += name + '=' + value + ' ';
    return text;
}

}  // namespace vorta
