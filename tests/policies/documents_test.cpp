// The operators' documents of the policies name every concept variable that the rules read, and no other, and mark
// "¹" exactly those that the rules compare as stored. Each family's table is the list to check against.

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

/// A name that a document gives and no table declares, and why.
struct Undeclared {
    std::string_view name;
    std::string_view why;
    /// The document marks it "¹", for the rule compares it as stored.
    bool marked = false;
};

/// Where operators read of a family's variables.
struct Described {
    std::vector<std::string> documents;
    /// The shared variables are compared as each family's rules need, so the marks are the families' to check.
    bool checks_marks = true;
    /// Variables of the system (`VSV`), read through `leervsv` and not of a concept, that these documents name.
    std::vector<Undeclared> system = {};
    /// Shared variables that these documents mark, for the family's rules compare the letter that the shared routine
    /// reads as stored.
    std::vector<std::string_view> marked_shared = {};
};

constexpr std::string_view read_by_leervsv = "a variable of the system, read through leervsv";
constexpr std::string_view settlements_as_stored =
    "a variable of the system, read through leervsv; the shared load of postponed settlements fills them only for a "
    "capital \"S\"";

const std::map<std::string_view, Described> described = {
    {"severance::general",
     {.documents = {"politicas/cesantias.md"},
      .system = {{"Pmc:limiteRetiro", read_by_leervsv},
                 {"Pmc:PruebaConsol", "a variable of the system, read through leervsv by the launcher"},
                 {"Pmc:RevSalAnt", read_by_leervsv},
                 {"liq:CargaAcu", read_by_leervsv},
                 {"Pmc:RevEMSP", "a variable of the system, read through leervsv and compared with \"S\" as stored",
                  true},
                 {"Pmc:RevLiqAplaz", settlements_as_stored, true},
                 {"SCEGN:REL_SIND", read_by_leervsv}}}},
    {"severance::older", {.documents = {"politicas/cesantias-anteriores.md"}}},
    {"vacation::simple", {.documents = {"politicas/vacaciones-simples.md"}}},
    {"vacation_balance",
     {.documents = {"politicas/vacaciones.md", "politicas/primas-de-vacaciones.md"},
      .system = {{"Pmc:RevSalAnt", read_by_leervsv},
                 {"PMC:RevLiqAplaz", settlements_as_stored, true},
                 {"VAC:TIPOCONSOLIDADO", read_by_leervsv},
                 {"VAC:DIA31", read_by_leervsv}},
      .marked_shared = {"Pmc:TipCld"}}},
    {"bonus",
     {.documents = {"politicas/primas.md"},
      .system = {{"Pmc:RevSalAnt", read_by_leervsv}, {"PMC:RevLiqAplaz", settlements_as_stored, true}}}},
    {"other", {.documents = {"politicas/otras.md"}}},
    {"posting",
     {.documents = {"contabilizacion.md"},
      .system = {{"Vrt4:CbteCCU_ECS", read_by_leervsv},
                 {"Vort4:ECSDistri", read_by_leervsv},
                 {"Vort4:ECSComprob", read_by_leervsv},
                 {"Vort:Agrupa", read_by_leervsv},
                 {"Liq:CnsDNOMECS", read_by_leervsv},
                 {"VORT:CPTECSDNOM", read_by_leervsv},
                 {"Pelk:ChgDnomECS", read_by_leervsv},
                 {"Liq:DistriDNOM_CPR", read_by_leervsv},
                 {"Liq:DistriDNOM_CPRECS", read_by_leervsv},
                 {"Ecs:ConsSldFin", read_by_leervsv},
                 {"Vort4:ECSConCero", read_by_leervsv},
                 {"Ecs:TipoEstruc", read_by_leervsv},
                 {"Mcn:DescripCta", read_by_leervsv},
                 {"Cta:IntegralCons", read_by_leervsv},
                 {"pelk:WicContECS", read_by_leervsv},
                 {"pelk:WicContECSEMP", read_by_leervsv},
                 {"Vort:DistribMcnECS", read_by_leervsv}}}},
    {"shared",
     {.documents = {"../README.md", "politicas/README.md", "politicas/cesantias.md",
                    "politicas/cesantias-anteriores.md", "politicas/primas.md", "politicas/vacaciones.md",
                    "politicas/primas-de-vacaciones.md", "politicas/vacaciones-simples.md", "politicas/otras.md"},
      .checks_marks = false,
      .system = {{"Pmc:PruebaConsol", "a variable of the system, read through leervsv by the launcher"}}}},
};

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

TEST(Documents, NameEveryConceptVariableThatTheRulesRead) {
    for (const VariableTable& table : variable_tables) {
        SCOPED_TRACE(table.family);
        const auto where = described.find(table.family);
        ASSERT_NE(where, described.end()) << "no document describes this family";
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

TEST(Documents, NameNoVariableThatNoTableDeclares) {
    // Each document with the tables of the families that it describes.
    std::map<std::string, std::vector<const VariableTable*>> tables;
    for (const VariableTable& table : variable_tables)
        for (const std::string& document : described.at(table.family).documents) tables[document].push_back(&table);

    for (const auto& [document, read] : tables) {
        SCOPED_TRACE(document);
        const Named named{{document}};
        const auto declared = [&](const std::string& name) -> const ConceptVariable* {
            for (const VariableTable* table : read)
                for (const ConceptVariable& variable : table->variables)
                    if (std::ranges::count(Named::spellings(variable.name), name) > 0) return &variable;
            return nullptr;
        };
        const auto undeclared = [&](const std::string& name) -> const Undeclared* {
            for (const VariableTable* table : read)
                for (const Undeclared& system : described.at(table->family).system)
                    if (upper(system.name) == name) return &system;
            for (const Undeclared& other : not_variables)
                if (upper(other.name) == name) return &other;
            return nullptr;
        };
        const auto marked_shared = [&](const std::string& name) {
            return std::ranges::any_of(read, [&](const VariableTable* table) {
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
            } else if (const Undeclared* other = undeclared(name)) {
                EXPECT_EQ(marked, other->marked) << as_written;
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
        for (const Undeclared& system : where.system)
            EXPECT_TRUE(named.names.contains(upper(system.name))) << family << ": " << system.name << " is not named";
        for (const std::string_view shared : where.marked_shared)
            EXPECT_TRUE(named.marks(shared)) << family << ": " << shared << " is not marked";
    }
    for (const Undeclared& other : not_variables)
        EXPECT_TRUE(anywhere.contains(upper(other.name))) << other.name << " is not named";
}

}  // namespace
}  // namespace vorta
