#pragma once

#include "sample/sample.h"
#include "support/company.h"
#include "support/watched_database.h"

namespace vorta {

/// A user of a database: a connection that can be watched, and a headless host's context set on June 2025.
struct Client {
    Client(sql::Database& connection, const std::filesystem::path& folder);

    bool consolidate(const Launch& launch) { return !consolidar(ctx, launch).failed(); }
    bool post();

    WatchedDatabase db;
    Context ctx;
    std::vector<std::string> told;  ///< The errors that reached the host.
};

/// The sample company in a sandbox.
struct SampleCompany {
    SampleCompany(sql::Engine engine, int employees, Sandbox::Reach reach = Sandbox::Reach::this_connection);

    /// The concepts that have a policy.
    std::vector<Cpt> concepts() const;

    Sandbox sandbox;
    sql::Database& db = sandbox.db();
    std::unique_ptr<Client> client;
};

/// Every row of every table that the module writes, as sorted text with numbers in full, without timestamps and
/// generated keys.
std::vector<std::string> written_rows(sql::Database& db);

}  // namespace vorta
