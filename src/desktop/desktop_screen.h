#pragma once

#include <memory>

#include "desktop/progress_window.h"
#include "listing/present.h"
#include "policies/vacation/simple_questions.h"

namespace vorta::desktop {

/// The context's screen for as long as it lives. Its dialogs open over whichever window is in front.
class DesktopScreen : public Screen, public listing::Preview, public vacation::simple::Questions {
public:
    explicit DesktopScreen(Context& ctx);
    DesktopScreen(const DesktopScreen&) = delete;
    ~DesktopScreen() override;

    void message(const std::string& text, const std::string& caption, Icon icon) override;
    bool confirm(const std::string& text, const std::string& caption) override;
    bool ask(const std::string& question, const std::string& caption) override;
    void halt(const std::string& text, const std::string& statement) override;
    std::optional<Device> o_getdev(const Device& proposal) override;
    void abrir_archivo(const std::filesystem::path& file) override;
    bool progress(const std::string& title, const std::string& detail, int percent) override;
    void end_progress() override;
    void vista_previa(const listing::Document& document, const Device& device) override;
    listing::Bitmap read_image(const std::string& file) override;
    std::optional<vacation::simple::Answers> ask_vacation_parameters(
        vacation::simple::Asker asker, const vacation::simple::Answers& proposal) override;

    /// Hands a file to the desktop; false when no program takes it.
    std::function<bool(const std::filesystem::path&)> shell;
    /// Whose title, help sheet and control rules the progress window takes; null for the general ones.
    const Procedure* progress_of = nullptr;
    /// For a window that shows the progress in a bar of its own as well.
    std::function<void(int percent)> on_progress;

private:
    Context& ctx_;
    std::unique_ptr<ProgressWindow> progress_;
};

/// The window that a new dialog should open over; null when there is none.
QWidget* front_window();

/// Hands a file to the desktop's opener, which finds the program for it; false when none takes it.
bool open_with_desktop(const std::filesystem::path& file);

}  // namespace vorta::desktop
