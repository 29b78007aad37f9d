// The operators' documents of the policies name every concept variable that the rules read, and mark those that the
// rules compare as stored. Each family's table is the list to check against.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>

#include "runtime/text.h"
#include "support/declared_variables.h"
#include "support/sandbox.h"

namespace vorta {
namespace {

const std::filesystem::path documents = DOCUMENTS;

/// What a document puts between backquotes, and which of those it marks "¹": compared as stored.
struct Named {
    std::set<std::string> names, marked;

    explicit Named(const std::vector<std::string>& files) {
        static const std::regex quoted{"`([^`]+)`( ?¹)?"};
        for (const std::string& file : files) {
            const std::string text = read_file(documents / file);
            EXPECT_FALSE(text.empty()) << file;
            for (auto found = std::sregex_iterator{text.begin(), text.end(), quoted}; found != std::sregex_iterator{};
                 ++found) {
                names.insert(upper((*found)[1].str()));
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

/// Where operators read of a family's variables.
struct Described {
    std::vector<std::string> documents;
    /// The shared variables are compared as each family's rules need, so the marks are the families' to check.
    bool checks_marks = true;
};

const std::map<std::string_view, Described> described = {
    {"severance::general", {{"politicas/cesantias.md"}}},
    {"severance::older", {{"politicas/cesantias-anteriores.md"}}},
    {"vacation::simple", {{"politicas/vacaciones-simples.md"}}},
    {"vacation_balance", {{"politicas/vacaciones.md", "politicas/primas-de-vacaciones.md"}}},
    {"bonus", {{"politicas/primas.md"}}},
    {"other", {{"politicas/otras.md"}}},
    {"posting", {{"contabilizacion.md"}}},
    {"shared",
     {{"../README.md", "politicas/README.md", "politicas/cesantias.md", "politicas/cesantias-anteriores.md",
       "politicas/primas.md", "politicas/vacaciones.md", "politicas/primas-de-vacaciones.md",
       "politicas/vacaciones-simples.md", "politicas/otras.md"},
      false}},
};

TEST(Documents, NameEveryConceptVariableThatTheRulesRead) {
    for (const VariableTable& table : variable_tables) {
        SCOPED_TRACE(table.family);
        const auto where = described.find(table.family);
        ASSERT_NE(where, described.end()) << "no document describes this family";
        const Named named{where->second.documents};
        for (const ConceptVariable& variable : table.variables) {
            EXPECT_TRUE(named.describes(variable.name)) << variable.name << " is read but not described";
            // A document that marks some letters as kept in their case marks them all.
            if (!where->second.checks_marks || named.marked.empty()) continue;
            const bool as_stored = variable.compared == Compared::as_stored && variable.kind == Kind::text;
            EXPECT_EQ(named.marks(variable.name), as_stored) << variable.name;
        }
    }
}

}  // namespace
}  // namespace vorta
