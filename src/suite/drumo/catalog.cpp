/*
 * Answers look-ups in the payroll's reference tables from memory. A table is read whole on first
 * use, ordered by its columns; look-ups by a leading key search it by halves, and the others scan
 * it and mostly take the first match, so that order decides between rival rows. Answers that cost
 * a scan or a query, such as groupings, descriptions and month periods, are also kept in maps of
 * their own. Pointers and spans handed out refer to this kept data, and only the system variables
 * are ever dropped and read again.
 */
#include "suite/drumo/catalog.h"

#include <algorithm>

#include "runtime/day_count.h"
#include "runtime/number.h"
#include "runtime/text.h"

namespace vorta {
namespace {

// With several matches the first in table order wins. The pointer refers into `rows` and lasts no
// longer than they do.
template <class Record>
const Record* first_where(const std::vector<Record>& rows, auto matches) {
    const auto found = std::ranges::find_if(rows, matches);
    return found == rows.end() ? nullptr : &*found;
}

/// For tables whose first column is their key, and so their order.
template <class Record>
const Record* by_code(const std::vector<Record>& rows, std::string Record::*key, const std::string& code) {
    // The search stops at the first row not below `code`, which may be a later code or the end,
    // hence the test that follows: with rows 01 and 03, a search for 02 stops at 03 and gives
    // null. The database must sort the key as std::string compares it.
    const auto found = std::ranges::lower_bound(rows, code, {}, key);
    return found != rows.end() && (*found).*key == code ? &*found : nullptr;
}

bool of_payroll(const auto& row, const Classification& payroll) {
    return row.tipo_nom == payroll.tipo_nom && row.clase_nom == payroll.clase_nom;
}

// Both limits count, so with ranges 0 to 5 and 5 to 10 a measure of 5 fits both, and the earlier
// row in the table is taken.
bool holds(const auto& range, double measure) { return range.limite_inf <= measure && measure <= range.limite_sup; }

}  // namespace

// Columns A and B give " ORDER BY A NULLS FIRST, B NULLS FIRST": the join covers the gaps and the
// last column gets its own ending. The binary searches depend on this order.
sql::Statement Catalog::by(const std::vector<std::string>& columns) {
    return " ORDER BY " + join(columns, " NULLS FIRST, ") + " NULLS FIRST";
}

ConceptVariables Catalog::variables(const std::string& concepto) {
    if (const auto known = variables_.find(concepto); known != variables_.end()) return known->second;
    // This works only while CONCEPTO leads the column order of `CVR`. A concept without rows is
    // remembered as an empty list.
    const auto rows = std::ranges::equal_range(all<Cvr>(), concepto, {}, &Cvr::concepto);
    return variables_.emplace(concepto, std::make_shared<std::vector<Cvr>>(rows.begin(), rows.end())).first->second;
}

std::optional<std::string> Catalog::system_variable(std::string_view name) {
    const Vsv* found = nullptr;
    // A row with a blank RELACION replaces one that has a value; otherwise the first match stays.
    for (const Vsv& row : all<Vsv>())
        if (same(row.idvariable, name) && (!found || (!found->relacion.empty() && row.relacion.empty()))) found = &row;
    if (!found) return std::nullopt;
    return std::string{trim_right(found->dato)};
}

std::string Catalog::leervsv(const DeclaredSystemVariable& declared, std::string_view proceso) {
    const SystemVariable& variable = declared.declaration();
    const std::string name = std::string{variable.name} + std::string{declared.completion()};
    // The cut applies to stored values and defaults alike: with a width of 1, "SI" is read as "S".
    const auto cut = [&](std::string_view value) { return std::string{trim_right(left(value, variable.width))}; };
    if (auto value = system_variable(name)) return cut(*value);
    const std::string value{trim_right(variable.otherwise)};
    db_.execute(
        {"INSERT INTO VSV (IDVARIABLE, DATO, DATO_DF, DESCRIPCION, TP_VARIABLE, PROCESO) VALUES (?, ?, ?, ?, ?, ?) "
         "ON CONFLICT DO NOTHING",
         name, value, value, std::string{trim_right(variable.description)},
         variable.kind == VariableKind::numerica ? "Numerica" : "Alfanumerica", std::string{proceso}});
    // The kept rows lack the new variable, so the next look-up must read the table again.
    // References obtained earlier from all<Vsv>() end here.
    tables_.erase(typeid(Vsv));
    return cut(value);
}

double Catalog::number(const DeclaredSystemVariable& variable, std::string_view proceso) {
    // Reading through leervsv means that a missing variable is created here too, so this call also
    // belongs before the transaction.
    const std::string value = leervsv(variable, proceso);
    const std::string name = std::string{variable.declaration().name} + std::string{variable.completion()};
    return trim(value).empty() ? 0 : setting_number(name, value, Kind::number);
}

std::vector<Vsv> Catalog::o_llenacolavsv(std::string_view proceso) {
    const auto holds = [](std::string_view text, std::string_view part) {
        return upper(text).find(upper(part)) != std::string::npos;
    };
    // A list gives each procedure 25 characters, so that one name cannot be taken for the start of another.
    constexpr std::size_t width = 25;
    // Blanks are added to the row's list because its last name may have lost its own padding. An
    // empty `proceso` becomes 25 blanks and so matches every row.
    std::vector<Vsv> listed;
    for (const Vsv& row : all<Vsv>())
        if (holds(row.proceso + padded("", width), padded(proceso, width))) listed.push_back(row);
    std::ranges::stable_partition(
        listed, [&](const Vsv& row) { return holds(row.idvariable, "debug") || holds(row.descripcion, "Visualizar"); });
    return listed;
}

// Unlike leervsv, this creates nothing: a missing variable counts as 0, and the answer is kept for
// the run.
double Catalog::leervrbsys(int n) {
    if (const auto known = numbered_variables_.find(n); known != numbered_variables_.end()) return known->second;
    const std::string name = "VRBSYS:" + std::to_string(n);
    const std::string value = system_variable(name).value_or("");
    return numbered_variables_[n] = trim(value).empty() ? 0 : setting_number(name, value, Kind::number);
}

StoredNumber Catalog::leeresso_p(const std::string& ano) {
    const Esso* row = by_code(all<Esso>(), &Esso::ano, ano);
    return row ? row->sal_min_lega : StoredNumber{};
}

const Cpt* Catalog::cpt(const std::string& concepto) { return by_code(all<Cpt>(), &Cpt::concepto, concepto); }
const Tnm* Catalog::tnm(const Classification& of) { return by_code(all<Tnm>(), &Tnm::tipo_nom, of.tipo_nom); }
const Cnm* Catalog::cnm(const Classification& of) { return by_code(all<Cnm>(), &Cnm::clase_nom, of.clase_nom); }
const Apt* Catalog::apt(const std::string& ausencia) { return by_code(all<Apt>(), &Apt::ausencia, ausencia); }

const Nom* Catalog::nom(const Classification& of) {
    return first_where(all<Nom>(), [&](const Nom& row) { return of_payroll(row, of); });
}

// The span stays valid while other groupings are added, because map entries do not move.
// Drumo::pay relies on this when it recognises a grouping by the address of its members.
std::span<const Cad> Catalog::grouping(std::string_view agrupacion) {
    if (agrupacion.empty()) return {};
    if (const auto known = groupings_.find(agrupacion); known != groupings_.end()) return known->second;
    std::vector<Cad> members;
    std::ranges::copy_if(all<Cad>(), std::back_inserter(members),
                         [&](const Cad& row) { return same(row.agrupacion, agrupacion); });
    return groupings_.emplace(agrupacion, std::move(members)).first->second;
}

const std::string& Catalog::description(std::string_view code_list, const std::string& codigo) {
    auto list = descriptions_.find(code_list);
    if (list == descriptions_.end()) {
        // The name becomes part of the SQL text, so only names in `code_lists` may pass.
        if (std::ranges::find(code_lists, code_list) == std::end(code_lists)) throw std::logic_error{"not a code list"};
        std::map<std::string, std::string> entries;
        db_.query("SELECT CODIGO, DESCRIPCION FROM " + std::string{code_list},
                  [&](const sql::Row& row) { entries.emplace(std::string{row.text(0)}, row.text(1)); });
        list = descriptions_.emplace(code_list, std::move(entries)).first;
    }
    // An unknown code gets a blank entry, which gives the returned reference something lasting to
    // refer to.
    return list->second[codigo];
}

std::string Catalog::vertge(std::string_view tabla, const std::string& codigo) {
    const std::string_view name = same(tabla.substr(0, 4), "Tge:") ? tabla.substr(4) : tabla;
    const Tge* found = first_where(all<Tge>(), [&](const Tge& row) {
        return row.codigo == codigo && (same(row.tabla, name) || same(row.tabla, tabla));
    });
    return found ? found->descripcion : "";
}

const Dtr* Catalog::verdtr(std::string_view clasifica) {
    return first_where(all<Dtr>(), [&](const Dtr& row) { return same(row.clasifica, clasifica); });
}

std::optional<Period> Catalog::o_prdact(const Classification& payroll, Date date) {
    const std::tuple key{payroll.tipo_nom, payroll.clase_nom, date.year_month()};
    if (const auto known = month_periods_.find(key); known != month_periods_.end()) return known->second;
    const std::string ano = date.ano();
    const std::string mes = date.mes();
    std::optional<Period> span;
    // Periods are chosen by their ANO and MES columns, not by their dates: one filed under June
    // that starts on 28 May moves the start back to 28 May. Two halves, 1 to 15 and 16 to 30, give
    // 1 to 30.
    for (const Cpr& row : all<Cpr>()) {
        if (!of_payroll(row, payroll) || row.ano != ano || row.mes != mes || !one_of(row.tipoperiodo, {"", "N"}))
            continue;
        span = span ? Period{std::min(span->from, row.f_ini), std::max(span->to, row.f_fin)}
                    : Period{row.f_ini, row.f_fin};
    }
    return month_periods_[key] = span;
}

// Every TIPOPERIODO counts here, while pay_period accepts only blank and "N".
Date Catalog::o_periodos(const Classification& payroll, Date date) {
    const Cpr* found = first_where(
        all<Cpr>(), [&](const Cpr& row) { return row.f_ini <= date && date <= row.f_fin && of_payroll(row, payroll); });
    return found ? found->f_fin : date;
}

std::optional<Period> Catalog::pay_period(const Classification& payroll, Date date) {
    const Cpr* found = first_where(all<Cpr>(), [&](const Cpr& row) {
        return row.f_ini <= date && date <= row.f_fin && of_payroll(row, payroll) && one_of(row.tipoperiodo, {"", "N"});
    });
    if (!found) return std::nullopt;
    return Period{found->f_ini, found->f_fin};
}

const Tag* Catalog::seniority_row(std::string_view clase_antg, double measure) {
    if (clase_antg.empty()) return nullptr;
    // The second try closes gaps between whole limits: with ranges 0 to 4 and 5 to 9, a measure of
    // 4.5 fits neither, and 4 then finds the first.
    for (const double tried : {measure, whole(measure)}) {
        // A range of another class decides nothing here.
        const auto fits = [&](const Tag& row) { return same(row.clase_antg, clase_antg) && holds(row, tried); };
        if (const Tag* found = first_where(all<Tag>(), fits)) return found;
    }
    return nullptr;
}

const Tag* Catalog::o_tbantg(std::string_view clase_antg, Date date, Date f_antiguedad, double year_days) {
    const int days = DayCount::of_year(year_days, date).days(f_antiguedad, date);
    return seniority_row(clase_antg, divide(days, year_days, "el numero de dias del año"));
}

Catalog::TagAnswer Catalog::o_tbtag(std::string_view clase_antg, double measure) {
    const Tag* found = seniority_row(clase_antg, measure);
    // Past this point the class has at least one row, so the search below cannot come back null.
    if (!found) return {};
    return {found,
            first_where(all<Tag>(), [&](const Tag& row) { return same(row.clase_antg, clase_antg); })->var_antg_01};
}

const Tim* Catalog::o_tabimp(std::string_view tabla, double measure) {
    if (tabla.empty()) return nullptr;
    return first_where(all<Tim>(), [&](const Tim& row) { return same(row.tabla, tabla) && holds(row, measure); });
}

std::optional<double> Catalog::polsalariomnd(double salary, std::string_view moneda, std::string_view tipo_tasa,
                                             Date date) {
    const Mndc* latest = nullptr;
    // With two rates on the same date, the `<=` between dates lets the later row in table order
    // win.
    for (const Mndc& row : all<Mndc>())
        if (row.fecha <= date && (!latest || latest->fecha <= row.fecha) && same(row.moneda, moneda) &&
            same(row.tipo_tasa, tipo_tasa))
            latest = &row;
    if (!latest) return std::nullopt;
    return salary * latest->tasa;
}

}  // namespace vorta
