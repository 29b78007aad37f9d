// Times `tarv`, as a process, on the sample company. A ratio times its two sides in turn, a pair at a time, so that
// both see the machine as it is at that moment: it is the median of the pairs' ratios, and each time the median of
// its runs, with the lowest and the highest beside them.

#include <fmt/format.h>

#include "floor.h"
#include "support/sample_company.h"

namespace vorta::bench {
namespace {

using Arguments = std::vector<std::string>;

// A month consolidates these three in this order, and the posting follows them.
const std::string statutory[] = {"CESA", "PRIM", "VACA"};
const Arguments posting = {"contabilizar", "--fecha", "2025-06-30"};

Arguments consolidation(const std::string& concepto) {
    return {"consolidar", "--fecha", "2025-06-30", "--concepto", concepto};
}

Arguments consolidation(const std::string& concepto, int first, int last) {
    Arguments arguments = consolidation(concepto);
    // Both ends belong to the range, and a code is padded with zeros to seven digits: employee
    // 50001 goes out as 0050001, and one employee alone is a range whose two ends are equal.
    arguments.insert(arguments.end(), {"--desde", fmt::format("{:07}", first), "--hasta", fmt::format("{:07}", last)});
    return arguments;
}

/// The middle of some figures, and the lowest and the highest of them.
struct Spread {
    double median = 0, low = 0, high = 0;

    // The values come by copy, so sorting them leaves the caller's runs in the order they were
    // timed. There must be at least one, or front() and back() have nothing to read; main refuses
    // fewer than one pair for that reason.
    explicit Spread(std::vector<double> values) {
        std::ranges::sort(values);
        const std::size_t n = values.size();
        // With an even count the two middle values are averaged: 1, 2, 4, 9 gives (2 + 4) / 2 = 3.
        median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
        low = values.front();
        high = values.back();
    }
};

/// Times of one thing run again and again.
struct Runs {
    std::vector<double> seconds;

    Spread spread() const { return Spread{seconds}; }
};

/// Two things timed in turn, the first and then the second, `first.size()` times.
struct Pairs {
    Runs first, second;

    // Run i is divided by run i before the median is taken. Firsts of 2 and 4 s over seconds of 1
    // and 4 s give ratios 2 and 1, so 1.5, where the quotient of the two medians would be 3 / 2.5
    // = 1.2.
    Spread ratio() const {
        std::vector<double> ratios;
        for (std::size_t i = 0; i < first.seconds.size(); ++i) ratios.push_back(first.seconds[i] / second.seconds[i]);
        return Spread{ratios};
    }
};

// The second callable runs straight after the first in each round and may build on what that left
// behind: the floors need the rows that a real run has just written, and compare_ranges needs its
// digest.
Pairs alternate(int pairs, const std::function<double()>& first, const std::function<double()>& second) {
    Pairs timed;
    for (int i = 0; i < pairs; ++i) {
        timed.first.seconds.push_back(first());
        timed.second.seconds.push_back(second());
    }
    return timed;
}

// A run that failed throws here, so its time does not enter a median.
Finished succeeded(Finished finished) {
    if (finished.status != 0) throw std::runtime_error{"tarv failed: " + finished.err};
    return finished;
}

// One sample company in one engine, with `tarv` timed on it. The timed steps first undo what an
// earlier run of the same step wrote, outside the clock, so they can be repeated in pairs.
class Subject {
public:
    Subject(sql::Engine engine, int size) : employees{size}, company_{engine, size, Sandbox::Reach::others_too} {}

    const int employees;
    // In kilobytes, the highest of the runs that went through time(); the four processes of
    // four_ranges_at_once are not counted.
    long peak_kilobytes = 0;

    sql::Database& db() { return company_.db; }
    std::vector<Cpt> concepts() const { return company_.concepts(); }

