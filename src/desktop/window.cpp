/*
 * Runs a modal window from the rights check to its result. A derived window registers its controls
 * and fields; run then checks the rights, lets opening load data, applies the control rules and
 * only after that enters the event loop. Button actions go through perform, which settles the
 * entries and hands over to attempt, where a Failure becomes a report. The busy_ flag is shared by
 * perform, reject and the Alt+F12 handler, so that none of them interferes with a running action.
 */
#include "desktop/window.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScopedValueRollback>

#include "desktop/fields.h"
#include "desktop/help_sheet.h"
#include "desktop/look_up_window.h"
#include "desktop/rights_editor.h"
#include "suite/lombo/control_rules.h"

namespace vorta::desktop {
namespace {

/// Keeps a control as its rule has left it.
class Restrictor : public QObject {
public:
    // Parented to the control, so it is destroyed with it. The rule is enforced once here because
    // the filter only sees later events.
    Restrictor(QWidget* control, lombo::Restriction restriction)
        : QObject{control}, control_{control}, hides_{restriction == lombo::Restriction::hidden} {
        enforce();
        control->installEventFilter(this);
    }

private:
    // Disabling sends another EnabledChange only if the control was enabled, so the nested call
    // ends at once. Returning false lets the control handle the event too.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::EnabledChange) enforce();
        return false;
    }

    void enforce() {
        control_->setEnabled(false);
        if (hides_) control_->hide();
    }

    QWidget* control_;
    bool hides_;
};

}  // namespace

Window::Window(Context& context, const Procedure& procedure, QWidget* parent, Request request)
    : QDialog{parent}, ctx{context}, procedure_{procedure}, request_{request} {
    setWindowTitle(qt(procedure.title));
    setObjectName(qt(procedure.name));
}

bool Window::run() {
    attempt([this] { admitted_ = admit(); });
    return admitted_ && exec() == Accepted;
}

// The order matters: opening may rely on rights_ and grupo_, and the rules come last so that they
// cover the controls it has registered and override the states it has set.
bool Window::admit() {
    const auto rights = o_verifi(ctx, procedure_.name);
    if (!rights) return false;
    rights_ = *rights;
    grupo_ = lombo::grupo_of(ctx.db, ctx.usuario);
    if (!opening()) return false;
    apply_control_rules();
    return true;
}

void Window::apply_control_rules() {
    if (!lombo::leerspr(ctx.db, procedure_.name)) return;
    for (const lombo::Scc& rule : lombo::leerscc(ctx.db, procedure_.name, lombo::grupo_of(ctx.db, ctx.usuario))) {
        const lombo::Restriction restriction = rule.restriction(request_ == Request::change);
        if (restriction == lombo::Restriction::none) continue;
        for (const auto& [key, widget] : controls_)
            if (same(key, rule.control)) new Restrictor{widget, restriction};
    }
}

void Window::control(std::string key, QWidget* widget) {
    if (key.empty()) return;
    widget->setObjectName(qt(key));
    controls_.emplace_back(std::move(key), widget);
}

// Fields pile up while archivo_ keeps the last table given, so a window's fields must share one
// table.
void Window::form_field(std::string archivo, std::string campo) {
    archivo_ = std::move(archivo);
    fields_.push_back(std::move(campo));
}

QPushButton* Window::button(const QString& text, std::string key, std::function<void()> action) {
    auto* pushed = new QPushButton{text, this};
    // Otherwise QDialog could make the button the default by itself, and take_enter would press it
    // on Enter in an entry.
    pushed->setAutoDefault(false);
    connect(pushed, &QPushButton::clicked, this, [this, action = std::move(action)] { perform(action); });
    control(std::move(key), pushed);
    return pushed;
}

QPushButton* Window::cancel_button(const QString& text, std::string key) {
    auto* pushed = new QPushButton{text, this};
    pushed->setAutoDefault(false);
    pushed->setFocusPolicy(Qt::TabFocus);  // A click must not take the focus from an entry, which would validate it.
    connect(pushed, &QPushButton::clicked, this, &Window::reject);
    control(std::move(key), pushed);
    return pushed;
}

bool Window::attempt(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const Failure& failure) {
        ctx.report(failure);
        return false;
    }
}

void Window::perform(const std::function<void()>& action) {
    if (busy_) return;
    // Set before the entries settle, so that events handled meanwhile cannot start a second
    // action; the rollback clears it on the early return as well.
    const QScopedValueRollback running{busy_, true};
    // Hidden entries are skipped, as the user could not correct them. The first that refuses stops
    // the action.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        if (auto* entry = dynamic_cast<Entry*>(edit); entry && entry->isVisible() && !entry->settle()) return;
    attempt(action);
}

std::optional<LookUp::Row> Window::look_up(const LookUp& list, const std::string& current) {
    if (request_ == Request::view) return std::nullopt;
    return choose(this, ctx, list, current, rights_.any() ? Choice::allowed : Choice::view_only);
}

// Escape and the title bar's close button end here too, so the window outlasts the action that is
// using it.
void Window::reject() {
    if (!busy_) QDialog::reject();
}

void Window::keyPressEvent(QKeyEvent* event) {
    const bool alt = event->modifiers() == Qt::AltModifier;
    if (alt && event->key() == Qt::Key_F11)
        o_traertf(this, procedure_);
    else if (alt && event->key() == Qt::Key_F12 && procedure_.security && !busy_)
        attempt([this] { define_security(); });
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        take_enter();
    else
        QDialog::keyPressEvent(event);
}

/// Enter presses the button that has the focus, else the default one; without either it moves on, as Tab does.
void Window::take_enter() {
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget())) return focused->click();
    // The search also walks into dialogs opened over this window, whose default button must not be
    // pressed from here; hence the window test.
    for (QPushButton* pushed : findChildren<QPushButton*>())
        if (pushed->isDefault() && pushed->isVisible() && pushed->window() == this) return pushed->click();
    focusNextChild();
}

void Window::define_security() {
    QMessageBox question{QMessageBox::Information, "VORTA VERSION " + qt(cnfopcion()),
                         "Define Seguridad en VORTA\n para el Procedimiento :\n ? " + qt(procedure_.name),
                         QMessageBox::Yes | QMessageBox::Cancel, this};
    question.setDefaultButton(QMessageBox::Cancel);
    if (question.exec() != QMessageBox::Yes) return;

    Secured secured{std::string{procedure_.name}, {}, archivo_, fields_};
    for (const auto& [key, widget] : controls_) {
        const auto* pushed = qobject_cast<QAbstractButton*>(widget);
        const bool has_caption = pushed && pushed->accessibleName().isEmpty();
        // A button without an accessible name is listed by its caption less the mnemonic mark:
        // "&Grabar" becomes "Grabar". Other controls give their accessible name.
        secured.controls.push_back({key, has_caption ? pushed->text().remove('&') : widget->accessibleName()});
    }
    lomb045(this, ctx, secured);
}

std::optional<lombo::Rights> o_verifi(Context& ctx, std::string_view proceso) {
    const auto rights = lombo::o_verifi(ctx.db, ctx.usuario, proceso);
    if (!rights)
        ctx.message(concat("El usuario ", ctx.usuario, " no tiene acceso a ", proceso), "Acceso denegado", Icon::stop);
    return rights;
}

QLayout* button_row(std::initializer_list<QWidget*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* pushed : buttons) row->addWidget(pushed);
    return row;
}

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

}  // namespace vorta::desktop
