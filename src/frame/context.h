#pragma once

#include <functional>

#include "frame/criteria.h"
#include "frame/run_log.h"
#include "frame/screen.h"
#include "suite/kesta/entry_points.h"
#include "suite/lombo/rights.h"
#include "suite/lombo/settings.h"
#include "suite/zedra/reference.h"

namespace vorta {

/// `LOMB:CNFOPCION`, the module's version.
std::string_view cnfopcion();

/// How long a statement waits for another program's lock: "Espera" of "[BaseDeDatos]" in the settings, in seconds.
std::chrono::seconds wait_limit(const lombo::Settings& settings);

/// Where a host without a screen wants to hear of things; any of them may be left empty.
struct Reporter {
    std::function<void(const std::string& text)> error;
    std::function<void(const std::string& title, int percent)> progress;  ///< A percentage below 0 ends it.
};

/// What the suite keeps for a process. The host builds one, calls `init`, and hands it to every procedure.
class Context {
public:
    /// The run log and the listings go to `pathwork`.
    Context(sql::Database& db, std::string usuario, const std::filesystem::path& pathwork);
    Context(const Context&) = delete;

    /// Starts the module, taking the host's reporter and settings where given. A second call does nothing.
    void init(const Reporter* host_reporter = nullptr, const lombo::Settings* host_settings = nullptr);
    /// Stops it, writing out the run log. A second call does nothing.
    void kill();

    sql::Database& db;
    const std::string usuario;
    const std::filesystem::path pathwork;
    RunLog log;
    lombo::Settings settings;  ///< "VORTA.INI" of the work folder.
    Cia cia;                   ///< Read by `init`.
    std::int64_t id_web = 0;   ///< The number of the web request being served.
    std::string idsede;        ///< The site that the host works for, if it tells them apart.
    kesta::EntryPoints kesta;
    std::function<Moment()> clock = Moment::now;
    Screen* screen = nullptr;  ///< Null on a headless host.

    // What the menu, or a web request, has chosen.
    std::string ano_a, mes_m;         ///< The accounting period.
    Date f_d;                         ///< The consolidation date.
    std::string prd;                  ///< The payroll period of a posting.
    std::string tipo_csl = "Global";  ///< Or "Por Concepto".
    std::string cpt_ecs;              ///< The concept of "Por Concepto".
    bool consol_cia = false;          ///< Everything is limited to the company that `qcl` selects.
    std::string cia_trc;              ///< 1 offers no classification but the company's.
    Criteria qcl;
    std::string arhc;  ///< The file of opening balances last chosen.

    /// Whether there is no screen: nothing asks the user, a message is a row of the run log, the device is a file.
    bool headless() const { return screen == nullptr; }
    bool por_concepto() const { return same(tipo_csl, "Por Concepto"); }

    /// The screen as something more specific that a folder above asks for, such as a preview; null if it is not.
    template <class Interface>
    Interface* offers() const {
        return dynamic_cast<Interface*>(screen);
    }

    /// Throws `NotAllowed` unless the user may add, change or delete in that procedure.
    void require_write(std::string_view proceso) const;

    /// A message box; on a headless host, a row of the run log that the host hears of.
    void message(const std::string& text, const std::string& caption = {}, Icon icon = Icon::question);
    /// Logs the error row, except for `NotAllowed`, and tells the user. Call it once the transaction is undone.
    void report(const Failure& failure);
    /// Tells a host without a screen of a row that is already in the log.
    void tell_host(const std::string& text) const;
    /// The device dialog, which throws `Cancelled`. A headless host always answers "Archivo", with a file in the work
    /// folder named after the procedure and the user. `font` is one for the dialog to propose.
    Device o_getdev(std::string_view proceso, const std::optional<Device::Font>& font = {}, bool can_mail = false);
    /// On the desktop, opens the run log if it has rows.
    void show_log();

private:
    friend class Progress;

    Reporter reporter_;
    bool started_ = false;
    bool stopped_ = false;
};

/// Shows how far a long task is, for as long as it lives.
class Progress {
public:
    Progress(Context& ctx, std::string title, std::int64_t total);
    Progress(const Progress&) = delete;
    ~Progress();

    /// Counts one more step; `detail` names it. Throws `Cancelled` when the user has asked to stop.
    void advance(std::string_view detail = {});

private:
    void show(std::string_view detail);

    Context& ctx_;
    std::string title_;
    std::int64_t total_;
    std::int64_t done_ = 0;
};

}  // namespace vorta