    double time(const Arguments& arguments) {
        Arguments command = tarv_command(company_.sandbox, arguments);
        // GNU time writes the peak resident memory to standard error after the command's own
        // output. The leading line break puts the figure on a line of its own even if that output
        // does not end with one.
        command.insert(command.begin(), {"/usr/bin/time", "-f", "\n%M"});
        // Removed before the clock starts, so that no run meets the file an earlier one left.
        std::filesystem::remove(company_.sandbox.folder() / "RRU.txt");
        std::string report;
        const double seconds = seconds_of([&] { report = succeeded(run_program(command)).err; });
        // Starting the search two from the end steps over the final line break and finds the one
        // before the figure: in "\n5120\n" it finds position 0, and stol skips that break and
        // reads 5120.
        peak_kilobytes = std::max(peak_kilobytes, std::stol(report.substr(report.rfind('\n', report.size() - 2))));
        return seconds;
    }

    double consolidate(const std::string& concepto) {
        undo_consolidation(db(), concepto);
        return time(consolidation(concepto));
    }

    double post() {
        undo_posting(db());
        return time(posting);
    }

    /// The three concepts, then the posting.
    double month() {
        // Adds up process times only; the undoing before each step falls outside them. The posting
        // comes last because it needs the balances of June.
        double total = 0;
        for (const std::string& concepto : statutory) total += consolidate(concepto);
        return total + post();
    }

    // Splits the employees by integer division into ranges that neither overlap nor leave a gap:
    // 10 employees become 1–2, 3–5, 6–7 and 8–10. The time runs from the first start until the
    // slowest process has ended.
    double four_ranges_at_once(const std::string& concepto) {
        undo_consolidation(db(), concepto);
        return seconds_of([&] {
            std::vector<Process> running;
            for (int i = 0; i < 4; ++i)
                running.emplace_back(tarv_command(
                    company_.sandbox, consolidation(concepto, employees * i / 4 + 1, employees * (i + 1) / 4),
                    std::to_string(i)));
            // Waiting begins only when all four have started; waiting inside the loop above would
            // run them one after another.
            for (Process& process : running) succeeded(process.wait());
        });
    }

    /// A bulk insert goes there and back twice.
    int round_trips_of_a_month() {
        int trips = 0;
        Client& client = *company_.client;
        // Counts the statements of this connection, which is why the month runs here through the
        // client and not as a separate process.
        client.db.before = [&](const std::string& text) { trips += text.starts_with("INSERT") ? 2 : 1; };
        for (const std::string& concepto : statutory) client.consolidate({.concepto = concepto});
        client.post();
        // The callback refers to the local `trips`, so it must be gone before this method returns.
        client.db.before = nullptr;
        return trips;
    }

