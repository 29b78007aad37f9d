#include "golden.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "posting/request.h"
#include "runtime/text.h"
#include "runtime/windows_1252.h"

namespace vorta::golden {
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

}  // namespace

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

std::string stored(sql::Database& db) {
    static const std::regex left_out{R"( (FCH_CREA|HORA)=[^ ]*| [A-Z_0-9]+=(''|0|)(?= ))"};
    std::string text;
    for (const std::string& row : written_rows(db)) text += std::regex_replace(row, left_out, "") + '\n';
    return text;
}

std::string moved(const std::string& before, const std::string& after) {
    std::vector<std::string> a = lines_of(before), b = lines_of(after), gone, added;
    std::ranges::set_difference(a, b, std::back_inserter(gone));
    std::ranges::set_difference(b, a, std::back_inserter(added));
    std::string text;
    for (const std::string& line : gone) text += "- " + line + '\n';
    for (const std::string& line : added) text += "+ " + line + '\n';
    return text;
}

Month::Month(sql::Database& db, const std::filesystem::path& folder, Date day) : folder_{folder} {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    ctx_ = std::make_unique<Context>(db, Sandbox::user, folder_);
    const Reporter reporter{[this](const std::string& text) { printed_ += "! " + text + '\n'; }};
    ctx_->init(&reporter);
    ctx_->clock = [day] { return Moment{day, Time{9 * 360000}}; };
}

void Month::consolidate(Date fecha) {
    const RunRequest request{.ano = fecha.ano(), .mes = fecha.mes(), .fecha = fecha, .tipo_csl = "Global"};
    winconsol(*ctx_, request.text(), [this](const ConceptOutcome& outcome) { print(summary(outcome)); });
}

void Month::post(Date fecha) {
    print(summary(wiccontecs(*ctx_, PostingRequest{.ano = fecha.ano(), .mes = fecha.mes(), .fecha = fecha}.text())));
}

void Month::consolidate_year(Date fecha, const std::string& concepto) {
    run(fecha, {.concepto = concepto, .anual = true});
}

void Month::run(Date fecha, Launch launch) {
    ctx_->ano_a = fecha.ano();
    ctx_->mes_m = fecha.mes();
    ctx_->f_d = fecha;
    launch.finished = [this](const ConceptOutcome& outcome) { print(summary(outcome)); };
    consolidar(*ctx_, launch);
}

std::string Month::written() {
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

void Month::print(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) printed_ += line + '\n';
}

}  // namespace vorta::golden
