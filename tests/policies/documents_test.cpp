// The operators' documents of the policies name every concept variable that the rules read, and no other, and mark
// "¹" exactly those that the rules compare as stored. Each family's tables, of concept and of system variables, are the
// lists to check against.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <span>

#include "launcher/dispatcher.h"
#include "launcher/system_variables.h"
#include "launcher/variable_tables.h"
#include "policies/common/leaver_balance.h"
#include "policies/common/system_variables.h"
#include "posting/system_variables.h"
#include "runtime/text.h"
#include "support/sandbox.h"

namespace vorta {
namespace {

const std::filesystem::path documents = DOCUMENTS;

/// What a document puts between backquotes, in capitals, and which of those it marks "¹": compared as stored.
struct Named {
    std::set<std::string> names, marked;
    /// As written.
    std::set<std::string> written;

    explicit Named(const std::vector<std::string>& files) {
        static const std::regex quoted{"`([^`]+)`( ?¹)?"};
        for (const std::string& file : files) {
            const std::string text = read_file(documents / file);
            EXPECT_FALSE(text.empty()) << file;
            for (auto found = std::sregex_iterator{text.begin(), text.end(), quoted}; found != std::sregex_iterator{};
                 ++found) {
                names.insert(upper((*found)[1].str()));
                written.insert((*found)[1].str());
                if ((*found)[2].matched) marked.insert(upper((*found)[1].str()));
            }
        }
    }

