#pragma once

// What every window of the module has in common: the rights check before it opens, the rules of its controls, its
// help sheet on Alt+F11 and its security on Alt+F12. A window is built, run once and dropped:
//
//     if (CriteriaWindow{ctx, this}.run()) ...

#include <QDialog>
#include <QPushButton>

#include "desktop/qt_text.h"
#include "frame/look_up.h"

namespace vorta::desktop {

struct Procedure {
    std::string_view name;  ///< The key of its rights and rules: "VORTa:WinConsol".
    std::string_view title;
    std::string_view help;  ///< Its help sheet, in Markdown.
    bool security = true;   ///< It answers Alt+F12.
};

/// What a window is opened for, where that matters to its rules and look-ups.
enum class Request { any, change, view };

class Window : public QDialog {
public:
    /// A constructor only lays out: whatever reads the database belongs in `opening`.
    Window(Context& context, const Procedure& procedure, QWidget* parent, Request request = Request::any);

    /// Checks the user's rights, shows the window and waits. True when it was completed.
    bool run();
    /// Whether `run` got as far as showing it.
    bool admitted() const { return admitted_; }

    /// Names a control for the rules and the rights editor, in the window's order. A control that its rule hides or
    /// disables stays so, whatever the window asks of it later.
    void control(std::string key, QWidget* widget);
    /// Offers the settings of a table's field in the rights editor.
    void form_field(std::string archivo, std::string campo);

    /// A button that does `action` through `perform`. A blank `key` leaves it outside the rules.
    QPushButton* button(const QString& text, std::string key, std::function<void()> action);
    /// A button that cancels the window without validating what was being typed.
    QPushButton* cancel_button(const QString& text, std::string key);

    /// Runs `action` and reports the `Failure` that it throws, if any: no exception may cross Qt's event loop.
    bool attempt(const std::function<void()>& action);
    /// `attempt`, once every entry has been accepted, and never inside another action of this window.
    void perform(const std::function<void()>& action);

    /// Opens a look-up on `current`. A user without any right may look but not choose.
    std::optional<LookUp::Row> look_up(const LookUp& list, const std::string& current);

    /// Ignored while an action is running: use `done` from inside one.
    void reject() override;

    Context& ctx;

protected:
    /// Called after the rights check and before the window shows. It does not open on false or on a `Failure`.
    virtual bool opening() { return true; }

    /// Known from `opening` on.
    const lombo::Rights& rights() const { return rights_; }
    const std::string& grupo() const { return grupo_; }

    void apply_control_rules();
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool admit();
    void take_enter();
    void define_security();

    Procedure procedure_;
    Request request_;
    lombo::Rights rights_;
    std::string grupo_;
    std::vector<std::pair<std::string, QWidget*>> controls_;
    std::string archivo_;
    std::vector<std::string> fields_;
    bool admitted_ = false;
    bool busy_ = false;
};

/// The user's rights over a procedure; nothing, after telling them, when they may not enter it.
std::optional<lombo::Rights> o_verifi(Context& ctx, std::string_view proceso);

/// The buttons in a row, at the right.
QLayout* button_row(std::initializer_list<QWidget*> buttons);

/// Shows the wait cursor for as long as it lives.
struct WaitCursor {
    WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    ~WaitCursor();
};

}  // namespace vorta::desktop
