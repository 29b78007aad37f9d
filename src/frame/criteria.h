#pragma once

// The classification criteria, `GLO:QCL`: what filters a run, orders it and breaks its listing. They are data, a
// field from a fixed list and two values, so that no criterion can change a statement.

#include <span>

#include "suite/zedra/employees.h"

namespace vorta {

/// An employee column that can be classified by.
struct EmpField {
    std::string_view column;
    std::string Emp::*member;
    std::size_t width = 20;
};

/// One way of classifying employees.
struct Classifier {
    std::string_view clasifica;  ///< Its caption.
    std::string_view campo;      ///< Its fields as listings show them: "EMP:AREA".
    std::vector<EmpField> fields;

    /// The most characters that a from- or to-value has.
    std::size_t width() const;
};

/// The sixteen that the user may choose from, in the order they are offered.
std::span<const Classifier> classifiers();
/// The one with that caption, whatever its case; or null.
const Classifier* find_classifier(std::string_view clasifica);

struct Criterion {
    const Classifier* by = nullptr;
    int cns = 0;  ///< Priority: the highest sorts and breaks first; 0 is not selected.
    /// A payroll is written as two characters of type, blank-padded, and then the class.
    std::string desde;
    std::optional<std::string> hasta = "";  ///< Nothing for no upper limit.

    /// On the columns of `table`, which has the employee's fields.
    sql::Statement condition(std::string_view table = "EMP") const;
    bool operator==(const Criterion&) const = default;
};

struct Criteria {
    std::vector<Criterion> rows;

    /// A fresh list: every classifier, with the company's selected; or only that one.
    static Criteria offered(std::string_view indice_cia, bool only_company = false);

    /// The rows with a priority, highest first.
    std::vector<Criterion> selected() const;
    /// The selected row of that caption, or null.
    const Criterion* find_selected(std::string_view clasifica) const;
    /// `GLO:FILTRADO`; empty when nothing is selected.
    sql::Statement filtrado(std::string_view table = "EMP") const;
    bool operator==(const Criteria&) const = default;
};

/// How a listing sorts its employees and where it breaks. The employee code is always the last tie-breaker.
struct Order {
    std::vector<const Classifier*> levels;
    bool then_apellido = false;
    bool in_capitals = false;  ///< Breaks show the names of its fields upper-cased.

    /// The order that the criteria ask for: by surname when they are listed but none is selected.
    static Order of(const Criteria& criteria);
    /// The order that a "Pmc:Orden" asks for, one letter per level; blank means "N,L".
    static Order of_letters(std::string_view letters);

    /// `GLO:ORDEN`: "EMP.AREA,EMP.APELLIDO".
    std::string text() const;
    /// Compares bytewise as the employees do, field by field.
    std::string sort_key(const Emp& emp) const;
};

}  // namespace vorta
