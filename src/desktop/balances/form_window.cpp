/*
 * Shows one balance in a two-tab window for inserting, changing, viewing or deleting it. The
 * constructor makes a control for each of `fields()`, and `opening` creates the `Form` that holds
 * the row and fills the controls from it. Accepted entries write to that row, and the form may
 * change other fields in turn, so the controls are shown again. When the form needs a code chosen
 * from a list, it calls back through `LookUps`. `save` accepts what is still pending before the
 * form confirms, and `frmecs` returns the resulting row.
 */
#include "desktop/balances/form_window.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTabWidget>

#include "desktop/fields.h"
#include "desktop/help_sheet.h"

namespace vorta::desktop {
namespace {

using balances::Field;
using balances::fields;
using balances::Form;
using balances::index_of;

constexpr Procedure procedure{balances::frmecs_proceso, "Registro de Saldos Iniciales de Consolidación", R"(
Un saldo es de un **empleado**, un **concepto**, un **periodo contable** y una **fecha de consolidación**. Para un
saldo inicial suele bastar el **Saldo Actual**, por periodo (días) y por valor. Nada se calcula: las cifras se guardan
como se escriben, con punto decimal.

Al indicar el empleado se copian sus fechas y su estado. Al guardar, los campos de *Estructura Administrativa* que
estén en blanco se toman de él, salvo el tipo de contrato.

**Ctrl+'** repite en un campo el valor del último saldo guardado.

Para **borrar**, el saldo se muestra sin que se pueda cambiar, y **Borrar** pregunta antes de borrarlo.
)"};

/// A comma must be followed by a group of thousands, so that "1500,50" is never taken for 150050.
std::optional<double> parse_amount(QString text, bool may_be_negative) {
    static const QRegularExpression pattern{R"(^-?(\d*|[\d,]+,\d{3})(\.\d{0,2})?$)"};
    text = text.trimmed();
    // "1,500.5" passes and gives 1500.5, while "1,50" and "1.505" are refused. Blank text passes
    // too and gives 0.
    if (!pattern.match(text).hasMatch() || (text.startsWith('-') && !may_be_negative)) return std::nullopt;
    return text.remove(',').toDouble() + 0.0;  // The sum turns -0 into 0.
}

/// A row about to be deleted is only shown, like one being viewed: its look-ups open nothing.
Request window_request(balances::Request request) {
    if (request == balances::Request::insert) return Request::any;
    return request == balances::Request::change ? Request::change : Request::view;
}

/// The colour of the window behind what cannot be typed in, so that it does not look like a field to fill.
void show_as_read_only(Entry* entry) {
    entry->setReadOnly(true);
    QPalette colours = entry->palette();
    colours.setColor(QPalette::Base, colours.color(QPalette::Window));
    entry->setPalette(colours);
}

// The callbacks set up here use `form_`, which is empty until `opening`, so they must not run
// before it.
class FormWindow : public Window, balances::LookUps {
public:
    FormWindow(Context& context, QWidget* parent, balances::Request request, const Ecs& chosen)
        : Window{context, procedure, parent, window_request(request)}, request_{request}, chosen_{chosen} {
        // Controls are made in the order of `fields()`, because one index serves for the field,
        // its control and its state.
        for (const Field& field : fields()) add_control(field);
        // The tabs must be added in the order of `Field::Tab`, whose value `go_to` uses as the
        // tab's index.
        lay_out_tab("General", Field::Tab::general);
        lay_out_tab("Estructura Administrativa", Field::Tab::estructura);

        QPushButton* ok = button(deleting() ? "&Borrar" : "Aceptar", "?OK", [this] { save(); });
        QPushButton* cancel = cancel_button("Cancelar", "?Cancel");
        QPushButton* help = button("Ayuda", "?Help", [this] { o_traertf(this, procedure); });
        ok->setDefault(true);

        auto* foot = new QHBoxLayout;
        if (deleting()) {
            status_->setForegroundRole(QPalette::WindowText);
            status_->setStyleSheet("color: #A93226; font-weight: bold");
        }
        foot->addWidget(status_);
        foot->addLayout(button_row({ok, cancel, help}));
        auto* layout = new QVBoxLayout{this};
        layout->addWidget(tabs_);
        layout->addLayout(foot);
        // Qt chains only widgets of the same window, so this follows the layouts. `ok` is put
        // behind the tabs first; each entry is then inserted ahead of it.
        setTabOrder(tabs_, ok);
        chain_tab_order();
    }

