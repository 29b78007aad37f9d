// Times `tarv`, as a process, on the sample company. Every time is the best of a few tries.

#include <fmt/format.h>

#include "floor.h"
#include "support/sample_company.h"

namespace vorta::bench {
namespace {

using Arguments = std::vector<std::string>;

constexpr int tries = 3;
const std::string statutory[] = {"CESA", "PRIM", "VACA"};
const Arguments posting = {"contabilizar", "--fecha", "2025-06-30"};

Arguments consolidation(const std::string& concepto) {
    return {"consolidar", "--fecha", "2025-06-30", "--concepto", concepto};
}

Arguments consolidation(const std::string& concepto, int first, int last) {
    Arguments arguments = consolidation(concepto);
    arguments.insert(arguments.end(), {"--desde", fmt::format("{:07}", first), "--hasta", fmt::format("{:07}", last)});
    return arguments;
}

double best_of(const std::function<double()>& attempt) {
    double best = attempt();
    for (int i = 1; i < tries; ++i) best = std::min(best, attempt());
    return best;
}

Finished succeeded(Finished finished) {
    if (finished.status != 0) throw std::runtime_error{"tarv failed: " + finished.err};
    return finished;
}

class Subject {
public:
    Subject(sql::Engine engine, int size) : employees{size}, company_{engine, size, Sandbox::Reach::others_too} {}

    const int employees;
    long peak_kilobytes = 0;

    sql::Database& db() { return company_.db; }
    std::vector<Cpt> concepts() const { return company_.concepts(); }

    double time(const Arguments& arguments) {
        Arguments command = tarv_command(company_.sandbox, arguments);
        command.insert(command.begin(), {"/usr/bin/time", "-f", "\n%M"});
        std::filesystem::remove(company_.sandbox.folder() / "RRU.txt");
        std::string report;
        const double seconds = seconds_of([&] { report = succeeded(run_program(command)).err; });
        peak_kilobytes = std::max(peak_kilobytes, std::stol(report.substr(report.rfind('\n', report.size() - 2))));
        return seconds;
    }

    double consolidate(const std::string& concepto) {
        return best_of([&] {
            undo_consolidation(db(), concepto);
            return time(consolidation(concepto));
        });
    }

    double post() {
        return best_of([&] {
            undo_posting(db());
            return time(posting);
        });
    }

    /// The three concepts, then the posting.
    double month() {
        double total = 0;
        for (const std::string& concepto : statutory) total += consolidate(concepto);
        return total + post();
    }

    double four_ranges_at_once(const std::string& concepto) {
        return best_of([&] {
            undo_consolidation(db(), concepto);
            return seconds_of([&] {
                std::vector<Process> running;
                for (int i = 0; i < 4; ++i)
                    running.emplace_back(tarv_command(
                        company_.sandbox, consolidation(concepto, employees * i / 4 + 1, employees * (i + 1) / 4),
                        std::to_string(i)));
                for (Process& process : running) succeeded(process.wait());
            });
        });
    }

    /// A bulk insert goes there and back twice.
    int round_trips_of_a_month() {
        int trips = 0;
        Client& client = *company_.client;
        client.db.before = [&](const std::string& text) { trips += text.starts_with("INSERT") ? 2 : 1; };
        for (const std::string& concepto : statutory) client.consolidate({.concepto = concepto});
        client.post();
        client.db.before = nullptr;
        return trips;
    }

