/*
 * Carries out a process's dealings with its user, with or without a screen. Messages and failures
 * go to the screen when there is one; otherwise they are passed to the host's reporter. The
 * dynamic type of a failure decides whether it is logged and how it is shown. Progress reports to
 * both sides and turns the user's wish to stop into Cancelled, which unwinds the task.
 */
#include "frame/context.h"

#include <algorithm>
#include <utility>

#include "runtime/number.h"

namespace vorta {
namespace {

constexpr int steps_between_paints = 100;

}  // namespace

std::string_view cnfopcion() { return VORTA_VERSION; }

std::chrono::seconds wait_limit(const lombo::Settings& settings) {
    const std::optional<double> seconds = parse_number(settings.get("BaseDeDatos", "Espera"));
    // Written as a negated range so that NaN is refused as well. The upper bound keeps the cast in
    // range; a fraction is cut, so 2.9 waits 2 seconds, while 0.5 falls back to the default.
    if (!seconds || !(*seconds >= 1 && *seconds < 1e7)) return sql::Patience{}.limit;
    return std::chrono::seconds{static_cast<std::int64_t>(*seconds)};
}

Context::Context(sql::Database& database, std::string user, const std::filesystem::path& folder)
    : db{database},
      usuario{std::move(user)},
      pathwork{folder},
      log{folder / "RRU.txt"},
      settings{folder / "VORTA.INI"} {}

void Context::init(const Reporter* host_reporter, const lombo::Settings* host_settings) {
    if (std::exchange(started_, true)) return;
    if (host_reporter) reporter_ = *host_reporter;
    if (host_settings) settings = *host_settings;
    cia = sql::select_first<Cia>(db, " ORDER BY COMPANIA").value_or(Cia{});
}

void Context::kill() {
    if (!std::exchange(stopped_, true)) log.flush();
}

void Context::require_write(std::string_view proceso) const {
    const auto rights = lombo::o_verifi(db, usuario, proceso);
    if (!rights || !rights->may_write())
        throw NotAllowed{concat("El usuario ", usuario, " no tiene permiso para ejecutar ", proceso)};
}

void Context::message(const std::string& text, const std::string& caption, Icon icon) {
    if (screen) return screen->message(text, caption, icon);
    const std::string row = caption.empty() ? text : text + (text.ends_with(' ') ? "" : " ") + caption;
    log(row);
    tell_host(row);
}

void Context::report(const Failure& failure) {
    const auto* failed = dynamic_cast<const sql::Error*>(&failure);
    // Someone who may not run the procedure has not started it, so its log is left as it was.
    if (dynamic_cast<const NotAllowed*>(&failure) == nullptr) {
        if (!failed)
            log(failure.what());
        else if (screen)
            log(" Error ", failed->reason, " - ", failed->statement);
        else
            log(" error ", failed->reason, " ", failed->statement);
    }

    // A Cancelled that gets as far as the last test shows nothing on a screen, while a host
    // without one is told of every failure.
    if (!screen)
        tell_host(failure.what());
    else if (const auto* refused = dynamic_cast<const Refused*>(&failure))
        screen->message(failure.what(), refused->caption.empty() ? "Revise" : refused->caption, Icon::exclamation);
    else if (dynamic_cast<const FileRefused*>(&failure))
        screen->message(failure.what(), "Revise", Icon::exclamation);
    else if (!dynamic_cast<const Cancelled*>(&failure))
        screen->halt(failure.what(), failed ? failed->statement : "");
}

void Context::tell_host(const std::string& text) const {
    if (reporter_.error) reporter_.error(text);
}

Device Context::o_getdev(std::string_view proceso, const std::optional<Device::Font>& font, bool can_mail) {
    const std::string base = (pathwork / file_name_part(std::string{proceso} + usuario)).string();
    // Without a screen the path is final, so it gets its extension here; the dialog is given the
    // bare base.
    if (!screen) return {.destino = "ARCHIVO", .tmpfile = base + ".txt"};
    if (auto chosen = screen->o_getdev({.tmpfile = base, .font = font, .can_mail = can_mail}))
        return *std::move(chosen);
    throw Cancelled{};
}

void Context::show_log() {
    if (!screen) return;
    try {
        log.flush();
    } catch (const FileError& failure) {
        screen->halt(failure.what(), "");
    }
    std::error_code missing;
    // On an error file_size returns the largest value, so the size alone would let a missing log
    // through; the error code must be checked too.
    if (std::filesystem::file_size(log.path(), missing) > 0 && !missing) screen->abrir_archivo(log.path());
}

// The total is at least 1, so that show never divides by zero.
Progress::Progress(Context& ctx, std::string title, std::int64_t total)
    : ctx_{ctx}, title_{std::move(title)}, total_{std::max<std::int64_t>(total, 1)} {}

Progress::~Progress() {
    if (ctx_.screen) ctx_.screen->end_progress();
    if (ctx_.reporter_.progress) ctx_.reporter_.progress(title_, -1);
}

void Progress::advance(std::string_view detail) {
    // With a total of 250 this shows steps 1, 101, 201 and 250.
    if (done_++ % steps_between_paints == 0 || done_ == total_) show(detail);
}

void Progress::show(std::string_view detail) {
    // Step 101 of 250 gives 40. The cap covers tasks that take more steps than announced.
    const auto percent = static_cast<int>(std::min<std::int64_t>(100, done_ * 100 / total_));
    if (ctx_.reporter_.progress) ctx_.reporter_.progress(title_, percent);
    if (ctx_.screen && !ctx_.screen->progress(title_, std::string{detail}, percent)) throw Cancelled{};
}

}  // namespace vorta