    // Valid only once `opening` has created the form.
    const Ecs& row() const { return form_->row; }

private:
    /// What shows one field.
    struct Control {
        QLabel* prompt;
        Entry* entry;
        AssistedField* assisted = nullptr;  ///< Holds the entry, where it has a button.

        // Hiding or disabling this takes the button along with its entry.
        QWidget* whole() const { return assisted ? static_cast<QWidget*>(assisted) : entry; }
    };

    Control& control_of(Field::Member member) { return controls_[index_of(member)]; }
    bool read_only() const { return balances::read_only(request_); }
    bool deleting() const { return request_ == balances::Request::remove; }

    void add_control(const Field& field) {
        // The type of the member selects the overload: text, amount or date.
        Control made = std::visit([&](auto member) { return make_control(field, member); }, field.member);
        made.prompt = new QLabel{qt(field.prompt)};
        made.prompt->setTextFormat(Qt::PlainText);
        made.entry->setAccessibleName(made.prompt->text().remove(':').trimmed());
        if (read_only()) show_as_read_only(made.entry);
        // Has to come before the buttons below, which are found through `controls_`, often in the
        // control just made.
        controls_.push_back(made);

        control(std::string{field.key}, made.entry);
        form_field("ECS", std::string{field.key});
        const auto button_follows = [&](Field::Member after, Field::Member owner, const char* key) {
            if (field.member == after) control(key, control_of(owner).assisted->button);
        };
        button_follows(&Ecs::empleado, &Ecs::empleado, "?CallLookup");
        button_follows(&Ecs::concepto, &Ecs::concepto, "?CallLookup:3");
        // The year's button is registered after the month, so the year must come before the month
        // in `fields()`.
        button_follows(&Ecs::mes, &Ecs::ano, "?CallLookup:2");
        button_follows(&Ecs::f_cons, &Ecs::f_cons, "?Button7");
    }

    Control make_control(const Field& field, std::string Ecs::*member) {
        if (member == &Ecs::empleado)
            return checked(member, "Empleado", &Form::accept_employee, &Form::look_up_employee);
        if (member == &Ecs::concepto) return checked(member, "Concepto", &Form::accept_concept, &Form::look_up_concept);
        if (member == &Ecs::ano) return checked(member, "Periodo", &Form::accept_year, &Form::look_up_period);
        auto* entry = new Entry{*this, field.picture.width};
        // Other texts are taken as typed; only the three codes above are checked by the form.
        entry->on_accept = [this, entry, member] {
            form_->row.*member = entry->value();
            return true;
        };
        return {.entry = entry};
    }

    // Makes an entry whose code the form checks, with a button that opens its list. The callbacks
    // outlive this call, so they copy the parameters.
    Control checked(std::string Ecs::*member, const QString& name, bool (Form::*accept)(), bool (Form::*look_up)()) {
        auto* code = new AssistedField{*this, fields()[index_of(member)].picture.width, name};
        code->entry->on_accept = [=, this] {
            // The form judges what is in the row, so the value goes there first. It may fill in
            // other fields as well, hence `show_row` even after a refusal.
            form_->row.*member = code->entry->value();
            const bool accepted = (*form_.*accept)();
            show_row();
            return accepted;
        };
        code->on_button = [=, this] {
            // The look-up starts from what is typed, so that text stands in the row meanwhile. Say
            // "100" was accepted and "10" is typed: if nothing is chosen, the row returns to
            // "100", while the entry keeps "10" and stays marked as modified.
            const std::string accepted = std::exchange(form_->row.*member, code->entry->value());
            if (!(*form_.*look_up)()) {
                // What was typed has still to be accepted.
                form_->row.*member = accepted;
                code->entry->setModified(code->entry->value() != accepted);
            }
            show_row();
        };
        // When viewing, the button stays enabled, unlike when deleting.
        code->button->setEnabled(!deleting());
        return {.entry = code->entry, .assisted = code};
    }