    /// Copies May's balances back over `months`, and the year of pay back over as many years as that takes.
    void add_history(int first_month, int months) {
        const auto balances = sql::select<Ecs>(
            db(), " WHERE ANO = '2025' AND MES = '05' AND CONCEPTO IN ('CESA', 'INTC', 'PRIM', 'VACA')");
        const auto pay = sql::select<Acu>(db(), " WHERE FECHA >= '2024-07-01'");
        sql::Transaction transaction{db(), sql::Lock::exclusive};
        for (int back = first_month; back <= months; ++back) {
            const Date date = Date{2025, 5, 1}.plus_months(-back).last_of_month();
            sql::insert_all(db(), balances | std::views::transform([&](Ecs row) {
                                      std::tie(row.ano, row.mes, row.f_cons) = std::tuple{date.ano(), date.mes(), date};
                                      return row;
                                  }));
            if (back % 12 != 0) continue;
            sql::insert_all(db(), pay | std::views::transform([&](Acu row) {
                                      row.fecha = row.fecha.plus_months(-back);
                                      row.ano = row.fecha.ano();
                                      return row;
                                  }));
        }
        transaction.commit();
        if (db().engine() == sql::Engine::postgresql) db().execute("VACUUM (ANALYZE) ACU, ECS");
    }

private:
    SampleCompany company_;
};

void row(std::string_view what, const std::string& measured, std::string_view target, bool met) {
    fmt::print("| {} | {} | {} | {} |\n", what, measured, target, met ? "met" : "**missed**");
    std::fflush(stdout);
}

void ratio(std::string_view what, double seconds, double base, double limit) {
    row(what, fmt::format("{:.2f} s / {:.2f} s = {:.2f}", seconds, base, seconds / base), fmt::format("≤ {}", limit),
        seconds / base <= limit);
}

void compare_policies(Subject& subject) {
    const double scegn = subject.consolidate("CESA");
    std::pair<double, std::string> slowest;
    for (const Cpt& cpt : subject.concepts()) {
        // Two need a window, and one takes a single employee.
        if (one_of(cpt.pol_consol, {"SCEGN", "SVA01", "SVA02", "SVAWE"})) continue;
        slowest = std::max(slowest, {subject.consolidate(cpt.concepto), cpt.pol_consol});
    }
    ratio("Slowest other policy (" + slowest.second + ") / SCEGN", slowest.first, scegn, 2);
}

void compare_ranges(Subject& subject) {
    const auto june = [&] {
        return subject.db().texts(
            "SELECT MD5(STRING_AGG(MD5(CAST(ECS AS TEXT)), '' ORDER BY CONCEPTO, EMPLEADO)) FROM ECS WHERE MES = '06'");
    };
    const double one = subject.consolidate("CESA");
    const auto alone = june();
    const double four = subject.four_ranges_at_once("CESA");
    if (june() != alone) throw std::runtime_error{"four processes wrote other rows than one"};
    row("SCEGN: one process / four on four ranges, same rows",
        fmt::format("{:.2f} s / {:.2f} s = {:.2f}", one, four, one / four), "≥ 2.5", one / four >= 2.5);
}

/// Returns the time of the whole month.
double measure_full_size(sql::Engine engine, int employees) {
    const bool sqlite = engine == sql::Engine::sqlite;
    const double limit = sqlite ? 2 : 3;
    Subject subject{engine, employees};

    double consolidations = 0, one_employee = 0;
    for (const std::string& concepto : statutory) {
        const double seconds = subject.consolidate(concepto);
        ratio(concepto + ": consolidation / floor", seconds,
              best_of([&] { return consolidation_floor(subject.db(), concepto); }), limit);
        consolidations += seconds;
        one_employee +=
            best_of([&] { return subject.time(consolidation(concepto, employees / 2 + 1, employees / 2 + 1)); });
    }
    const double posted = subject.post();
    ratio("Posting / floor", posted, best_of([&] { return posting_floor(subject.db()); }), limit);
    row("One employee / all, the three concepts",
        fmt::format("{:.0f} ms = {:.2f} %", one_employee * 1000, one_employee / consolidations * 100), "≤ 1 %",
        one_employee <= consolidations / 100);
    row("Peak memory of `tarv`", fmt::format("{} MB", subject.peak_kilobytes / 1024), "< 200 MB",
        subject.peak_kilobytes < 200 * 1024);

    if (sqlite) {
        compare_policies(subject);
    } else {
        const int trips = subject.round_trips_of_a_month();
        row("Round trips of the whole month", std::to_string(trips), fmt::format("< {}", employees / 20),
            trips < employees / 20);
        compare_ranges(subject);
    }
    return consolidations + posted;
}

void measure(sql::Engine engine, int employees) {
    fmt::print("\n| {}, {} employees | Measured | Target | |\n|---|---|---|---|\n",
               engine == sql::Engine::sqlite ? "SQLite" : "PostgreSQL", employees);
    const double whole = measure_full_size(engine, employees);

    Subject tenth{engine, std::max(1, employees / 10)};
    ratio("The month / the same with a tenth of the employees", whole, tenth.month(), 12);
    tenth.add_history(1, 11);
    const double one_year = tenth.month();
    tenth.add_history(12, 59);
    ratio("Five years of pay and balances / one, on that tenth", tenth.month(), one_year, 1.5);
}

}  // namespace
}  // namespace vorta::bench

int main(int argc, char** argv) {
    try {
        for (const auto engine : vorta::both_engines)
            vorta::bench::measure(engine, argc > 1 ? std::stoi(argv[1]) : 100'000);
    } catch (const std::exception& failure) {
        fmt::print(stderr, "{}\n", failure.what());
        return 1;
    }
}
