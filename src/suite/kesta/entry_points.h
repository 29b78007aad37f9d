#pragma once

#include <functional>
#include <string>

namespace vorta::kesta {

/// The ledger's own procedures, which a host may supply. Either may throw `Failure`.
struct EntryPoints {
    /// The ledger's posting window, which takes the place of ours.
    std::function<void()> winslcdll;
    /// Redistributes the period's lines of some voucher types, given quoted and joined by commas.
    std::function<void(const std::string& ano, const std::string& mes, const std::string& comprobantes, int trace)>
        distribmcn;
};

}  // namespace vorta::kesta
