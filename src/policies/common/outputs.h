#pragma once

#include "frame/context.h"
#include "listing/spool.h"
#include "policies/common/breaks.h"
#include "policies/common/listing.h"

namespace vorta {

/// The text listing and the report of one run. Employees arrive in code order, which is how the tables are read and
/// written fastest, and are put into the listing's order here.
class Outputs {
public:
    Outputs(Context& ctx, const Device& device, ListingShape shape, Order order, Breaks& breaks);

    bool wants_text() const { return file_.has_value(); }
    bool wants_page() const { return !ctx_.headless(); }

    /// `stored` gives the line its place, and `listed`, the employee as the rule left it, its break.
    void add(const Emp& stored, const Emp& listed, RenderedLine line);
    /// Writes the text listing, still under its draft name, so that a full disk fails the run before it commits.
    void finish();
    /// After the commit: gives the text listing its name and shows the report.
    void present();

private:
    Context& ctx_;
    const Device& device_;
    ListingShape shape_;
    Order order_;
    Breaks& breaks_;
    std::optional<listing::TextFile> file_;
    std::optional<listing::Spool> spool_;
    /// The report's rows, kept in the order of the listing as the text's lines are.
    std::optional<listing::Rows> rows_;
    std::optional<listing::Spool> row_spool_;
    listing::Summary summary_;
};

}  // namespace vorta
