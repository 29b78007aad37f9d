/*
 * Builds a page by visiting the stretches in list order and merging a few rows from each into the
 * lines gathered so far. The constructor reads and sorts the stretches once; every public method
 * then describes a `Walk` and hands it to `page`. A backward walk runs the same steps with each
 * comparison turned round, and its result is reversed at the end so that callers receive list
 * order.
 */
#include "balances/pager.h"

#include <algorithm>

namespace vorta::balances {
namespace {

/// The part of a key that sorts ahead of the employee. All the rows of a stretch share it.
std::pair<Date, std::string_view> lead(SortBy order, const auto& key) {
    // By employee, every key has the same lead, so no stretch can be ruled out by it. The result
    // views the concept inside `key`, which must outlive it.
    return {order == SortBy::fecha ? key.f_cons : Date{},
            order == SortBy::concepto ? std::string_view{key.concepto} : ""};
}

auto place(SortBy order, const Key& key) {
    return std::pair{lead(order, key), std::tie(key.empleado, key.f_cons, key.ano, key.mes, key.concepto)};
}

}  // namespace

/// A walk along the list, in either direction, from a position or from the end at which it starts.
struct Pager::Walk {
    SortBy order;
    bool forward;
    const Key* start;
    std::size_t count;

    bool sooner(const auto& a, const auto& b) const { return forward ? a < b : b < a; }
    bool meets_first(const Key& a, const Key& b) const { return sooner(place(order, a), place(order, b)); }

    /// The stretch's first lines from the start on, and not beyond the employee of `farthest`.
    std::vector<Line> read(sql::Database& db, const Stretch& stretch, const Key* farthest) const {
        sql::Statement rest = sql::where(stretch.condition());
        // A stretch with another lead lies wholly beyond the start, since `page` has skipped those
        // behind it, and needs no lower bound.
        if (start && lead(order, *start) == lead(order, stretch))
            rest += {forward ? " AND EMPLEADO >= ?" : " AND EMPLEADO <= ?", start->empleado};
        if (farthest && lead(order, *farthest) == lead(order, stretch))
            rest += {forward ? " AND EMPLEADO <= ?" : " AND EMPLEADO >= ?", farthest->empleado};
        // One more, since the start's own employee may turn out to lie behind it.
        rest += {forward ? " ORDER BY EMPLEADO LIMIT ?" : " ORDER BY EMPLEADO DESC LIMIT ?",
                 static_cast<std::int64_t>(count + 1)};
        std::vector<Line> lines = sql::select<Line>(db, rest);
        // By employee, a start at employee 5 on a later date leaves employee 5 of an earlier date
        // behind it, though the query returned that row.
        if (start) std::erase_if(lines, [&](const Line& line) { return meets_first(line, *start); });
        return lines;
    }
};

Selection Selection::of_menu(const Context& ctx) {
    return {ctx.f_d, ctx.por_concepto() ? std::optional{ctx.cpt_ecs} : std::nullopt};
}

Pager::Pager(sql::Database& db, const Selection& selection, SortBy order) : db_{&db}, order_{order} {
    const auto of_date = [&](const Slice& slice) { return !selection.f_cons || slice.f_cons == *selection.f_cons; };
    stretches_ = read_stretches(db, of_date, selection.concepto);
    std::ranges::stable_sort(stretches_, {}, [&](const Stretch& stretch) { return lead(order, stretch); });
}

std::vector<Line> Pager::page(const Walk& walk) const {
    std::vector<Line> lines;
    for (std::size_t i = 0; i < stretches_.size(); ++i) {
        const Stretch& stretch = stretches_[walk.forward ? i : stretches_.size() - 1 - i];
        // Stretches wholly behind the start are skipped.
        if (walk.start && walk.sooner(lead(order_, stretch), lead(order_, *walk.start))) continue;
        // Once the page is full, only rows ahead of its last line can still get in. `read` is done
        // with this pointer before `lines` grows and may move.
        const Key* farthest = !lines.empty() && lines.size() == walk.count ? &lines.back() : nullptr;
        // The stretches are sorted by lead, so none after this one can contribute either.
        if (farthest && walk.sooner(lead(order_, *farthest), lead(order_, stretch))) break;

        // Kept as an offset, because appending may invalidate iterators.
        const auto merged = std::ssize(lines);
        std::ranges::move(walk.read(*db_, stretch, farthest), std::back_inserter(lines));
        std::inplace_merge(lines.begin(), lines.begin() + merged, lines.end(),
                           [&](const Line& a, const Line& b) { return walk.meets_first(a, b); });
        lines.resize(std::min(lines.size(), walk.count));
    }
    if (!walk.forward) std::ranges::reverse(lines);
    return lines;
}

std::vector<Line> Pager::from(const Key& position, int count) const {
    return page({order_, true, &position, static_cast<std::size_t>(count)});
}

std::vector<Line> Pager::after(const Key& position, int count) const {
    // One line more than asked for makes up for the position, which is dropped if it is a row. If
    // it is not, the surplus line at the far end goes instead.
    std::vector<Line> lines = from(position, count + 1);
    if (!lines.empty() && lines.front() == position) lines.erase(lines.begin());
    if (std::ssize(lines) > count) lines.pop_back();
    return lines;
}

std::vector<Line> Pager::before(const Key& position, int count) const {
    // The walk starts at the position itself, which therefore comes last once the lines are back
    // in list order.
    std::vector<Line> lines = page({order_, false, &position, static_cast<std::size_t>(count + 1)});
    if (!lines.empty() && lines.back() == position) lines.pop_back();
    if (std::ssize(lines) > count) lines.erase(lines.begin());
    return lines;
}

std::vector<Line> Pager::last(int count) const {
    return page({order_, false, nullptr, static_cast<std::size_t>(count)});
}

}  // namespace vorta::balances
