#pragma once

#include <set>

#include "posting/posting.h"
#include "posting/share.h"

namespace vorta::posting {

/// The `MCN.DOCTO_REF` of a posting's lines.
inline constexpr auto docto_ref = "Consolida";

/// Whether the concept and the settings let that value be posted.
bool is_posted(const Entry& entry, double value);

/// Turns shares into voucher lines, and keeps them until their batch is written.
class Writer {
public:
    explicit Writer(const Job& job);

    /// One line, unless the share has no account or a value that is not posted.
    void crea_cpbte(const Entry& entry, const Share& share);
    void graba_ecse(Ecse row) { ecse_rows_.push_back(std::move(row)); }
    /// The lines made from here on are one employee's, which `drop_employee` takes back.
    void start_employee() { kept_ = {lines_.size(), ecse_rows_.size()}; }
    void drop_employee();
    void write_batch();

    const Posted& written() const { return written_; }
    /// The voucher types written.
    const std::set<std::string>& qcbte() const { return qcbte_; }

private:
    const Puc& account(const std::string& cuenta);

    const Job& job_;
    const VoucherLine heading_;
    std::map<std::string, Puc> accounts_;
    std::vector<VoucherLine> lines_;
    std::vector<Ecse> ecse_rows_;
    std::pair<std::size_t, std::size_t> kept_;  ///< Lines and rows before the current employee's.
    Posted written_;
    std::set<std::string> qcbte_;
};

}  // namespace vorta::posting