    /// Copies May's balances back over `months`, and the year of pay back over as many years as that takes.
    void add_history(int first_month, int months) {
        // Read once, before anything is inserted, so that the copies are made from the original
        // rows and not from other copies. INTC is there because consolidating CESA writes it too.
        const auto balances = sql::select<Ecs>(
            db(), " WHERE ANO = '2025' AND MES = '05' AND CONCEPTO IN ('CESA', 'INTC', 'PRIM', 'VACA')");
        const auto pay = sql::select<Acu>(db(), " WHERE FECHA >= '2024-07-01'");
        sql::Transaction transaction{db(), sql::Lock::exclusive};
        for (int back = first_month; back <= months; ++back) {
            // Counting from the first of May and then going to the month's end avoids trouble with
            // month lengths: back = 3 gives 1 February, then 28 February 2025.
            const Date date = Date{2025, 5, 1}.plus_months(-back).last_of_month();
            sql::insert_all(db(), balances | std::views::transform([&](Ecs row) {
                                      std::tie(row.ano, row.mes, row.f_cons) = std::tuple{date.ano(), date.mes(), date};
                                      return row;
                                  }));
            // Pay is copied a whole year at a time: months 1 to 11 add none, and months 12 to 59
            // add it at 12, 24, 36 and 48, four more years.
            if (back % 12 != 0) continue;
            sql::insert_all(db(), pay | std::views::transform([&](Acu row) {
                                      row.fecha = row.fecha.plus_months(-back);
                                      row.ano = row.fecha.ano();
                                      return row;
                                  }));
        }
        transaction.commit();
        // PostgreSQL refuses VACUUM inside a transaction, so this follows the commit. ANALYZE
        // gives the planner statistics that count the rows just added.
        if (db().engine() == sql::Engine::postgresql) db().execute("VACUUM (ANALYZE) ACU, ECS");
    }

private:
    SampleCompany company_;
};

void row(std::string_view what, const std::string& measured, const std::string& spread, std::string_view target,
         bool met) {
    fmt::print("| {} | {} | {} | {} | {} |\n", what, measured, spread, target, met ? "met" : "**missed**");
    // Shows each result as soon as it is measured, even when the output goes to a file or a pipe.
    std::fflush(stdout);
}

std::string seconds(const Spread& spread) { return fmt::format("{:.2f} s", spread.median); }
std::string range(const Spread& spread, std::string_view unit = "") {
    return fmt::format("{:.2f}–{:.2f}{}", spread.low, spread.high, unit);
}

/// The first of each pair over the second.
void ratio(std::string_view what, const Pairs& pairs, std::string_view target, bool met) {
    const Spread first = pairs.first.spread(), second = pairs.second.spread(), ratio = pairs.ratio();
    row(what, fmt::format("{} / {} = {:.2f}", seconds(first), seconds(second), ratio.median),
        fmt::format("{} / {} = {}", range(first, " s"), range(second, " s"), range(ratio)), target, met);
}

// The verdict rests on the median of the pairs' ratios, which can differ from the quotient of the
// two medians printed beside it.
void at_most(std::string_view what, const Pairs& pairs, double limit) {
    ratio(what, pairs, fmt::format("≤ {}", limit), pairs.ratio().median <= limit);
}

struct Options {
    int employees = 100'000;
    int pairs = 5;
};

void compare_policies(Subject& subject, int pairs) {
    // One run of each finds the slowest; it is then timed beside SCEGN.
    std::tuple<double, std::string, std::string> slowest;
    for (const Cpt& cpt : subject.concepts()) {
        // Two need a window, and one takes a single employee.
        if (one_of(cpt.pol_consol, {"SCEGN", "SVA01", "SVA02", "SVAWE"})) continue;
        // Tuples compare by their first element, the seconds, so the slowest run wins, and any
        // real time beats the initial zero.
        slowest = std::max(slowest, {subject.consolidate(cpt.concepto), cpt.pol_consol, cpt.concepto});
    }
    const auto& [_, policy, concepto] = slowest;
    at_most("Slowest other policy (" + policy + ") / SCEGN",
            alternate(
                pairs, [&] { return subject.consolidate(concepto); }, [&] { return subject.consolidate("CESA"); }),
            2);
}

void compare_ranges(Subject& subject, int pairs) {
    const auto june = [&] {
        // Hashes the rows in order of concept and employee, so the digest does not depend on the
        // order in which four processes happened to insert them. The aggregate is written for
        // PostgreSQL, the only engine this comparison runs on.
        return subject.db().texts(
            "SELECT MD5(STRING_AGG(MD5(CAST(ECS AS TEXT)), '' ORDER BY CONCEPTO, EMPLEADO)) FROM ECS WHERE MES = '06'");
    };
    std::vector<std::string> alone;
    const Pairs timed = alternate(
        pairs,
        [&] {
            const double seconds = subject.consolidate("CESA");
            // Taken after the time is measured, so the digest costs neither side anything.
            alone = june();
            return seconds;
        },
        [&] {
            const double seconds = subject.four_ranges_at_once("CESA");
            if (june() != alone) throw std::runtime_error{"four processes wrote other rows than one"};
            return seconds;
        });
    ratio("SCEGN: one process / four on four ranges, same rows", timed, "≥ 2.5", timed.ratio().median >= 2.5);
}

void measure_full_size(Subject& subject, int pairs) {
    const bool sqlite = subject.db().engine() == sql::Engine::sqlite;
    const double limit = sqlite ? 2 : 3;
    const int employees = subject.employees;

    double consolidations = 0;
    // Element i adds up run i of the three concepts, so the spread below is that of a whole month
    // for one employee.
    std::vector<double> one_employee(pairs);
    for (const std::string& concepto : statutory) {
        const Pairs timed = alternate(
            pairs, [&] { return subject.consolidate(concepto); },
            [&] { return consolidation_floor(subject.db(), concepto); });
        at_most(concepto + ": consolidation / floor", timed, limit);
        consolidations += timed.first.spread().median;
        // The employee in the middle, 50001 of 100,000. The floor has just put everyone's rows
        // back and nothing is undone in between, so these runs meet June balances that are already
        // written.
        const Arguments one = consolidation(concepto, employees / 2 + 1, employees / 2 + 1);
        for (double& seconds : one_employee) seconds += subject.time(one);
    }
    at_most("Posting / floor",
            alternate(
                pairs, [&] { return subject.post(); }, [&] { return posting_floor(subject.db()); }),
            limit);
    const Spread one = Spread{one_employee};
    row("One employee / all, the three concepts",
        fmt::format("{:.0f} ms = {:.2f} %", one.median * 1000, one.median / consolidations * 100),
        fmt::format("{:.0f}–{:.0f} ms", one.low * 1000, one.high * 1000), "≤ 1 %", one.median <= consolidations / 100);
    // Compared in kilobytes but printed in whole megabytes rounded down, so 199.9 MB shows as 199.
    row("Peak memory of `tarv`", fmt::format("{} MB", subject.peak_kilobytes / 1024), "", "< 200 MB",
        subject.peak_kilobytes < 200 * 1024);

    if (sqlite) {
        compare_policies(subject, pairs);
    } else {
        const int trips = subject.round_trips_of_a_month();
        row("Round trips of the whole month", std::to_string(trips), "", fmt::format("< {}", employees / 20),
            trips < employees / 20);
        compare_ranges(subject, pairs);
    }
}

void measure(sql::Engine engine, const Options& options) {
    fmt::print("\n| {}, {} employees, {} pairs | Median | Lowest–highest | Target | |\n|---|---|---|---|---|\n",
               engine == sql::Engine::sqlite ? "SQLite" : "PostgreSQL", options.employees, options.pairs);
    const int tenth = std::max(1, options.employees / 10);
    {
        // The inner block ends the life of these two companies before the next two are made.
        Subject whole{engine, options.employees}, smaller{engine, tenth};
        measure_full_size(whole, options.pairs);
        // Ten times the employees would take ten times as long if the time grew in step with them;
        // 12 leaves a fifth over that.
        at_most("The month / the same with a tenth of the employees",
                alternate(
                    options.pairs, [&] { return whole.month(); }, [&] { return smaller.month(); }),
                12);
    }
    // Two companies made alike, so that neither has been written over more than the other.
    Subject one_year{engine, tenth}, five_years{engine, tenth};
    one_year.add_history(1, 11);
    five_years.add_history(1, 11);
    // With May itself and the eleven months before it, this makes 60 months of balances;
    // `one_year` stays at 12.
    five_years.add_history(12, 59);
    at_most("Five years of pay and balances / one, on that tenth",
            alternate(
                options.pairs, [&] { return five_years.month(); }, [&] { return one_year.month(); }),
            1.5);
}

}  // namespace
}  // namespace vorta::bench

int main(int argc, char** argv) {
    try {
        vorta::bench::Options options;
        // Text that is not a number makes stoi throw, which ends in the handler below like any
        // other failure.
        if (argc > 1) options.employees = std::stoi(argv[1]);
        if (argc > 2) options.pairs = std::stoi(argv[2]);
        if (options.employees < 1 || options.pairs < 1)
            throw std::invalid_argument{"usage: vorta_bench [EMPLOYEES [PAIRS]]"};
        for (const auto engine : vorta::both_engines) vorta::bench::measure(engine, options);
    } catch (const std::exception& failure) {
        fmt::print(stderr, "{}\n", failure.what());
        return 1;
    }
}