    Control make_control(const Field& field, double Ecs::*member) {
        constexpr int longest = 20;
        auto* entry = new Entry{*this, longest};
        entry->setAlignment(Qt::AlignRight);
        // `field` is held by reference, so the elements of `fields()` must outlive the window.
        entry->on_accept = [this, entry, member, &field] {
            const auto amount = parse_amount(entry->text(), field.may_be_negative);
            if (!amount) {
                ctx.message(concat("Escriba un número ", field.may_be_negative ? "" : "sin signo, ",
                                   "con punto decimal y hasta dos decimales: 1500000.50"),
                            "Número no válido", Icon::exclamation);
                // Still marked as typed, so that `show_row` does not replace the refused text with
                // the row's amount.
                entry->setModified(true);
                return false;
            }
            // Stores the amount and rewrites the entry in the field's own format, so that what is
            // seen is what the row holds.
            entry->set_value(field.picture.on_page(form_->row.*member = *amount));
            return true;
        };
        return {.entry = entry};
    }

    Control make_control(const Field&, Date Ecs::*member) {
        auto* date = new DateField{*this};
        // A typed date and a picked one reach the row in the same way.
        date->on_typed = date->on_picked = [this, date, member] { form_->row.*member = date->date(); };
        date->button->setVisible(member == &Ecs::f_cons);
        // When viewing, the button can be pressed but does nothing.
        if (read_only()) date->on_button = [] {};
        date->button->setEnabled(!deleting());
        return {.entry = date->entry, .assisted = date};
    }

    /// Two fields to a row, but for those that have a row to themselves.
    void lay_out_tab(const QString& title, Field::Tab tab) {
        auto* page = new QWidget;
        // Four columns: a prompt and an entry, twice.
        auto* grid = new QGridLayout{page};
        int row = 0, column = 0;
        for (std::size_t i = 0; i < controls_.size(); ++i) {
            const Field& field = fields()[i];
            if (field.tab != tab) continue;
            if (i == index_of(&Ecs::prdsldant) || i == index_of(&Ecs::dias_t_t)) {
                auto* rule = new QFrame;
                rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
                // Ends a half-filled row and leaves a fresh one alone: at column 2 the row goes up
                // by one, at column 0 it stays.
                row += std::exchange(column, 0) != 0;
                grid->addWidget(rule, row++, 0, 1, -1);
            }
            grid->addWidget(controls_[i].prompt, row, column++, Qt::AlignRight);
            grid->addWidget(controls_[i].whole(), row, column++, Qt::AlignLeft);
            if (i == index_of(&Ecs::empleado) || i == index_of(&Ecs::concepto)) {
                // The name fills the two columns beside its code, so the row is complete at column
                // 4. This counts on the employee and the concept each starting a row.
                grid->addWidget(i == index_of(&Ecs::empleado) ? employee_name_ : concept_name_, row, column, 1, 2);
                column += 2;
            }
            if (column == 4) row += std::exchange(column, 0) != 0;
        }
        // The empty row below the last one takes the spare height, which keeps the fields together
        // at the top.
        grid->setRowStretch(row + 1, 1);
        for (const int entries : {1, 3}) grid->setColumnStretch(entries, 1);
        tabs_->addTab(page, title);
    }

    void chain_tab_order() {
        QWidget* previous = tabs_;
        // Each step links the widget before to the next entry, which then becomes the one before.
        for (const Control& next : controls_) setTabOrder(std::exchange(previous, next.entry), next.entry);
    }

    bool opening() override {
        // Outlives the window, one for each thread, and is handed to every form opened there.
        thread_local Ecs history;
        // `LookUps` is a private base, so the conversion has to be made here; `emplace` could not
        // make it.
        form_.emplace(ctx, grupo(), request_, chosen_, history, static_cast<LookUps&>(*this));
        status_->setText(qt(form_->status_text()));
        for (std::size_t i = 0; i < controls_.size(); ++i) {
            const lombo::FieldState& state = form_->states[i];
            controls_[i].prompt->setText(qt(state.prompt));
            if (state.required) controls_[i].entry->setPlaceholderText("requerido");
            if (!state.hidden) continue;
            controls_[i].prompt->hide();
            controls_[i].whole()->hide();
        }
        show_row();
        controls_.front().entry->setFocus();
        return true;
    }

