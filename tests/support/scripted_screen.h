#pragma once

#include "listing/present.h"

namespace vorta {

/// A desktop that answers as the test has told it to, and remembers what it was shown.
struct ScriptedScreen : Screen, listing::Preview {
    bool confirms = true;
    bool stops = false;                                ///< The user presses "Cancelar" on the progress window.
    std::optional<std::string> destino = "Impresora";  ///< Nothing cancels the device dialog.

    std::vector<std::string> messages, questions;
    std::vector<listing::Document> reports;

    void message(const std::string& text, const std::string&, Icon) override { messages.push_back(text); }
    void halt(const std::string& text, const std::string&) override { messages.push_back(text); }
    bool confirm(const std::string& text, const std::string&) override {
        questions.push_back(text);
        return confirms;
    }
    bool ask(const std::string& question, const std::string& caption) override { return confirm(question, caption); }
    std::optional<Device> o_getdev(const Device& proposal) override {
        if (!destino) return std::nullopt;
        return Device{*destino, proposal.tmpfile};
    }
    void abrir_archivo(const std::filesystem::path&) override {}
    bool progress(const std::string&, const std::string&, int) override { return !stops; }
    void end_progress() override {}
    void vista_previa(const listing::Document& document, const Device&) override { reports.push_back(document); }
};

}  // namespace vorta
