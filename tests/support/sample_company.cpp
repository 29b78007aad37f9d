/*
 * Sets up a company and a client for tests, and turns the tables written into comparable text. A
 * Client puts the watched connection under its context, so what runs through the context meets the
 * hook first. SampleCompany fills the database directly, before its client exists, so the client's
 * count leaves that out.
 */
#include "support/sample_company.h"

#include <fmt/format.h>

#include "posting/request.h"
#include "suite/zedra/ledger.h"

namespace vorta {
namespace {

std::string exact(Date date) { return date.iso(); }
std::string exact(const std::string& text) { return sql::fnsqlfmt(text); }
/// A number of a reference table as it was read, whether or not it reads as one.
std::string exact(const auto& value) requires requires { value.stored(); }
{ return fmt::format("{}", value.stored()); }
// A double gets the fewest digits that read back as the same value: 0.1 + 0.2 gives
// 0.30000000000000004.
std::string exact(const auto& value) { return fmt::format("{}", value); }

template <class Record>
void add_rows(sql::Database& db, std::vector<std::string>& all) {
    for (const Record& record : sql::select<Record>(db)) {
        std::string row{Record::table};
        auto column = sql::columns<Record>().begin();
        const auto add = [&](const auto& field) {
            if (!one_of(*column, {"FCH_MDF", "CNSMCN"})) row += fmt::format(" {}={}", *column, exact(field));
            ++column;
        };
        // The comma fold runs from left to right, which keeps `column` beside its field, also past
        // the columns left out. Both lists must have the same order.
        std::apply([&](const auto&... field) { (add(field), ...); }, record.fields());
        all.push_back(row + ' ');
    }
}

}  // namespace

Client::Client(sql::Database& connection, const std::filesystem::path& folder)
    : db{connection}, ctx{db, Sandbox::user, folder} {
    const Reporter reporter{[this](const std::string& text) { told.push_back(text); }};
    ctx.init(&reporter);
    ctx.clock = [] { return Moment{2025y / 7 / 3}; };
    ctx.ano_a = "2025";
    ctx.mes_m = "06";
    ctx.f_d = sample::month_end;
}

bool Client::post() {
    const auto posted = wiccontecs(ctx, PostingRequest{ctx.ano_a, ctx.mes_m, ctx.f_d}.text());
    return posted && !posted->unknown;
}

SampleCompany::SampleCompany(sql::Engine engine, int employees, Sandbox::Reach reach) : sandbox{engine, reach} {
    sample::create_company(db, Sandbox::user, employees);
    client = std::make_unique<Client>(db, sandbox.folder());
}

// A null POL_CONSOL is left out too, since comparing it with '' is not true.
std::vector<Cpt> SampleCompany::concepts() const {
    return sql::select<Cpt>(db, " WHERE POL_CONSOL <> '' ORDER BY CONCEPTO");
}

std::vector<std::string> written_rows(sql::Database& db) {
    std::vector<std::string> all;
    add_rows<Ecs>(db, all);
    add_rows<Ces>(db, all);
    add_rows<Pce>(db, all);
    add_rows<Vac>(db, all);
    add_rows<Mcn>(db, all);
    add_rows<Ecse>(db, all);
    add_rows<Cierre>(db, all);
    // The selects ask for no order, so without this equal tables could give different lists.
    std::ranges::sort(all);
    return all;
}

}  // namespace vorta