    /// Leaves alone what is being typed.
    void show_row() {
        for (std::size_t i = 0; i < controls_.size(); ++i) {
            if (!controls_[i].entry->isModified()) show_value(i);
            // Only ever disables: a field that the form has disabled stays so while the window is
            // open.
            if (form_->states[i].disabled) controls_[i].whole()->setEnabled(false);
        }
        // The names follow the codes in the row, not text that is still being typed.
        describe(employee_name_, LookUp::employees(), row().empleado);
        describe(concept_name_, LookUp::concepts(), row().concepto);
    }

    void show_value(std::size_t index) {
        const Field& field = fields()[index];
        const std::string text = field.shown_in(row());
        Entry* entry = controls_[index].entry;
        // The limit is raised before the text is set, since a line edit cuts off what exceeds it.
        // With a width of 10 and a stored text of 14, it becomes 14.
        if (field.picture.kind == Picture::Kind::text)
            entry->setMaxLength(std::max(field.picture.width, static_cast<int>(length(text))));
        entry->set_value(text);
    }

    void describe(QLabel* label, const LookUp& list, const std::string& code) {
        const auto found = list.find(ctx.db, code);
        label->setText(found ? qt(found->cells.at(1)) : QString{});
    }

    std::optional<std::string> chosen_code(const LookUp& list, const std::string& typed) {
        const auto found = look_up(list, typed);
        return found ? std::optional{found->code} : std::nullopt;
    }
    std::optional<std::string> employee(const std::string& typed) override {
        return chosen_code(LookUp::employees(), typed);
    }
    std::optional<std::string> concepto(const std::string& typed) override {
        return chosen_code(LookUp::concepts(), typed);
    }
    std::optional<Cpc> period(const std::string& typed_year) override {
        // The list yields only a code, from which the period itself is then read.
        const auto code = chosen_code(LookUp::periods(ctx), typed_year);
        return code ? find_period(ctx, *code) : std::nullopt;
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() != Qt::Key_Apostrophe || !(event->modifiers() & Qt::ControlModifier) || read_only())
            return Window::keyPressEvent(event);
        // If the focus is not on an entry, nothing matches and nothing is recalled.
        for (std::size_t i = 0; i < controls_.size(); ++i) {
            if (controls_[i].entry != focusWidget()) continue;
            form_->recall(fields()[i]);
            show_value(i);
            // The recalled value counts as typed, so it has still to be accepted like any other.
            controls_[i].entry->setModified(true);
        }
    }

    void go_to(std::size_t index) {
        // The tab is turned first, since an entry on a hidden page cannot take the focus.
        tabs_->setCurrentIndex(static_cast<int>(fields()[index].tab));
        controls_[index].entry->setFocus();
    }

    void save() {
        // An entry that was left by turning to the other tab has not been accepted yet.
        for (std::size_t i = 0; i < controls_.size(); ++i)
            if (!controls_[i].entry->settle()) return go_to(i);
        try {
            // If the form does not confirm, the window stays open with everything as it was typed.
            if (!form_->confirm()) return;
        } catch (const balances::InvalidField& invalid) {
            go_to(invalid.field);
            // The focus is already on the field at fault when the error goes on to the caller,
            // which has to deal with it.
            throw;
        }
        // Closing a view counts as a rejection, so `frmecs` returns no row for it.
        done(request_ == balances::Request::view ? Rejected : Accepted);
    }

    const balances::Request request_;
    const Ecs chosen_;
    std::optional<Form> form_;       ///< From `opening` on.
    std::vector<Control> controls_;  ///< One for each of `fields()`.
    QTabWidget* const tabs_ = new QTabWidget;
    QLabel* const employee_name_ = note();
    QLabel* const concept_name_ = note();
    QLabel* const status_ = note();
};

}  // namespace

std::optional<Ecs> frmecs(QWidget* parent, Context& ctx, balances::Request request, const Ecs& chosen) {
    FormWindow window{ctx, parent, request, chosen};
    // For a deletion, the row returned is the one that was shown.
    return window.run() ? std::optional{window.row()} : std::nullopt;
}

}  // namespace vorta::desktop
