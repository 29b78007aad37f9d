#pragma once

#include "posting/request.h"
#include "suite/zedra/ledger.h"
#include "support/company.h"

namespace vorta {

using testing::ElementsAre;
using testing::IsEmpty;

/// A company ready to post June 2025: the concept "CESA" with a debit rule on account 5105, whose cost centre is the
/// balance's, and the employee "12" of cost centre "E1" with an appropriation of 1000 in cost centre "B1".
struct Books : Company {
    static inline const Date june_30{2025, 6, 30};

    explicit Books(sql::Engine engine = sql::Engine::sqlite) : Company{engine} {
        add(Cpc{"01", "2025", "06", 2025y / 6 / 1, june_30});
        define("CESA", "SCEGN");
        add_rule("5105", "D");
        add_employee("12", 1000);
    }

    void add_rule(const std::string& cuenta, const std::string& tipo, const std::string& comprobante = "PRV") {
        add(Ccu{.concepto = "CESA",
                .cuenta = cuenta,
                .tipo = tipo,
                .tp_fte = "L",
                .idf_prv = "C",
                .comprobante = comprobante,
                .ind_tercero = "N",
                .ind_cco = "Movimiento",
                .estructura = "CCOSTO"});
    }

    void add_employee(const std::string& empleado, double vlrapract, const std::string& ccosto = "E1") {
        hire(empleado, 2020y / 1 / 1, 1, [&](Emp& emp) { emp.ccosto = ccosto; });
        Ecs ecs{.empleado = empleado,
                .ano = "2025",
                .mes = "06",
                .concepto = "CESA",
                .f_cons = june_30,
                .prdapract = 2.5,
                .vlrapract = vlrapract,
                .vlrsldact = 6000};
        ecs.ccosto = "B1";
        add(ecs);
    }

    std::optional<Posted> post(PostingRequest request = {}) {
        request.ano = "2025";
        request.mes = "06";
        request.fecha = june_30;
        return wiccontecs(ctx, request.text());
    }

    /// Those columns of each row that `from` selects, joined by blanks; an empty one shows as "-".
    std::vector<std::string> rows(const std::string& columns,
                                  const std::string& from = "MCN WHERE TIPO_PPR = 'C' ORDER BY CNSMCN") {
        std::vector<std::string> found;
        db.query("SELECT " + columns + " FROM " + from, [&](const sql::Row& row) {
            std::vector<std::string> values;
            for (int i = 0; i <= std::ranges::count(columns, ','); ++i) {
                const std::string_view text = row.text(i);
                values.emplace_back(text.empty() ? "-" : text.substr(0, text.size() - (text.ends_with(".0") ? 2 : 0)));
            }
            found.push_back(join(values, " "));
        });
        return found;
    }

    /// Posts, and shows the lines.
    std::vector<std::string> posted(const std::string& columns = "COD_CONTABLE, CCOSTO, VALOR") {
        EXPECT_TRUE(post()) << log();
        return rows(columns);
    }
};

}  // namespace vorta
