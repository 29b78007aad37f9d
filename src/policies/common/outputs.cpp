/*
 * Spools each employee's text line and report row under the sort key of the run's order, then
 * delivers them in two stages. finish() takes the summary and copies the spooled text into its
 * draft; present() publishes that file and shows the report. present() must come last and once,
 * since it moves the summary and the rows away.
 */
#include "policies/common/outputs.h"

#include "listing/present.h"

namespace vorta {

Outputs::Outputs(Context& ctx, const Device& device, ListingShape shape, Order order, Breaks& breaks)
    : ctx_{ctx}, device_{device}, shape_{std::move(shape)}, order_{std::move(order)}, breaks_{breaks} {
    if (wants_page()) {
        rows_.emplace(device.tmpfile);
        row_spool_.emplace(device.tmpfile);
    }
    if (!shape_.has_text || !device.archivo()) return;
    // With the default extension, "a.txt" stays "a.txt" on a headless host and becomes "a.txt.syt"
    // elsewhere.
    const std::string name = device.tmpfile + (ctx.headless() && !shape_.syt_headless ? "" : shape_.text_extension);
    file_.emplace(name);
    spool_.emplace(name);
}

void Outputs::add(const Emp& stored, const Emp& listed, RenderedLine line) {
    std::string key = order_.sort_key(stored);
    if (!line.amounts.empty()) breaks_.add(listed, line.amounts);
    if (wants_text()) spool_->add(key, line.text);
    if (wants_page()) {
        if (!line.row.groups) line.row.groups = breaks_.of(listed).groups;
        row_spool_->add(key, rows_->record_of(line.row));
    }
}

void Outputs::finish() {
    // Taken before the early return, because the report needs it even when no text is written.
    summary_ = breaks_.summary(shape_.summary);
    if (!wants_text()) return;
    if (!shape_.text_header.empty()) file_->write_line(shape_.text_header);
    file_->copy(*spool_);
    spool_.reset();
    if (shape_.text_summary && !summary_.entries.empty()) {
        for (std::string& line : shape_.text_summary(summary_)) {
            keep_on_one_line(line);
            file_->write_line(line);
        }
    }
    file_->flush();
}

void Outputs::present() {
    if (wants_text()) file_->publish();
    if (!wants_page()) return;
    row_spool_->take_all([&](std::string_view record) { rows_->push_record(record); });
    row_spool_.reset();
    // Without rows no report is shown, though the text listing is already published.
    if (rows_->empty()) return;

    listing::Document document{shape_.layout, ctx_.cia.nombre, ctx_.usuario,
                               ctx_.clock(),  shape_.columns,  std::move(*rows_)};
    document.summary = std::move(summary_);
    listing::present(ctx_, document, device_);
}

}  // namespace vorta