    /// The operators' documents may leave out the prefix "Pmc:".
    static std::vector<std::string> spellings(std::string_view name) {
        const std::string full = upper(name);
        if (!full.starts_with("PMC:")) return {full};
        return {full, full.substr(4)};
    }
    bool describes(std::string_view name) const {
        return std::ranges::any_of(spellings(name), [&](const std::string& spelt) { return names.contains(spelt); });
    }
    bool marks(std::string_view name) const {
        return std::ranges::any_of(spellings(name), [&](const std::string& spelt) { return marked.contains(spelt); });
    }
};

/// Whether what stands between backquotes is spelt as a variable is: a prefix such as "Pmc:" or "Liq:", or a name
/// with a small letter. Tables, columns, letters and codes are in capitals, and "TABLE.COLUMN" has a dot.
bool spelt_as_a_variable(const std::string& quoted) {
    static const std::regex name{" ?([A-Za-z][A-Za-z0-9]*:)?[A-Za-z_][A-Za-z0-9_]*"};
    if (!std::regex_match(quoted, name)) return false;
    return quoted.find(':') != std::string::npos ||
           std::ranges::any_of(quoted, [](char c) { return c >= 'a' && c <= 'z'; });
}

/// A word that a document puts between backquotes, spelt as a variable is, that no table declares, and why.
struct Undeclared {
    std::string_view name;
    std::string_view why;
};

/// A system variable whose readers differ in case, as this family's policies compare it.
struct ReadOtherwise {
    std::string_view name;
    Compared compared;
    std::string_view why;
};

/// Where operators read of a family's variables.
struct Described {
    std::vector<std::string> documents;
    /// The shared variables are compared as each family's rules need, so the marks are the families' to check.
    bool checks_marks = true;
    /// The tables of the system variables (`VSV`) that the family reads through `leervsv`, and that these documents
    /// may name; they mark "¹" those declared `Compared::as_stored`.
    std::vector<std::span<const SystemVariable>> system = {};
    /// A system variable is declared `Compared::as_stored` when any of its readers keeps the case; a family whose
    /// policies all upper-case it says so here, and its documents leave it unmarked. A document marks it when any
    /// family that it describes compares it as stored.
    std::vector<ReadOtherwise> read_otherwise = {};
    /// Shared variables that these documents mark, for the family's rules compare the letter that the shared routine
    /// reads as stored.
    std::vector<std::string_view> marked_shared = {};
};

const std::map<std::string_view, Described> described = {
    {"severance::general",
     {.documents = {"politicas/cesantias.md"},
      .system = {policy_system_variables, launcher_system_variables},
      .read_otherwise = {{"Pmc:RevSalAnt", Compared::upper, "severance upper-cases it"}}}},
    {"severance::older", {.documents = {"politicas/cesantias-anteriores.md"}}},
    {"vacation::simple", {.documents = {"politicas/vacaciones-simples.md"}}},
    // SPVGA compares "Pmc:RevSalAnt" as stored and SVGEN upper-cases it; their document marks it, and says which.
    {"vacation_balance",
     {.documents = {"politicas/vacaciones.md", "politicas/primas-de-vacaciones.md"},
      .system = {policy_system_variables},
      .marked_shared = {"Pmc:TipCld"}}},
    {"bonus",
     {.documents = {"politicas/primas.md"},
      .system = {policy_system_variables},
      .read_otherwise = {{"Pmc:RevSalAnt", Compared::upper, "the bonus upper-cases it"}}}},
    {"other", {.documents = {"politicas/otras.md"}}},
    {"posting", {.documents = {"contabilizacion.md"}, .system = {posting::system_variables}}},
    {"shared",
     {.documents = {"../README.md", "politicas/README.md", "politicas/cesantias.md",
                    "politicas/cesantias-anteriores.md", "politicas/primas.md", "politicas/vacaciones.md",
                    "politicas/primas-de-vacaciones.md", "politicas/vacaciones-simples.md", "politicas/otras.md"},
      .checks_marks = false,
      .system = {launcher_system_variables}}},
};

/// The declaration of the system variable `name`, spelt in capitals, in the family's tables.
const SystemVariable* system_variable(const Described& family, const std::string& name) {
    for (const std::span<const SystemVariable> table : family.system)
        for (const SystemVariable& variable : table)
            if (upper(variable.name) == name) return &variable;
    return nullptr;
}

/// How the family's policies compare the system variable `name`, spelt in capitals, or nothing if they do not read it.
std::optional<Compared> compared_by(const Described& family, const std::string& name) {
    const SystemVariable* variable = system_variable(family, name);
    if (!variable) return std::nullopt;
    for (const ReadOtherwise& other : family.read_otherwise)
        if (upper(other.name) == name) return other.compared;
    return variable->compared;
}

/// What the documents put between backquotes, spelt as a variable is, that is not one.
const std::vector<Undeclared> not_variables = {
    {"tarv", "the headless host"},
    {"vorta", "the desktop host"},
    {"fsync", "a setting of the PostgreSQL server that the benchmark ran on"},
    {"Anual", "a letter that \"Pmc:MnjFechasInf\" and \"Pmc:Periodicidad\" take"},
    {"Semestre", "a letter that \"Pmc:MnjFechasInf\" takes"},
    {"No", "what \"Pmc:cpto_p\" holds for no concept"},
    {"VRBSYS:n", "the numbered variable of the system that \"Pmc:Var_topSub\" names"},
    {"VRBTRB:n", "the numbered variable of the employee that \"Pmc:N_Var_Cons\" and \"Pmc:N_Var_Trab\" name"},
    {"GLO:DIAS_VR", "what SVAWE hands back to its caller, not a variable that it reads"},
};

/// What to do for a listed table that `described` leaves out.
std::string not_described(const ListedTable& table) {
    return concat("no document describes the table of concept variables \"", table.family,
                  "\": give `described` (tests/policies/documents_test.cpp) an entry of that name, the one that "
                  "src/launcher/variable_tables.h gives to listed<>(), with the documents of docs/politicas/ that "
                  "describe its variables");
}

/// The codes of the dispatcher's policies.
std::multiset<std::string> dispatched() {
    std::multiset<std::string> codes;
    for (const Policy& policy : policies()) codes.insert(std::string{policy.code});
    return codes;
}

/// The codes that a cell of the index of policies names: "SCEGN", "SVA01, SVA02", or "SCE01 a SCE05".
std::vector<std::string> codes_of(const std::string& cell) {
    static const std::regex range{R"(([A-Z]+)(\d+) a ([A-Z]+)(\d+))"}, code{R"([A-Z][A-Z0-9]+)"};
    std::vector<std::string> codes;
    for (const std::string& part : split(cell, ',')) {
        const std::string named{trim(part)};
        std::smatch found;
        if (std::regex_match(named, found, range) && found[1] == found[3]) {
            const std::size_t digits = found[2].length();
            for (int n = std::stoi(found[2]); n <= std::stoi(found[4]); ++n) {
                const std::string number = std::to_string(n);
                codes.push_back(found[1].str() + std::string(digits - std::min(digits, number.size()), '0') + number);
            }
        } else if (std::regex_match(named, code)) {
            codes.push_back(named);
        } else {
            ADD_FAILURE() << "the index names \"" << named << "\", which is not a policy's code";
        }
    }
    return codes;
}

TEST(Documents, TheIndexOfPoliciesNamesEachPolicyOnceAndLinksEachDocument) {
    const std::string index = read_file(documents / "politicas" / "README.md");
    ASSERT_FALSE(index.empty());
    static const std::regex row{R"(^\| ([^|]+) \| \[[^\]]+\]\(([^)]+)\) \|$)"};
    std::multiset<std::string> named;
    std::set<std::string> linked;
    static const std::regex head{R"(^\| Políticas \| Qué calculan \|$|^\|---\|---\|$)"};
    for (const std::string& line : split(index, '\n')) {
        std::smatch found;
        if (!line.starts_with('|') || std::regex_match(line, head)) continue;
        if (!std::regex_match(line, found, row)) {
            ADD_FAILURE() << "a row of the index is not \"| codes | [title](document.md) |\": " << line;
            continue;
        }
        for (std::string& code : codes_of(found[1])) named.insert(std::move(code));
        linked.insert(found[2]);
    }
    EXPECT_EQ(named, dispatched());
    std::set<std::string> documents_of_policies;
    for (const auto& entry : std::filesystem::directory_iterator{documents / "politicas"})
        if (entry.path().extension() == ".md" && entry.path().filename() != "README.md")
            documents_of_policies.insert(entry.path().filename().string());
    EXPECT_EQ(linked, documents_of_policies);
}

// The README counts the policies, and a document that says how many there are says the same.
TEST(Documents, TheReadmeCountsThePoliciesOfTheDispatcher) {
    static const std::regex counted{R"((\d+) policies)"};
    const auto counts = [](const std::filesystem::path& file) {
        const std::string text = read_file(file);
        int found_in = 0;
        for (auto found = std::sregex_iterator{text.begin(), text.end(), counted}; found != std::sregex_iterator{};
             ++found, ++found_in)
            EXPECT_EQ(std::stoul((*found)[1].str()), policies().size())
                << std::filesystem::relative(file, documents.parent_path()).string() << " says \"" << (*found)[0]
                << "\", and the dispatcher has " << policies().size() << ": write " << policies().size();
        return found_in;
    };
    EXPECT_GT(counts(documents.parent_path() / "README.md"), 0) << "README.md says how many policies there are";
    for (const auto& entry : std::filesystem::recursive_directory_iterator{documents})
        if (entry.path().extension() == ".md") counts(entry.path());
}

TEST(Documents, NameEveryConceptVariableThatTheRulesRead) {
    for (const ListedTable& table : variable_tables) {
        SCOPED_TRACE(table.family);
        const auto where = described.find(table.family);
        if (where == described.end()) {
            ADD_FAILURE() << not_described(table);
            continue;
        }
        const Named named{where->second.documents};
        for (const ConceptVariable& variable : table.variables) {
            EXPECT_TRUE(named.describes(variable.name)) << variable.name << " is read but not described";
            if (!where->second.checks_marks) continue;
            // A number or a date is not compared as letters.
            const bool as_stored = variable.compared == Compared::as_stored &&
                                   (variable.kind == Kind::text || variable.kind == Kind::grouping);
            EXPECT_EQ(named.marks(variable.name), as_stored)
                << variable.name
                << (as_stored ? " is compared as stored but not marked" : " is marked but upper-cased");
        }
    }
}

/// The families of the listed tables that declare `name`, spelt as a document may spell it.
std::vector<std::string_view> declaring(const std::string& name) {
    std::vector<std::string_view> families;
    for (const ListedTable& table : variable_tables)
        if (std::ranges::any_of(table.variables, [&](const ConceptVariable& variable) {
                return std::ranges::count(Named::spellings(variable.name), name) > 0;
            }))
            families.push_back(table.family);
    return families;
}

TEST(Documents, NameNoVariableThatNoTableDeclares) {
    // Each document with the tables of the families that it describes.
    std::map<std::string, std::vector<const ListedTable*>> tables;
    for (const ListedTable& table : variable_tables) {
        const auto where = described.find(table.family);
        if (where == described.end()) {
            ADD_FAILURE() << not_described(table);
            continue;
        }
        for (const std::string& document : where->second.documents) tables[document].push_back(&table);
    }

    for (const auto& [document, read] : tables) {
        SCOPED_TRACE(document);
        const Named named{{document}};
        const auto declared = [&](const std::string& name) -> const ConceptVariable* {
            for (const ListedTable* table : read)
                for (const ConceptVariable& variable : table->variables)
                    if (std::ranges::count(Named::spellings(variable.name), name) > 0) return &variable;
            return nullptr;
        };
        // A system variable is marked when any family that the document describes compares it as stored; a number
        // is not compared as letters.
        const auto system = [&](const std::string& name) -> std::optional<bool> {
            std::optional<bool> as_stored;
            for (const ListedTable* table : read) {
                const Described& family = described.at(table->family);
                const std::optional<Compared> compared = compared_by(family, name);
                if (!compared) continue;
                as_stored =
                    as_stored.value_or(false) || (*compared == Compared::as_stored &&
                                                  system_variable(family, name)->kind == VariableKind::alfanumerica);
            }
            return as_stored;
        };
        const auto undeclared = [&](const std::string& name) -> const Undeclared* {
            for (const Undeclared& other : not_variables)
                if (upper(other.name) == name) return &other;
            return nullptr;
        };
        const auto marked_shared = [&](const std::string& name) {
            return std::ranges::any_of(read, [&](const ListedTable* table) {
                return std::ranges::any_of(described.at(table->family).marked_shared, [&](std::string_view shared) {
                    return std::ranges::count(Named::spellings(shared), name) > 0;
                });
            });
        };
        for (const std::string& as_written : named.written) {
            if (!spelt_as_a_variable(as_written)) continue;
            const std::string name = upper(as_written);
            const bool marked = named.marked.contains(name);
            if (const ConceptVariable* variable = declared(name)) {
                EXPECT_TRUE(!marked || variable->compared == Compared::as_stored || marked_shared(name))
                    << as_written << " is marked but not compared as stored";
            } else if (const std::optional<bool> as_stored = system(name)) {
                EXPECT_EQ(marked, *as_stored) << as_written
                                              << (*as_stored ? " is a system variable compared as stored but not marked"
                                                             : " is a system variable upper-cased but marked");
            } else if (undeclared(name)) {
                EXPECT_FALSE(marked) << as_written << " is not a variable but marked";
            } else if (std::vector<std::string_view> others = declaring(name); !others.empty()) {
                // A variable that every policy reads is the shared table's, whatever other table spells it so.
                const auto shared = std::ranges::find(others, std::string_view{"shared"});
                const std::string_view family = shared != others.end() ? *shared : others.front();
                std::erase(others, family);
                std::string also;
                for (const std::string_view other : others) also += concat(also.empty() ? "" : ", ", "\"", other, "\"");
                ADD_FAILURE() << as_written << " is declared by the table of \"" << family << "\""
                              << (family == "shared" ? ", which every policy reads" : "")
                              << ": add this document to the documents of \"" << family
                              << "\" in `described` (tests/policies/documents_test.cpp)"
                              << (also.empty() ? "" : concat(" (or of ", also, ", which declares it too)"));
            } else {
                ADD_FAILURE() << as_written << " is named but no table declares it";
            }
        }
    }

    // An exception that no document names any more is stale.
    std::set<std::string> anywhere;
    for (const auto& [family, where] : described) {
        const Named named{where.documents};
        anywhere.insert(named.names.begin(), named.names.end());
        for (const ReadOtherwise& other : where.read_otherwise) {
            EXPECT_TRUE(named.names.contains(upper(other.name))) << family << ": " << other.name << " is not named";
            const SystemVariable* variable = system_variable(where, upper(other.name));
            EXPECT_TRUE(variable && variable->compared != other.compared)
                << family << ": " << other.name << " is read as its table declares it";
        }
        for (const std::string_view shared : where.marked_shared)
            EXPECT_TRUE(named.marks(shared)) << family << ": " << shared << " is not marked";
    }
    for (const Undeclared& other : not_variables)
        EXPECT_TRUE(anywhere.contains(upper(other.name))) << other.name << " is not named";
}

/// The letters of a cell such as "`E`, `N`, `G`".
std::vector<std::string> letters_of(const std::string& cell) {
    static const std::regex quoted{"`([^`]+)`"};
    std::vector<std::string> letters;
    for (auto found = std::sregex_iterator{cell.begin(), cell.end(), quoted}; found != std::sregex_iterator{}; ++found)
        letters.push_back((*found)[1].str());
    return letters;
}

/// The groupings that a cell names, in order, as the ledger's table names them: each family's name of a role is one
/// of them, and two names of one role side by side ("`Agrup_Cpt_PLiq` o `Agrup_Cpt_Pag`") are that one.
std::vector<Grouping> groupings_of(const std::string& cell) {
    static const std::map<std::string, Grouping> roles = {
        {"Agrup_Cpt_PLiq", Grouping::shows_paid},    {"Agrup_Cpt_Pag", Grouping::shows_paid},
        {"AgrPagPrmAct", Grouping::month_payments},  {"AgrPagVacAct", Grouping::month_payments},
        {"AgrPagPVacAct", Grouping::month_payments}, {"Agr_Pag_Prm", Grouping::year_payments},
        {"AgrCptRetiro", Grouping::settlement}};
    std::vector<Grouping> named;
    for (const std::string& name : letters_of(cell))
        if (const auto role = roles.find(name); role != roles.end() && (named.empty() || named.back() != role->second))
            named.push_back(role->second);
    return named;
}

std::vector<Grouping> groupings_of(const LeaverLetter& row) {
    std::vector<Grouping> named;
    for (const Grouping grouping : row.payroll_on)
        if (grouping != Grouping::none) named.push_back(grouping);
    return named;
}

// The balances page shows the ledger of leavers' table once, and it is the one that the ledger reads: each row's
// policy and letters, where the payment is read and on which groupings the payroll, what mode "M" changes, what stands
// while no settlement is recorded and the setting that releases it there, for leavers of an earlier month or year, and
// what is owed while nothing is known paid; the
// setting that changes a letter's meaning in its row; and the letters that take no payment in the sentence after.
TEST(Documents, TheBalancesPageShowsTheLedgerOfLeaversTableThatTheLedgerReads) {
    const std::string text = read_file(documents / "saldos.md");
    const std::size_t start = text.find("| Política | Letras |");
    ASSERT_NE(start, std::string::npos);
    std::set<std::pair<std::string, std::string>> shown;  // Policy and letter, in the table's rows.
    for (const std::string& line : split(text.substr(start), '\n')) {
        if (!line.starts_with("| S")) {
            if (line.empty()) break;
            continue;
        }
        std::vector<std::string> cells;
        for (const std::string& cell : split(line.substr(1), '|')) cells.push_back(std::string{trim(cell)});
        ASSERT_GE(cells.size(), 7U) << line;
        const std::string &politica = cells[0], &paid_in = cells[2], &payroll_on = cells[3], &by_month = cells[4],
                          &unsettled = cells[5], &owed = cells[6];
        // What a setting changes is said after it.
        const std::string payroll_unchanged = payroll_on.substr(0, payroll_on.find("; con `"));
        for (const std::string& letter : letters_of(cells[1])) {
            SCOPED_TRACE(concat(politica, " ", letter));
            shown.emplace(politica, letter);
            const LeaverLetter* row = leaver_letter(politica, letter);
            ASSERT_TRUE(row);
            EXPECT_EQ(row->paid_in, paid_in.starts_with("la liquidación") ? PaidIn::settlement : PaidIn::payroll);
            EXPECT_EQ(groupings_of(*row), groupings_of(payroll_unchanged));
            EXPECT_EQ(row->by_month, by_month.starts_with("no rige") ? ByMonth::not_applied
                                     : by_month.find("mientras no pague, la liquidación") != std::string::npos
                                         ? ByMonth::settlement_stands_in
                                         : ByMonth::payroll_pays);
            EXPECT_EQ(row->unsettled,
                      unsettled.find("conserva") != std::string::npos ? Unsettled::kept : Unsettled::previous);
            EXPECT_EQ(row->owed, owed.starts_with("lo que da la letra") ? Owed::letters : Owed::accrual);
            const std::size_t released = unsettled.find("0 con `CptSinPago` `S` al retirado de otro ");
            EXPECT_EQ(row->releases, released == std::string::npos ? "" : "Pmc:CptSinPago");
            // And the setting under which it does not hold, as the page says after the table.
            EXPECT_EQ(row->releases_unless, released == std::string::npos ? "" : "Pmc:NewProcess");
            if (!row->releases_unless.empty()) {
                EXPECT_NE(text.find(concat("salvo con `", row->releases_unless.substr(4), "` `S`")), std::string::npos);
            }
            if (released != std::string::npos) {
                EXPECT_EQ(row->earlier, unsettled.find("de otro año", released) != std::string::npos ? Earlier::year
                                                                                                     : Earlier::month);
            }
            // A setting that changes the letter's meaning is named in its row, beside the letter, and so are the
            // groupings that it reads the payroll on.
            for (const std::string_view setting : {"Pmc:ValPagoMes"}) {
                const LeaverLetter* changed = leaver_letter(politica, letter, std::span{&setting, 1});
                if (changed == row) continue;
                const std::string named = concat("`", setting.substr(4), "` `S`");
                ASSERT_NE(paid_in.find(named), std::string::npos);
                EXPECT_NE(letters_of(paid_in.substr(paid_in.find(named) + named.size())).size(), 0U);
                EXPECT_EQ(changed->paid_in, PaidIn::payroll);
                ASSERT_NE(payroll_on.find(named), std::string::npos);
                EXPECT_EQ(groupings_of(*changed), groupings_of(payroll_on.substr(payroll_on.find(named))));
            }
        }
    }
    const std::size_t own = text.find("Conservan sus propias cifras");
    ASSERT_NE(own, std::string::npos);
    const std::string sentence = text.substr(own, text.find('.', own) - own);
    for (const LeaverLetter& row : leaver_letters())
        for (const std::string& letter : split(std::string{row.letters}, ' ')) {
            if (letter.empty()) continue;
            SCOPED_TRACE(concat(row.politica, " ", letter));
            if (row.paid_in != PaidIn::nothing) {
                EXPECT_TRUE(shown.contains({std::string{row.politica}, letter}));
                continue;
            }
            const std::size_t named = sentence.find(concat("`", letter, "`"));
            ASSERT_NE(named, std::string::npos);
            EXPECT_NE(sentence.find(std::string{row.politica}, named), std::string::npos);
        }
}

}  // namespace
}  // namespace vorta
