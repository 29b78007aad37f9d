#pragma once

// The ways to split an entry's value. Each is made once per rule, reads its table a batch of employees at a time, and
// yields no share when it has nothing to split by.

#include "posting/share.h"

namespace vorta::posting {

using Shares = std::vector<Share>;

/// The percentages of a split by weight: whole ones, the last taking what the others leave of 100. The remainder is
/// settled on the percentages, so the rounded parts need not add up to the value.
class WholePercentages {
public:
    explicit WholePercentages(double total) : total_{total} {}

    double of(double weight, bool last) const;
    /// Counts a percentage as given. One that is not falls to the last.
    void give(double percentage) { given_ += percentage; }
    double given() const { return given_; }

private:
    double total_;
    double given_ = 0;
};

/// As the debits that the payroll posted for the employee and the concept, grouped by structure.
class PayrollLines {
public:
    struct Line : Structure {
        std::string empleado;
        double base = 0, valor = 0;
        VORTA_RECORD("MCN", empleado, base, valor, VORTA_STRUCTURE)
    };

    PayrollLines(const Job& job, const Rule& rule);

    /// A group whose account is substituted to blank has a share without account or value.
    Shares shares(const Entry& entry) const;
    /// Each group's own payroll value, and its part of the balance's days.
    std::vector<Ecse> ecse_rows(const Entry& entry) const;

private:
    BatchQuery<Line> lines_;
};

/// The month's payroll movements of some concepts.
BatchQuery<Rzd> movements_query(const Job& job, const sql::Statement& condition);
bool of_own_payroll(const Rzd& movement, const Emp& emp);

/// As the values of the employee's movements of a grouping, grouped by structure.
class Movements {
public:
    explicit Movements(const Job& job);

    Shares shares(const Entry& entry) const;

private:
    BatchQuery<Rzd> movements_;
};

/// A `DNOX` line, with the employee whose distribution it is.
struct DocumentLine : Structure {
    std::string empleado, cnsdnom, codigodist;
    double porcentaje = 0;
    VORTA_RECORD("DNOX", empleado, cnsdnom, codigodist, porcentaje, VORTA_STRUCTURE)
};

/// The lines of the employees' documents that meet `condition`, by document and code. The condition may use the
/// document's `TIPO`, `ANO`, `MES`, `PERIODO` and, as `TOTAL`, its percentage.
BatchQuery<DocumentLine> document_lines_query(const sql::Statement& condition);

/// By the percentages of the employee's first document that fits or, without one, by the hours of some movements.
class Documents {
public:
    struct Document {
        std::string empleado, cnsdnom, tipo, indicetrc, tpdistribuye;
        VORTA_RECORD("DNOM", empleado, cnsdnom, tipo, indicetrc, tpdistribuye)
    };

    Documents(const Job& job, const Rule& rule);

    Shares shares(const Entry& entry) const;

private:
    std::string cns_dnom_;  ///< The setting in force: the installation's, or else the concept's.
    bool search_;           ///< A document is looked for.
    bool to_hours_;         ///< The setting in force is "D": without a document, the hours split the value.
    BatchQuery<Rzd> hours_;
};

/// In equal parts among all the employee's distributions of the period, and within each by its percentages.
class PayrollDistributions {
public:
    explicit PayrollDistributions(const Job& job);

    /// Whether any employee has one.
    bool any() const { return any_; }
    Shares shares(const Entry& entry) const;

private:
    BatchQuery<DocumentLine> lines_;
    bool any_ = false;
};

}  // namespace vorta::posting
