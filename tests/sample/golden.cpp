#include "golden.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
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

/// The classification, which a row copies from the employee's `EMP` row. The rows have a column of the contract's type
/// too, which no policy fills: blank, it stays left out as a default.
const std::pair<std::string_view, std::string Emp::*> classification[] = {
    {"TIPO_NOM", &Emp::tipo_nom},
    {"CLASE_NOM", &Emp::clase_nom},
    {"REL_LABORAL", &Emp::rel_laboral},
    {"REL_SINDICAL", &Emp::rel_sindical},
    {"GRUPO", &Emp::grupo},
    {"SUBGRUPO", &Emp::subgrupo},
    {"AREA", &Emp::area},
    {"OFICIO", &Emp::oficio},
    {"DPTO", &Emp::dpto},
    {"CCOSTO", &Emp::ccosto},
    {"CDG_CCF", &Emp::cdg_ccf},
    {"UBICACION", &Emp::ubicacion},
    {"NIVEL", &Emp::nivel},
    {"SECCION", &Emp::seccion},
    {"SUC_CIA", &Emp::suc_cia},
    {"CLASE_EMP", &Emp::clase_emp},
    {"DIVISION", &Emp::division},
    {"SUBDIVISION", &Emp::subdivision},
    {"PROYECTO", &Emp::proyecto},
    {"PRODUCTO", &Emp::producto},
};

using Values = std::map<std::string_view, std::string>;

/// What a row that copies the employee's own columns from `EMP` holds in them, as `written_rows` writes it: the
/// classification, the contract number and the hire date.
Values copied_from(const Emp& emp) {
    Values values{{"NROCONTRATO", sql::fnsqlfmt(emp.nrocontrato)}, {"F_ANTIGUEDAD", emp.f_antiguedad.iso()}};
    for (const auto& [column, field] : classification) values[column] = sql::fnsqlfmt(emp.*field);
    return values;
}

/// A column of a row as `written_rows` writes it, with its value as written there: a text quoted, its quotes doubled.
struct Field {
    std::string_view column, value;
};

std::vector<Field> fields_of(std::string_view row) {
    std::vector<Field> fields;
    for (std::size_t at = row.find(' '); at + 1 < row.size();) {
        const std::size_t equals = row.find('=', at);
        std::size_t end = equals + 1;
        if (row[end] != '\'')
            end = row.find(' ', end);
        else
            for (++end; end < row.size(); ++end)
                if (row[end] == '\'' && (++end == row.size() || row[end] != '\'')) break;
        fields.push_back({row.substr(at + 1, equals - at - 1), row.substr(equals + 1, end - equals - 1)});
        at = end;
    }
    return fields;
}

/// The tables that the module writes, as `written_rows` reads them.
const std::string_view written_tables[] = {"ECS", "CES", "PCE", "VAC", "MCN", "ECSE", "CIERRE"};

}  // namespace

std::optional<vacation::simple::Answers> Desk::ask_vacation_parameters(vacation::simple::Asker,
                                                                       const vacation::simple::Answers& proposal) {
    vacation::simple::Answers answers = proposal;
    answers.anos_ant = true;
    return answers;
}

std::string exact(const listing::Cell& cell) {
    if (const auto* number = std::get_if<double>(&cell)) return fmt::format("{}", *number);
    if (const auto* date = std::get_if<Date>(&cell)) return date->iso();
    return std::get<std::string>(cell);
}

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
    std::map<std::string, Values> own;
    for (const Emp& emp : sql::select<Emp>(db)) own[sql::fnsqlfmt(emp.empleado)] = copied_from(emp);
    std::string text;
    for (const std::string& row : written_rows(db)) {
        const std::vector<Field> fields = fields_of(row);
        const Values* copied = nullptr;
        if (const auto employee = std::ranges::find(fields, "EMPLEADO", &Field::column); employee != fields.end())
            if (const auto found = own.find(std::string{employee->value}); found != own.end()) copied = &found->second;
        const auto left_out = [&](std::string_view column, std::string_view value) {
            if (one_of(column, {"FCH_CREA", "HORA"})) return true;
            if (copied)
                if (const auto copy = copied->find(column); copy != copied->end()) return value == copy->second;
            return one_of(value, {"''", "0", ""});
        };
        text += row.substr(0, row.find(' '));
        for (const auto& [column, value] : fields)
            if (!left_out(column, value)) text += fmt::format(" {}={}", column, value);
        text += " \n";
    }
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

std::string set_aside(sql::Database& db, const std::function<void()>& work) {
    for (const std::string_view table : written_tables)
        db.execute(fmt::format("CREATE TEMPORARY TABLE GOLDEN_{0} AS SELECT * FROM {0}", table));
    const std::string before = stored(db);
    work();
    const std::string rows = moved(before, stored(db));
    for (const std::string_view table : written_tables) {
        db.execute(fmt::format("DELETE FROM {}", table));
        db.execute(fmt::format("INSERT INTO {0} SELECT * FROM GOLDEN_{0}", table));
        db.execute(fmt::format("DROP TABLE GOLDEN_{}", table));
    }
    return rows;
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
    winconsol(*ctx_, request.text(), [this](const ConceptOutcome& outcome) { heard(outcome); });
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
    launch.finished = [this](const ConceptOutcome& outcome) { heard(outcome); };
    consolidar(*ctx_, launch);
}

void Month::ask(Date fecha, const std::string& concepto) {
    Desk desk;
    ctx_->screen = &desk;
    run(fecha, {.concepto = concepto});
    ctx_->screen = nullptr;
    for (const std::string& text : desk.questions) printed_ += "? " + text + '\n';
    for (const std::string& text : desk.messages) printed_ += "! " + text + '\n';
    for (const listing::Document& document : desk.reports) {
        shown_ += document.layout.title + '\n';
        for (const listing::Column& column : document.columns) {
            std::string caption = column.caption;
            std::ranges::replace(caption, '\n', ' ');
            shown_ += caption + '|';
        }
        shown_ += '\n';
        for (const listing::Row& row : document.rows) {
            for (const listing::Cell& cell : row.cells) {
                shown_ += exact(cell) + '|';
                if (const auto* number = std::get_if<double>(&cell); number && *number != 0) figured_.insert(politica_);
            }
            shown_ += '\n';
        }
    }
}

std::string Month::written() {
    ctx_->kill();
    std::string text = "== impreso\n" + printed_;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator{folder_}) files.push_back(entry.path());
    std::ranges::sort(files);
    for (const std::filesystem::path& file : files)
        text += "== " + file.filename().string() + '\n' + as_kept(read_file(file));
    if (!shown_.empty()) text += "== pantalla\n" + shown_;
    const std::string path = folder_.string();
    for (std::size_t at; (at = text.find(path)) != text.npos;) text.replace(at, path.size(), "<trabajo>");
    return text;
}

void Month::heard(const ConceptOutcome& outcome) {
    print(summary(outcome));
    politica_ = upper(outcome.politica);
    // What a run hands back is a name and a number: "GLO:DIAS_VR 8.41666666666667".
    static const std::regex handed_back{R"(.* (-?[0-9]+(\.[0-9]+)?)$)"};
    std::smatch number;
    if (outcome.tally.total != 0 ||
        (std::regex_match(outcome.tally.note, number, handed_back) && std::stod(number[1].str()) != 0))
        figured_.insert(politica_);
}

void Month::print(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) printed_ += line + '\n';
}

}  // namespace vorta::golden
