/*
 * The dialog that gathers the parameters of a consolidation and runs it. opening() fills the
 * fields from the context or from the caller's entries, launch() turns those that apply into a
 * request, and start() runs it with the progress bar connected and decides whether the window
 * stays open. Accepting a concept also brings in its policy. When the window closes, its entries
 * go back to the caller.
 */
#include "desktop/launch_window.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QScopedValueRollback>

#include "desktop/criteria_window.h"
#include "desktop/desktop_screen.h"
#include "desktop/fields.h"
#include "launcher/request.h"

namespace vorta::desktop {
namespace {

constexpr Procedure procedure{winconsol_proceso, "Consolidaciones", R"(
Calcula lo causado hasta la fecha elegida en el menú y guarda el saldo de cada empleado.

- **Concepto** consolida uno solo y deja la ventana abierta. **General** consolida todos los que tienen política,
  salvo los marcados con `Pmc:NoGenerar`.
- La **política** que se aplica es siempre la que el concepto tiene asignada.
- **Selecciona Empleados** limita el proceso a un rango de códigos, y **Seleccionar Clasificación** a unas áreas,
  centros de costo o nóminas, que además agrupan el listado.

Si el concepto ya está consolidado en la fecha, o alguno de los que escribe con él (los intereses de las cesantías, la
prima de vacaciones), se pregunta antes de reemplazarlos, y se nombran. Cada concepto se guarda completo o no se
guarda: si cancela, o algo falla, sus saldos anteriores quedan como estaban. Al terminar se muestra, por concepto
escrito, cuántas filas guardó y su total, con los empleados con error, o por qué no se consolidó; luego se abre
`RRU.txt`, que guarda lo de todos los conceptos y nombra a los empleados que tuvieron algún error.
)"};

constexpr int policy_width = 5;

// The member initialisers create the widgets before the constructor's body runs, so the body can
// name, lay out and connect them. Those made without a parent get one in lay_out().
class LaunchWindow : public Window {
public:
    LaunchWindow(Context& context, QWidget* parent, const LaunchEntries& entries)
        : Window{context, procedure, parent}, first_entries_{entries} {
        concepto_->controls("?glo:concepto", "?CallLookup:3");
        politica_->controls("?glo:politica", "?CallLookup:2");
        e_d_->controls("?GLO:E_D", "?CallLookup:4");
        e_h_->controls("?GLO:E_H", "?CallLookup:5");
        lay_out();

        connect(tp_consol_, &QComboBox::currentIndexChanged, this, [this] { show_what_applies(); });
        connect(slc_emp_, &QCheckBox::toggled, this, [this] { show_what_applies(); });
        concepto_->on_accepted = [this] { take_policy(); };
        e_d_->on_accepted = [this] {
            // Keeps the range from running backwards: choosing "0200" as the start when the end is
            // "0100" or blank moves the end to "0200". The codes are compared as text, not as
            // numbers.
            if (e_h_->value() <= e_d_->value()) e_h_->set_value(e_d_->value());
        };
    }

    // Hidden fields are included, so a range that was typed and then switched off is still handed
    // back.
    LaunchEntries entries() const { return {concepto_->value(), politica_->value(), e_d_->value(), e_h_->value()}; }

private:
    void lay_out() {
        tp_consol_->addItems({"Concepto", "General"});
        tp_consol_->setToolTip("Tipo de Consolidacion");
        tp_consol_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        concepto_->entry->setToolTip("Conceptos");
        treg_->setValue(0);
        QPushButton* cancel = cancel_button("Cancelar", "?Close");
        QPushButton* ok = button("Aceptar", "?Button2", [this] { start(); });
        // Gets the Enter that an entry lets through once its value is accepted.
        ok->setDefault(true);
        setTabOrder(ok, cancel);

        form_->addRow("&Tipo de Consolidacion :", tp_consol_);
        form_->addRow("&Concepto a Consolidar :", concepto_);
        form_->addRow("&Política :", politica_);
        form_->addRow(slc_emp_);
        form_->addRow("&Desde", e_d_);
        form_->addRow("&Hasta", e_h_);
        form_->addRow(clasifica_);
        auto* layout = new QVBoxLayout{this};
        layout->addWidget(note(qt(concat("Periodo ", ctx.ano_a, "-", ctx.mes_m, ", con corte al ", ctx.f_d))));
        layout->addLayout(form_);
        layout->addStretch();
        layout->addWidget(desc_);
        layout->addWidget(treg_);
        layout->addLayout(button_row({ok, cancel}));
        resize(640, 340);
    }

