// The desktop host: the module's menu.

#include <fmt/format.h>

#include <csignal>

#include "desktop/application.h"
#include "desktop/desktop_screen.h"
#include "desktop/menu_window.h"
#include "hosts/command_line.h"

namespace vorta {
namespace {

/// Without a display Qt would abort.
void require_display() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!qEnvironmentVariableIsEmpty(variable)) return;
    throw Refused{"No hay una pantalla donde abrir el menú; sin ventanas, use «tarv»"};
}

int run(int argc, char** argv) {
    CLI::App app{"Consolidación de prestaciones sociales: abre el menú.", "vorta"};
    HostOptions options;
    add_host_options(app, options);
    if (const auto status = parse(app, argc, argv)) return *status;

    // Until there is a window to show a wait in, the error output tells of it.
    const auto db = open_initialised(options, told_on_error_output(options.trabajo));
    require_display();
    int only_program_name = 1;
    const desktop::Application application{only_program_name, argv};
    Context ctx{*db, options.usuario, std::filesystem::absolute(options.trabajo).lexically_normal()};
    desktop::DesktopScreen screen{ctx};
    ctx.init();
    const bool opened = desktop::menuconsol(ctx);
    ctx.kill();
    return opened ? done : failed;
}

}  // namespace
}  // namespace vorta

int main(int argc, char** argv) {
    // A file that outgrows its limit is then a failed write, which undoes the run and is reported.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        return vorta::run(argc, argv);
    } catch (const std::exception& failure) {
        std::fputs(fmt::format("{}\n", failure.what()).c_str(), stderr);
        return vorta::failed;
    }
}
