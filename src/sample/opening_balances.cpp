/*
 * Queries active employees hired by the end of 2024, works out days and value for each, and writes
 * them as fixed-width lines.
 */
#include "sample/opening_balances.h"

#include <fmt/format.h>

#include "runtime/file.h"
#include "runtime/number.h"

namespace vorta::sample {

std::filesystem::path write_opening_balances(sql::Database& db, const std::filesystem::path& folder) {
    const Date year_end{2024, 12, 31};
    // History holds pay per period, so dividing by the period's days gives a daily rate for both
    // payrolls.
    const sql::Statement employees{
        "SELECT EMP.EMPLEADO, EMP.F_ANTIGUEDAD,"
        " (SELECT SALARIO FROM HSL WHERE HSL.EMPLEADO = EMP.EMPLEADO AND F_AUMENTO <= ?"
        "  ORDER BY F_AUMENTO DESC, CNSHSL DESC LIMIT 1) / TNM.DIAS_P"
        " FROM EMP JOIN TNM ON TNM.TIPO_NOM = EMP.TIPO_NOM"
        " WHERE EMP.ESTADO = '' AND EMP.F_ANTIGUEDAD <= ? ORDER BY EMP.EMPLEADO",
        year_end, year_end};

    std::error_code reported_on_writing;
    std::filesystem::create_directories(folder, reported_on_writing);
    const std::filesystem::path path = folder / "saldos-iniciales.txt";
    OutputFile file{path};
    db.query(employees, [&](const sql::Row& row) {
        // The hiring month counts in full: September gives 13 - 9 = 4 months, and 15 * 4 / 12 = 5
        // days.
        const int months_since_anniversary = 13 - row.date(1).month();
        const double days = whole(15.0 * months_since_anniversary / 12);
        // Widths are fixed, so any change shifts the fields after it.
        file.write(fmt::format("{:20}202412VACA31122024{:96}{:08.0f}{:08.0f}\r\n", row.text(0), "", days,
                               round_to(days * row.real(2))));
    });
    file.publish();
    return path;
}

}  // namespace vorta::sample