    bool opening() override {
        // Anything but "Global" opens the window for a single concept.
        tp_consol_->setCurrentText(same(ctx.tipo_csl, "Global") ? "General" : "Concepto");
        clasifica_->setChecked(ctx.consol_cia);
        // When the context asks for classification, the box is ticked and cannot be cleared.
        clasifica_->setEnabled(!ctx.consol_cia);
        concepto_->set_value(ctx.por_concepto() ? ctx.cpt_ecs : first_entries_.concepto);
        // pol_consol() reads the concept field, so the concept must be set before the policy.
        politica_->set_value(ctx.por_concepto() ? pol_consol() : first_entries_.politica);
        e_d_->set_value(first_entries_.e_d);
        e_h_->set_value(first_entries_.e_h);
        // Called directly because the signals fire only on a change, and the controls may already
        // have stood at these values.
        show_what_applies();
        return true;
    }

    // Compares the caption, so it must stay the same as the item added in lay_out() and the text
    // set in opening().
    bool one_concept() const { return tp_consol_->currentText() == "Concepto"; }

    void show_what_applies() {
        // Hides the label together with the field. The values stay in the hidden fields, and
        // launch() leaves them out.
        for (QWidget* field : {concepto_, politica_}) form_->setRowVisible(field, one_concept());
        for (QWidget* field : {e_d_, e_h_}) form_->setRowVisible(field, slc_emp_->isChecked());
    }

    std::string pol_consol() const {
        // A concept that is not in the table gives the policy of a default `Cpt`.
        return sql::select_first<Cpt>(ctx.db, {" WHERE CONCEPTO = ?", concepto_->value()}).value_or(Cpt{}).pol_consol;
    }

    // Runs after each accepted concept and also after the look-up button, so a blank can arrive
    // here. Without a policy, hold_cursor() makes the field refuse the concept and keep the
    // cursor.
    void take_policy() {
        if (concepto_->value().empty()) return;
        const std::string policy = pol_consol();
        if (!trim(policy).empty()) return politica_->set_value(policy);
        ctx.message("Defina política de Consolidacion para Concepto");
        concepto_->hold_cursor();
    }

    // Leaves the concept unset for a general run and the range unset when the employee box is
    // clear. The policy shown is not part of the request. The callbacks hold `this`, so the result
    // must not outlive the window.
    Launch launch() {
        Launch asked{.clasifica = clasifica_->isChecked()};
        if (one_concept()) asked.concepto = concepto_->value();
        if (slc_emp_->isChecked()) asked.range = {e_d_->value(), e_h_->value()};
        asked.ask_criteria = [this] { return winclaconsol(this, ctx, CriteriaMode::fresh); };
        asked.status = [this](const std::string& text) { desc_->setText(qt(text)); };
        return asked;
    }

    void start() {
        const Launch asked = launch();
        const RunOutcome outcome = run_showing_progress(asked);
        // Only the last concept's summary fits here; a run that reached no concept clears the
        // line.
        desc_->setText(outcome.concepts.empty() ? QString{} : qt(join(summary(outcome.concepts.back()), "\n")));
        // A failed run must not leave the bar part of the way along.
        if (outcome.failed()) treg_->setValue(0);
        // Missing inputs keep the window open in both modes, with the cursor on the first field.
        // Otherwise a general run closes it, and a run of one concept leaves it open for the next.
        if (inputs_missing(ctx, asked))
            tp_consol_->setFocus();
        else if (!one_concept())
            accept();
    }

    RunOutcome run_showing_progress(const Launch& asked) {
        treg_->setValue(0);
        // Spelled out as std::function because the rollback below deduces one type from both its
        // arguments.
        const std::function<void(int)> move_bar = [this](int percent) { treg_->setValue(percent); };
        // Puts the former callback back on every way out, exceptions included, so the screen does
        // not keep one that points into a closed window. The context's screen must be a
        // DesktopScreen, as the pointer is used unchecked.
        const QScopedValueRollback listening{ctx.offers<DesktopScreen>()->on_progress, move_bar};
        return consolidar(ctx, asked);
    }

    LaunchEntries first_entries_;
    QFormLayout* form_ = new QFormLayout;
    QComboBox* tp_consol_ = new QComboBox{this};
    // The width also limits how many characters can be typed, so a code cannot be longer than the
    // request's own width for it.
    LookUpField* concepto_ = new LookUpField{*this, LookUp::concepts(), RunRequest::concept_width};
    LookUpField* politica_ = new LookUpField{*this, LookUp::policies(), policy_width};
    QCheckBox* slc_emp_ = new QCheckBox{"Selecciona &Empleados ?", this};
    LookUpField* e_d_ = new LookUpField{*this, LookUp::employees(), RunRequest::employee_width};
    LookUpField* e_h_ = new LookUpField{*this, LookUp::employees(), RunRequest::employee_width};
    QCheckBox* clasifica_ = new QCheckBox{"&Seleccionar Clasificación ?", this};
    QLabel* desc_ = note();
    QProgressBar* treg_ = new QProgressBar;
};

}  // namespace

void winconsol(QWidget* parent, Context& ctx, LaunchEntries& entries) {
    LaunchWindow window{ctx, parent, entries};
    window.run();
    // Copied back however the window was closed, so cancelling keeps what was typed as well.
    entries = window.entries();
}

}  // namespace vorta::desktop
