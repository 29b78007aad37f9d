// The splits that follow how the payroll itself was charged: by its voucher lines, or by its movements.

#include <algorithm>

#include "posting/distributions.h"
#include "runtime/number.h"

namespace vorta::posting {
namespace {

using S = Structure;

// What tells rows apart, in the order that sorts their groups.
constexpr Field line_key[] = {
    &S::ccosto,    &S::dpto,        &S::area,         &S::grupo,     &S::subgrupo, &S::producto, &S::proyecto,
    &S::seccion,   &S::suc_cia,     &S::tipo_nom,     &S::clase_nom, &S::oficio,   &S::division, &S::subdivision,
    &S::clase_emp, &S::rel_laboral, &S::rel_sindical, &S::cdg_ccf,   &S::nivel,    &S::tp_contr, &S::ubicacion};
// These are the fields of `line_key` without `cdg_ccf`, `tp_contr` and `ubicacion`. Movements that
// differ only in those three fall into one group, which shows the values of its first row.
constexpr Field movement_key[] = {&S::ccosto,      &S::dpto,         &S::area,     &S::grupo,       &S::subgrupo,
                                  &S::producto,    &S::proyecto,     &S::seccion,  &S::suc_cia,     &S::tipo_nom,
                                  &S::clase_nom,   &S::oficio,       &S::division, &S::subdivision, &S::clase_emp,
                                  &S::rel_laboral, &S::rel_sindical, &S::nivel};

// Holds a pointer to its first row instead of a copy, so the rows given to `Groups::add` must stay
// where they are for as long as the group is used.
struct Group {
    const Structure* first;  ///< Its first row, in the batch.
    std::string clasifica;   ///< The key's values, joined.
    double base = 0, valor = 0;
    int rows = 0;
};

// Gathers rows by key in one vector kept sorted by the joined key. The order matters beyond the
// trace: the last group takes the remainder of the percentages, so the sorting decides who absorbs
// the rounding.
class Groups {
public:
    explicit Groups(std::span<const Field> key) : key_{key} {}

    // Finds or creates the row's group and adds the amounts to it. The reference returned is good
    // only until the next call, because an insertion can move the vector's elements.
    const Group& add(const Structure& row, double base, double valor) {
        std::string clasifica;
        for (const Field field : key_) clasifica += row.*field;
        // The joined text narrows the search but does not settle it: the values "1" and "23" join
        // to "123", and so do "12" and "3". The comparison field by field that follows keeps such
        // rows apart.
        const auto [from, to] = std::ranges::equal_range(all, clasifica, {}, &Group::clasifica);
        auto group = std::find_if(from, to, [&](const Group& known) {
            return std::ranges::all_of(key_, [&](Field field) { return known.first->*field == row.*field; });
        });
        // Inserting at `to`, the end of the equal range, keeps the vector sorted, and leaves
        // groups with the same joined text in the order they arrived.
        if (group == to) group = all.insert(to, {&row, std::move(clasifica)});
        group->base += base;
        group->valor += valor;
        ++group->rows;
        // Cents that cancel must leave a total of exactly 0.
        total = round_to(total + valor, 6);
        return *group;
    }
    // Compares addresses, so the group must be an element of `all` itself. A copy would never
    // count as the last.
    bool is_last(const Group& group) const { return &group == &all.back(); }

