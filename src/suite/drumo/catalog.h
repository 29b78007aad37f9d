#pragma once

#include <map>
#include <span>
#include <typeindex>

#include "suite/drumo/system_variables.h"
#include "suite/drumo/variables.h"
#include "suite/zedra/employees.h"

namespace vorta {

/// Both ends belong to it.
struct Period {
    Date from, to;

    bool holds(Date date) const { return from <= date && date <= to; }
};

/// The payroll services that need only the reference tables. Each table is read once, when first needed, and kept for
/// the catalog's life: one run. Look-ups give null, blank or nothing for a blank or unknown code.
class Catalog {
public:
    explicit Catalog(sql::Database& db) : db_{db} {}
    Catalog(const Catalog&) = delete;

    sql::Database& db() const { return db_; }

    /// A whole reference table, ordered by its columns.
    template <class Record>
    const std::vector<Record>& all() {
        std::shared_ptr<const void>& rows = tables_[typeid(Record)];
        if (!rows) rows = std::make_shared<std::vector<Record>>(sql::select<Record>(db_, by(sql::columns<Record>())));
        return *static_cast<const std::vector<Record>*>(rows.get());
    }

    // Variables.

    ConceptVariables variables(const std::string& concepto);
    /// A system variable as declared, cut to its width; a missing one is created with its default, listed under
    /// `proceso`. Call it before the transaction.
    std::string leervsv(const DeclaredSystemVariable& variable, std::string_view proceso = {});
    /// The same, read as a number: blank is 0, and a text that is not a number throws `UnreadableSetting`.
    double number(const DeclaredSystemVariable& variable, std::string_view proceso = {});
    /// The system variables whose `PROCESO` lists that procedure, trace and display switches first.
    std::vector<Vsv> o_llenacolavsv(std::string_view proceso);
    /// The system variable "VRBSYS:n".
    double leervrbsys(int n);
    /// The year's legal minimum salary as stored, or 0.
    StoredNumber leeresso_p(const std::string& ano);

    // Rows by code.

    const Cpt* cpt(const std::string& concepto);
    const Tnm* tnm(const Classification& of);
    const Cnm* cnm(const Classification& of);
    const Nom* nom(const Classification& of);
    const Apt* apt(const std::string& ausencia);
    /// The `CAD` rows of a grouping.
    std::span<const Cad> grouping(std::string_view agrupacion);
    /// From one of the `code_lists`.
    const std::string& description(std::string_view code_list, const std::string& codigo);
    /// From the general table of that name; "Tge:Ubg" and "Ubg" name the same.
    std::string vertge(std::string_view tabla, const std::string& codigo);
    const Dtr* verdtr(std::string_view clasifica);

    // Calendars.

    /// First start and last end of the payroll's ordinary periods in the month of `date`.
    std::optional<Period> o_prdact(const Classification& payroll, Date date);
    /// The end of the payroll's period that holds `date`, or `date` itself.
    Date o_periodos(const Classification& payroll, Date date);
    /// The payroll's ordinary pay period that holds `date`, if `CPR` has one.
    std::optional<Period> pay_period(const Classification& payroll, Date date);

    // Ranges and rates.

    /// The row of the seniority class that holds `measure` or, failing that, its whole part.
    const Tag* seniority_row(std::string_view clase_antg, double measure);
    /// The row for the years of service from `f_antiguedad` to `date`.
    const Tag* o_tbantg(std::string_view clase_antg, Date date, Date f_antiguedad, double year_days);
    struct TagAnswer {
        const Tag* row = nullptr;
        double number = 0;  ///< With a row, `VAR_ANTG_01` of the class's lowest one.
    };
    TagAnswer o_tbtag(std::string_view clase_antg, double measure);
    const Tim* o_tabimp(std::string_view tabla, double measure);
    /// `salary` at the latest rate on or before `date`; nothing when there is no rate.
    std::optional<double> polsalariomnd(double salary, std::string_view moneda, std::string_view tipo_tasa, Date date);

private:
    static sql::Statement by(const std::vector<std::string>& columns);

    /// A system variable, without creating it.
    std::optional<std::string> system_variable(std::string_view name);

    sql::Database& db_;
    std::map<std::type_index, std::shared_ptr<const void>> tables_;
    std::map<std::string, ConceptVariables> variables_;
    std::map<std::string, std::vector<Cad>, std::less<>> groupings_;
    std::map<std::string, std::map<std::string, std::string>, std::less<>> descriptions_;
    std::map<std::tuple<std::string, std::string, int>, std::optional<Period>> month_periods_;
    std::map<int, double> numbered_variables_;
};

/// The number of the last day of the date's month.
inline int o_lastday(Date date) { return date.last_of_month().day(); }

}  // namespace vorta
