// What the sample company stores and writes over the first half of 2025, kept as reviewed text in tests/sample/golden:
// each month consolidated for every concept and posted, as the headless host does it, June traced, and an annual
// severance run at the end. A change that moves a stored figure, a line of the run log or of a listing fails here
// on both engines until `scripts/golden` writes the files again, so that the move shows as a diff in its commit.

#include <fmt/format.h>

#include <fstream>
#include <regex>

#include "launcher/request.h"
#include "posting/request.h"
#include "runtime/text.h"
#include "runtime/windows_1252.h"
#include "support/sample_company.h"

namespace vorta {
namespace {

const std::filesystem::path golden_folder{GOLDEN};

/// With VORTA_GOLDEN=write the files are written from the run on SQLite, and the other engine is held to them.
bool rewriting() {
    const char* mode = std::getenv("VORTA_GOLDEN");
    return mode && std::string_view{mode} == "write";
}

/// A listing is in Windows-1252 with CR LF, the run log in UTF-8 with LF; both are kept in UTF-8 with LF.
std::string as_kept(const std::string& bytes) {
    std::string text = bytes.find("\r\n") == bytes.npos ? bytes : from_windows_1252(bytes);
    std::erase(text, '\r');
    if (!text.empty() && !text.ends_with('\n')) text += '\n';
    return text;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines = split(text, '\n');
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

/// Where the kept text and the run's first part ways, with a few lines around it.
std::string first_difference(const std::string& kept, const std::string& now) {
    const std::vector<std::string> a = lines_of(kept), b = lines_of(now);
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    std::string told =
        fmt::format("first difference at line {} (kept {} lines, now {}):\n", at + 1, a.size(), b.size());
    const std::size_t from = at < 2 ? 0 : at - 2;
    for (std::size_t n = from; n < at + 3; ++n) {
        if (n < a.size()) told += "  kept: " + a[n] + '\n';
        if (n < b.size()) told += "  now:  " + b[n] + '\n';
    }
    return told;
}

/// Holds `text` to the kept file, or writes the file when rewriting on SQLite.
void hold(sql::Engine engine, const std::filesystem::path& name, const std::string& text) {
    const std::filesystem::path file = golden_folder / name;
    if (rewriting() && engine == sql::Engine::sqlite) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream{file, std::ios::binary} << text;
        return;
    }
    const std::string kept = read_file(file);
    EXPECT_TRUE(kept == text) << name.string() << " is not what the run wrote; if the change is meant, run "
                              << "scripts/golden and review the diff. " << first_difference(kept, text);
}

/// The rows as `written_rows` gives them, less the columns that the clock fills and those left at their default (an
/// empty text or date, a zero), which each column has only one of.
std::string stored(sql::Database& db) {
    static const std::regex left_out{R"( (FCH_CREA|HORA)=[^ ]*| [A-Z_0-9]+=(''|0|)(?= ))"};
    std::string text;
    for (const std::string& row : written_rows(db)) text += std::regex_replace(row, left_out, "") + '\n';
    return text;
}

/// The lines of `after` that `before` lacks, marked "+", and those that it lost, marked "-".
std::string moved(const std::string& before, const std::string& after) {
    std::vector<std::string> a = lines_of(before), b = lines_of(after), gone, added;
    std::ranges::set_difference(a, b, std::back_inserter(gone));
    std::ranges::set_difference(b, a, std::back_inserter(added));
    std::string text;
    for (const std::string& line : gone) text += "- " + line + '\n';
    for (const std::string& line : added) text += "+ " + line + '\n';
    return text;
}

/// One month's work as the accountant sees it: what the host prints, the run log, and every listing written.
class Month {
public:
    Month(sql::Database& db, const std::filesystem::path& folder, Date day) : folder_{folder} {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        ctx_ = std::make_unique<Context>(db, Sandbox::user, folder_);
        const Reporter reporter{[this](const std::string& text) { printed_ += "! " + text + '\n'; }};
        ctx_->init(&reporter);
        ctx_->clock = [day] { return Moment{day, Time{9 * 360000}}; };
    }

    void consolidate(Date fecha) {
        const RunRequest request{.ano = fecha.ano(), .mes = fecha.mes(), .fecha = fecha, .tipo_csl = "Global"};
        winconsol(*ctx_, request.text(), [this](const ConceptOutcome& outcome) { print(summary(outcome)); });
    }

    void post(Date fecha) {
        print(
            summary(wiccontecs(*ctx_, PostingRequest{.ano = fecha.ano(), .mes = fecha.mes(), .fecha = fecha}.text())));
    }

    void consolidate_year(Date fecha, const std::string& concepto) {
        ctx_->ano_a = fecha.ano();
        ctx_->mes_m = fecha.mes();
        ctx_->f_d = fecha;
        const auto printed = [this](const ConceptOutcome& outcome) { print(summary(outcome)); };
        consolidar(*ctx_, {.concepto = concepto, .anual = true, .finished = printed});
    }

    /// Ends the month's context and gives what it wrote, with the work folder's path as "<trabajo>".
    std::string written() {
        ctx_->kill();
        std::string text = "== impreso\n" + printed_;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator{folder_}) files.push_back(entry.path());
        std::ranges::sort(files);
        for (const std::filesystem::path& file : files)
            text += "== " + file.filename().string() + '\n' + as_kept(read_file(file));
        const std::string path = folder_.string();
        for (std::size_t at; (at = text.find(path)) != text.npos;) text.replace(at, path.size(), "<trabajo>");
        return text;
    }

private:
    void print(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) printed_ += line + '\n';
    }

    std::filesystem::path folder_;
    std::unique_ptr<Context> ctx_;
    std::string printed_;
};

class GoldenYear : public testing::TestWithParam<sql::Engine> {};

TEST_P(GoldenYear, TheSampleCompanysHalfYearIsWhatItWasReviewedToBe) {
    const sql::Engine engine = GetParam();
    Sandbox sandbox{engine};
    sql::Database& db = sandbox.db();
    sample::create_company(db, Sandbox::user, 30);

    for (int month = 1; month <= 6; ++month) {
        const Date fecha = Date{2025, month, 1}.last_of_month();
        SCOPED_TRACE(fecha.iso());
        if (month == 6)
            db.execute(
                "INSERT INTO CVR (CONCEPTO, VARIABLE_, DATO) SELECT CONCEPTO, 'Pmc:Debug', '1' FROM CPT "
                "WHERE POL_CONSOL <> ''");
        Month work{db, sandbox.folder() / "trabajo", fecha};
        work.consolidate(fecha);
        work.post(fecha);
        hold(engine, fmt::format("year/{}.txt", fecha.iso().substr(0, 7)), work.written());
    }
    const std::string year = stored(db);
    hold(engine, "year/rows.txt", year);

    // The annual run moves the last annual consolidation, so it comes after the year's rows are kept.
    Month annual{db, sandbox.folder() / "trabajo", sample::month_end};
    annual.consolidate_year(sample::month_end, "CESA");
    hold(engine, "year/annual.txt", annual.written());
    hold(engine, "year/annual.rows.txt", moved(year, stored(db)));
}

INSTANTIATE_TEST_SUITE_P(BothEngines, GoldenYear, testing::ValuesIn(both_engines));

}  // namespace
}  // namespace vorta