    std::vector<Group> all;  ///< By `clasifica`.
    double total = 0;

private:
    std::span<const Field> key_;
};

/// A line of a group carries no location.
Structure line_structure(const Group& group) {
    Structure structure = *group.first;
    structure.ubicacion.clear();
    return structure;
}

void trace_group(const Entry& entry, std::string_view label, const Group& group, const auto&... more) {
    entry.trace(label, entry.concepto(), " CLASIFICA ", group.clasifica, " BASE ", group.base, " VALOR ", group.valor,
                " QECS:CCOSTO ", group.first->ccosto, " QECS:DPTO ", group.first->dpto, more...);
}

/// No group at all unless the lines add up to something.
Groups carga_qecs(const Entry& entry, const BatchQuery<PayrollLines::Line>& lines) {
    // Both `shares` and `ecse_rows` start from these groups, so they see the same order and the
    // same total for an entry.
    Groups groups{line_key};
    for (const PayrollLines::Line& line : entry.rows(lines, " FILTRADO MCN ")) {
        const Group& group = groups.add(line, line.base, line.valor);
        if (group.rows == 1)
            trace_group(entry, " GRABAR QECS CONCEPTO ", group, " mcn:producto ", line.producto);
        else
            trace_group(entry, " PUT QECS CONCEPTO ", group);
    }
    entry.trace(" NRO QECS ", groups.all.size(), " LOC:VALORTOT ", groups.total);
    // A total below zero clears the groups as well. Lines of 100 and -100 leave none, while lines
    // of 150 and -50 in two groups keep both, because their total is 100. `total` itself is not
    // reset.
    if (groups.total <= 0) groups.all.clear();
    return groups;
}

void trace_part(const Entry& entry, const Groups& groups, const Group& group, double porc, double given, double part,
                const auto&... more) {
    // Spares the rounding below when nothing is traced.
    if (!entry.trace) return;
    entry.trace(" QECS:CCOSTO ", group.first->ccosto, " QECS:VALOR ", group.valor, " LOC:VALORTOT ", groups.total,
                " QECS:PORC ", porc, " LOC:PORTOT ", given, " QECS:VALORCONS ", part, " Vlr_Cta$ ",
                entry.rule.pmc.rounded(part), " VLRECS$ ", entry.value, more...);
}

Groups carga_qrzdd(const Entry& entry, const BatchQuery<Rzd>& movements) {
    // Unlike `carga_qecs`, this keeps its groups when the total is zero or less.
    // `WholePercentages::of` then gives 0 to all but the last group, which takes the whole 100.
    Groups groups{movement_key};
    // A small "m" chooses this mode, and yet finds no movement.
    if (!entry.job.settings.movements_as_stored()) return groups;
    for (const Rzd& rzd : entry.rows(movements, " FILTRO RZD ")) {
        // Skipped movements enter neither a group nor the total, so the percentages are of the
        // employee's own payroll alone.
        if (!of_own_payroll(rzd, entry.emp)) continue;
        // A movement brings no base, so `Group::base` stays 0 here.
        const Group& group = groups.add(rzd, 0, rzd.valor);
        if (group.rows == 1)
            entry.trace(" GRABAR QRZDD CCOSTO ", rzd.ccosto, " CLASIFICA ", group.clasifica, " VALOR ", group.valor,
                        " RZD:VALOR ", rzd.valor, " RZD:CNSRZD ", rzd.cnsrzd);
        else
            entry.trace(" PUT QRZDD CCOSTO ", rzd.ccosto, " CLASIFICA ", group.clasifica, " VALOR ", group.valor,
                        " RZD:VALOR ", rzd.valor);
    }
    entry.trace(" NRO QRZDD ", groups.all.size(), " LOC:VALORTOT ", groups.total);
    return groups;
}

/// The rule's cost centre when the group stands for both the employee and the balance. Each keeps its location, and
/// the balance its branch.
std::string cost_centre_of(const Entry& entry, const Group& group) {
    // Both copies start from the group's row and get back only the listed fields, so the rule sees
    // the group's values wherever it looks, except for the location and the balance's branch.
    Structure employee = *group.first;
    Structure balance = *group.first;
    copy_fields(employee, entry.emp, {&S::ubicacion});
    copy_fields(balance, entry.ecs, {&S::ubicacion, &S::suc_cia});
    return entry.rule.cost_centre(employee, balance, group.first->ccosto);
}

sql::List concepts_of(std::span<const Cad> grouping) {
    sql::List concepts;
    for (const Cad& member : grouping) concepts.push_back(member.concepto);
    return concepts;
}

}  // namespace

// The last group gets what the others left, so that the percentages add up to exactly 100 whatever
// the rounding did. Weights of 150 and 50 in a total of 200 give 75, and then 100 - 75 = 25. The
// caller must call `give` after each group, or the last one takes too much.
double WholePercentages::of(double weight, bool last) const {
    if (last) return 100 - given_;
    return total_ > 0 ? round_to(weight / total_ * 100) : 0;
}

// Reads the debit lines of the rule's concept in the configured voucher type. The source repeats
// SUCURSAL as SUC_CIA so that the branch can be read as a field of the structure. Ordering by
// CNSMCN makes the lowest-numbered line the first row of its group.
PayrollLines::PayrollLines(const Job& job, const Rule& rule)
    : lines_{
          .condition = {"MCN.ANO = ? AND MCN.MES = ? AND MCN.COMPROBANTE = ? AND MCN.CONCEPTO = ? AND MCN.TIPO = 'DB'",
                        job.slice.ano, job.slice.mes, job.settings.comprob, rule.ccu.concepto},
          .order = "MCN.CNSMCN",
          .source = "(SELECT MCN.*, MCN.SUCURSAL AS SUC_CIA FROM MCN WHERE MCN.TIPO_PPR = 'V')"} {}

// Divides the entry's value in proportion to what each group was charged. Without groups the
// result is empty.
Shares PayrollLines::shares(const Entry& entry) const {
    const Groups groups = carga_qecs(entry, lines_);
    WholePercentages percentages{groups.total};
    Shares shares;
    for (const Group& group : groups.all) {
        const std::string& ccosto = group.first->ccosto;
        // The share goes in with a value of 0 before its account is checked, so there is one share
        // per group even when the substitution yields no account.
        Share& share = shares.emplace_back(Share{Origin::payroll_lines, 0, entry.par_sust(entry.cuenta, ccosto, "EMP"),
                                                 ccosto, line_structure(group)});
        entry.trace(" Despues de la Sustitucion dISTRIBUCION ", entry.rule.ccu.tipo, " empleado ", entry.emp.empleado,
                    " concepto ", entry.concepto(), " cuenta Inicial ", entry.cuenta, " Cuenta Sustituida ",
                    share.cuenta);
        // Such a group gives no percentage either, so its part goes into the remainder of the last
        // group: with two groups of 50, the first without an account, the last takes 100 %.
        if (share.cuenta.empty()) continue;

        const double porc = percentages.of(group.valor, groups.is_last(group));
        const double part = entry.value * porc / 100;
        // The percentages are what add up to 100. Each value is rounded on its own afterwards.
        share.value = entry.rule.pmc.rounded(part);
        trace_part(entry, groups, group, porc, percentages.given(), part, " PMC:Redondeo ", entry.rule.pmc.redondeo);
        // Must come after `of` and the trace, both of which need the sum of the earlier groups
        // only.
        percentages.give(porc);
    }
    return shares;
}

// Makes one row per group, with the same percentages as a split of the value, but applied to
// `prdapract`. The group's own amount is stored beside it, unrounded.
std::vector<Ecse> PayrollLines::ecse_rows(const Entry& entry) const {
    const Groups groups = carga_qecs(entry, lines_);
    // Checked after the grouping, so the trace lists the groups even for an entry without an
    // account.
    if (entry.cuenta.empty()) return {};
    const Slice& slice = entry.job.slice;
    WholePercentages percentages{groups.total};
    std::vector<Ecse> rows;
    for (const Group& group : groups.all) {
        const double porc = percentages.of(group.valor, groups.is_last(group));
        // The row takes the whole structure of the first line, location included, which
        // `line_structure` would have cleared.
        rows.push_back({*group.first, entry.emp.empleado, slice.ano, slice.mes, entry.concepto(), slice.f_cons,
                        "CCOSTO", group.first->ccosto, entry.ecs.prdapract * porc / 100, group.valor});
        // The rounded amount goes to the trace only.
        const double shown = entry.rule.pmc.rounded(group.valor);
        trace_part(entry, groups, group, porc, percentages.given(), group.valor, " Vlr_Cta$ ", shown);
        entry.trace(" inicio CREA_CPBTE Vlr_Cta$ ", shown, " antes de grabar tipo ", entry.rule.ccu.tipo, " empleado ",
                    entry.emp.empleado, " concepto ", entry.concepto());
        trace_group(entry, " GRABAR QECS CONCEPTO ", group);
        percentages.give(porc);
    }
    return rows;
}

// Puts the posting's year and month before the caller's own condition, so that both must hold.
BatchQuery<Rzd> movements_query(const Job& job, const sql::Statement& condition) {
    return {sql::all_of({{"RZD.ANO = ? AND RZD.MES = ?", job.slice.ano, job.slice.mes}, condition}),
            sql::column_list<Rzd>()};
}

bool of_own_payroll(const Rzd& movement, const Emp& emp) {
    return movement.tipo_nom == emp.tipo_nom && movement.clase_nom == emp.clase_nom;
}

// Takes the movements of all the concepts that the payroll grouping in `agrupa` lists, not those
// of the rule's concept. Movements with something in EXCLUYE stay out.
Movements::Movements(const Job& job)
    : movements_{movements_query(
          job, {"RZD.EXCLUYE = '' AND RZD.CONCEPTO IN (?)", concepts_of(job.drumo.grouping(job.settings.agrupa))})} {}

// Each group gets a value and gives its percentage, even when its account comes out empty. That
// differs from `PayrollLines::shares`, where the last group takes over such a part.
Shares Movements::shares(const Entry& entry) const {
    const Groups groups = carga_qrzdd(entry, movements_);
    entry.trace(" RECORDS(QRZDD) ", groups.all.size(), " Vlr_Cta$ ", entry.value, " LOC:VALORTOT ", groups.total);
    WholePercentages percentages{groups.total};
    Shares shares;
    for (const Group& group : groups.all) {
        entry.trace(" NRO REGISTRO QRZDD ", shares.size() + 1, " SUCURSAL ", group.first->suc_cia, " QRZDD:VALOR ",
                    group.valor, " Vlr_Cta$ ", entry.value, " LOC:VALORTOT ", groups.total);
        const double porc = percentages.of(group.valor, groups.is_last(group));
        shares.push_back({Origin::movements, entry.rule.pmc.rounded(entry.value * porc / 100),
                          entry.par_sust(entry.cuenta, group.first->ccosto, "RZD"), cost_centre_of(entry, group),
                          line_structure(group)});
        entry.trace(" --Despues de la Sustitucion Distribucion ", entry.rule.ccu.tipo, " empleado ", entry.emp.empleado,
                    " concepto ", entry.concepto(), " cuenta Inicial ", entry.cuenta, " Cuenta Sustituida ",
                    shares.back().cuenta);
        entry.trace(" QRZDD:PORC ", porc, " LOC:PORTOT ", percentages.given(), " Vlr_Cta$ ", shares.back().value);
        // Comes last because the trace above shows the sum before this group.
        percentages.give(porc);
    }
    return shares;
}

}  // namespace vorta::posting
