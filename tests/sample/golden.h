#pragma once

// What the golden files of tests/sample/golden need: a month's work as the headless host does it, the stored rows as
// kept, and the comparison with the kept text, which `scripts/golden` writes again (VORTA_GOLDEN=write).

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "launcher/request.h"
#include "listing/columns.h"
#include "policies/vacation/simple_questions.h"
#include "support/sample_company.h"
#include "support/scripted_screen.h"

namespace vorta::golden {

/// A screen that accepts whatever the vacation listings propose, earlier years included.
struct Desk : ScriptedScreen, vacation::simple::Questions {
    std::optional<vacation::simple::Answers> ask_vacation_parameters(
        vacation::simple::Asker, const vacation::simple::Answers& proposal) override;
};

/// A cell as the listing holds it: a number in full, a date as ISO.
std::string exact(const listing::Cell& cell);

/// Holds `text` to the kept file `name` of tests/sample/golden, or writes the file when rewriting on SQLite.
void hold(sql::Engine engine, const std::filesystem::path& name, const std::string& text);

/// The rows as `written_rows` gives them, less the columns that the clock fills and those left at their default (an
/// empty text or date, a zero), which each column has only one of. A column that copies the employee's own value from
/// `EMP` under its own name (the classification, `NROCONTRATO`, `F_ANTIGUEDAD`) is left out where it holds that value,
/// and kept where it does not, even blank, so that a wrong copy shows.
std::string stored(sql::Database& db);

/// The lines of `after` that `before` lacks, marked "+", and those that it lost, marked "-".
std::string moved(const std::string& before, const std::string& after);

/// Runs `work` and then puts back what the tables that the module writes held before it, so that a run on request
/// that shares them with the General run's policies leaves the months after it as they were. Gives the rows that it
/// moved, as `moved` shows them.
std::string set_aside(sql::Database& db, const std::function<void()>& work);

/// One month's work as the accountant sees it: what the host prints, the run log, and every listing written.
class Month {
public:
    Month(sql::Database& db, const std::filesystem::path& folder, Date day);

    void consolidate(Date fecha);
    void post(Date fecha);
    void consolidate_year(Date fecha, const std::string& concepto);
    /// A run of one concept, as a request names it: for the policies that a General run leaves out.
    void run(Date fecha, Launch launch);
    /// A run of SVA01 or SVA02, whose screen accepts what they propose, earlier years included: their listings reach
    /// it as documents, which are kept as text, a row a line.
    void ask(Date fecha, const std::string& concepto);

    /// Ends the month's context and gives what it wrote, with the work folder's path as "<trabajo>".
    std::string written();
    /// The policies, by code, of the concepts whose runs showed a figure other than zero: a total, the number that
    /// ends the run's note (the days that SVAWE hands back), or a number of a listing shown on the screen (SVA01,
    /// SVA02).
    const std::set<std::string>& figured() const { return figured_; }

private:
    void heard(const ConceptOutcome& outcome);
    void print(const std::vector<std::string>& lines);

    std::filesystem::path folder_;
    std::unique_ptr<Context> ctx_;
    std::string printed_, shown_;
    std::set<std::string> figured_;
    std::string politica_;  ///< Of the last concept run.
};

}  // namespace vorta::golden
