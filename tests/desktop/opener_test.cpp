/*
 * Lets the desktop try to open the run log through an xdg-open script that each test writes, and
 * checks what the user is told. The fixture points PATH at a sandbox folder holding nothing else,
 * so the script's exit code alone decides the outcome. The script records its argument, which
 * shows that it was run and with which path. One test calls show_log directly, the other reaches
 * it through an import that ends with errors.
 */
#include <fmt/format.h>

#include <chrono>
#include <fstream>

#include "desktop/balances/import_window.h"
#include "desktop/user.h"

namespace vorta::desktop {
namespace {

/// The desktop's own opener, with nothing on the PATH but the program that the test puts there.
struct Opener : testing::Test, Office {
    Opener() {
        screen.shell = open_with_desktop;
        std::filesystem::create_directory(programs);
        qputenv("PATH", programs.c_str());
    }
    // The environment belongs to the whole process, so tests that run later need the old PATH
    // back.
    ~Opener() override { qputenv("PATH", path_); }

    /// An opener that notes which file it was given, and then does `then`.
    void install(const std::string& then) const {
        const std::filesystem::path opener = programs / "xdg-open";
        // The echo ends the recorded path with a newline, hence the '\n' in the comparisons with
        // asked().
        std::ofstream{opener} << fmt::format("#!/bin/sh\necho \"$1\" > {}\n{}\n", (programs / "asked").string(), then);
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    }
    std::string asked() const { return read_file(programs / "asked"); }

    const std::filesystem::path programs = sandbox.folder() / "programs";
    const std::string cannot_open =
        "No hay ningún programa asociado a este tipo de archivo\n" + ctx.log.path().string();

private:
    // Initialised before the constructor's body runs, so it holds the PATH from before the change.
    const QByteArray path_ = qgetenv("PATH");
};

TEST_F(Opener, TellsTheUserWhenNoProgramTakesTheRunLog) {
    const struct {
        const char* opener;
        std::optional<std::string> then;  ///< The opener's script; none for no opener at all.
        bool opens;
    } cases[] = {
        {"none on the PATH", std::nullopt, false},
        {"no method available", "exit 3", false},
        {"the program failed", "exit 4", false},
        {"handed to the desktop", "exit 0", true},
        {"runs the program and waits for it", "exec /bin/sleep 30", true},
    };
    ctx.log("una fila");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opener);
        // Clears the previous script and its record, so asked() cannot pass on an earlier case's
        // file.
        std::filesystem::remove_all(programs);
        std::filesystem::create_directory(programs);
        if (c.then) install(*c.then);

        const auto start = std::chrono::steady_clock::now();
        answering(c.opens ? Answers{} : Answers{reads(cannot_open)}, [&] { ctx.show_log(); });
        // The last script sleeps for 30 seconds, so finishing within 10 shows that a program still
        // running counts as opened.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
        if (c.then) {
            EXPECT_EQ(asked(), ctx.log.path().string() + '\n');
        }
    }
}

TEST_F(Opener, AnImportWithErrorsShowsWhyItsLogDidNotOpenBeforeItsWindowCloses) {
    install("exit 3");
    hire("E1", 2020y / 3 / 1, 2'000'000);
    define("CESA", "SCEGN");
    ctx.ano_a = "2024";
    ctx.mes_m = "12";
    ctx.f_d = 2024y / 12 / 31;
    const std::string file = sandbox.folder() / "saldos.txt";
    // E1 is padded to 134 characters, so the figures start at the 135th. E9 is never hired here.
    std::ofstream{file} << fmt::format("{:134}00000,50  1500,5\r\nE9\r\n", "E1");

    const Answer in_window = [&](QWidget& window) {
        type(window, "?Glo:Arhc", qt(file));
        click(window, "Todos Los parametros en el Plano ?");
        type(window, "?LOC:CONCEPTO", "CESA");
        type(window, "?loc:separador2", ",");
        // Both messages are answered inside this click, and the window is gone by the time it
        // returns.
        click(window, "Aceptar", {reads("Debe revisar el RRU", "Continuar"), reads(cannot_open)});
        EXPECT_FALSE(window.isVisible());
    };
    answering({in_window}, [&] { winimpecs(nullptr, ctx); });
    EXPECT_EQ(asked(), ctx.log.path().string() + '\n');
}

}  // namespace
}  // namespace vorta::desktop
