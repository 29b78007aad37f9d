/*
 * Asks for the parameters of a vacation consolidation in one dialog that serves two askers. They
 * share the fields and differ in the help text, the caption of the check box and the hint of the
 * consolidation date. The window is filled from a proposal when it opens, and its answers are read
 * from the widgets only after the user accepts. Cancelling gives no answers at all, and the
 * proposal itself is never changed.
 */
#include "desktop/vacation/simple_parameters_window.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>

#include "desktop/fields.h"
#include "launcher/launch.h"

namespace vorta::desktop {
namespace {

using vacation::simple::Answers;
using vacation::simple::Asker;
using vacation::simple::SalaryKind;

// A policy has no rights or control rules of its own: whoever may launch a run may answer it.

constexpr Procedure sva01{winconsol_proceso, "Consolidacion de Vacaciones", R"(
Lista los días de vacaciones causados desde el ingreso, menos ausencias y vacaciones tomadas, con su valor y su prima.

- **Fecha de Consolidacion**: a la que se calcula. No es la fecha de la corrida.
- **Agrupacion** y **Fecha de Ultimo Pago**: los pagos del año que se muestran, y hasta cuándo.
- **Salario**: la base con que se valoran los días.

La casilla de años anteriores no cambia este listado, que siempre los incluye.
)",
                          false};

// Carries the same procedure name and title as `sva01`; only the help differs, because the same
// fields affect the two listings differently.
constexpr Procedure sva02{winconsol_proceso, "Consolidacion de Vacaciones", R"(
Lista los días de vacaciones causados desde el aniversario de este año, con su valor y su prima.

- **Fecha de Consolidacion**: a la que se calcula. No es la fecha de la corrida.
- **Revisa años anteriores** suma los días pendientes desde el ingreso, descontando las vacaciones que salieron hasta la
  **Fecha de Ultimo Pago**. Además **corrige las vacaciones guardadas** de esos años: sus días del periodo pasan a ser
  los de la clase de nómina, y las que no tienen estado quedan sin días.
- **Salario**: la base con que se valoran los días; aquí, «Basico+Promedio» es solo el básico.

La agrupación no cambia este listado.
)",
                          false};

class ParametersWindow : public Window {
public:
    ParametersWindow(Context& context, QWidget* parent, Asker asker, const Answers& proposal)
        : Window{context, asker == Asker::sva01 ? sva01 : sva02, parent}, proposal_{proposal} {
        const bool first = asker == Asker::sva01;
        anos_ant_->setText(first ? "Revisa A¤os Anteriores" : "Revisa A_os Anteriores");
        name(f_consol_->entry, "?LOC:F_CONSOL", first ? "Fecha de Consolidacion" : "Dias de Salario Basico");
        name(fch_ult_pag_->entry, "?LOC:FCH_ULT_PAG", "Valor");
        name(anos_ant_, "?LOC:ANOS_ANT", "Revisar anteriores");
        name(agr_pag_vac_->entry, "?LOC:AGR_PAG_VAC", "Turno");

        auto* form = new QFormLayout;
        form->addRow("Fecha de Consolidacion :", f_consol_);
        form->addRow("Fecha de Ultimo Pago :", fch_ult_pag_);
        form->addRow("", anos_ant_);
        form->addRow("Agrupacion para Pagos de Vacaciones :", agr_pag_vac_);
        auto* layout = new QVBoxLayout{this};
        layout->addLayout(form);
        layout->addWidget(salary_kinds());
        layout->addStretch();
        QPushButton* ok = button("Aceptar", "", [this] { accept(); });
        // Enter accepts the proposal as it stands, without a click.
        ok->setDefault(true);
        layout->addLayout(button_row({ok, cancel_button("Cancelar", "")}));
        setMinimumWidth(600);
    }

    // Reads the widgets as they are now, so it is meaningful only after `opening()` has filled
    // them. Exactly one salary button is ticked from then on; with none ticked, `checkedId()`
    // would give -1, which is no kind of salary.
    Answers answers() const {
        return {f_consol_->date(), fch_ult_pag_->date(), anos_ant_->isChecked(), agr_pag_vac_->value(),
                static_cast<SalaryKind>(sal_p_->checkedId())};
    }

private:
    static void name(QWidget* widget, const char* key, const char* hint) {
        widget->setObjectName(key);
        widget->setToolTip(hint);
    }

    QGroupBox* salary_kinds() {
        auto* box = new QGroupBox{"Salario ", this};
        name(box, "?LOC:SAL_P", "Departamento");
        auto* choices = new QVBoxLayout{box};
        for (const auto& [kind, caption] : {std::pair{SalaryKind::basic_plus_average, "Basico+Promedio"},
                                            {SalaryKind::average, "Promedio Valores"},
                                            {SalaryKind::average_by_hours, "Valores/Horas Promedio"}}) {
            auto* choice = new QRadioButton{caption, box};
            // The number of the enumerator doubles as the button's id, so `opening()` and
            // `answers()` convert between the two with a plain cast. A kind added to the
            // enumeration needs a button here before it can be proposed.
            sal_p_->addButton(choice, static_cast<int>(kind));
            choices->addWidget(choice);
        }
        return box;
    }

    bool opening() override {
        f_consol_->set_date(proposal_.f_consol);
        fch_ult_pag_->set_date(proposal_.fch_ult_pag);
        anos_ant_->setChecked(proposal_.anos_ant);
        agr_pag_vac_->set_value(proposal_.agr_pag_vac);
        // The proposed kind must be one of those offered in `salary_kinds()`, since `button()`
        // gives null for an id that it does not know. The group is exclusive, so ticking another
        // button later clears this one.
        sal_p_->button(static_cast<int>(proposal_.sal_p))->setChecked(true);
        // Selects the whole proposed date, so that typing in the field replaces it instead of
        // adding to it.
        f_consol_->entry->selectAll();
        return true;
    }

    // Only a reference, read when the window opens: the caller's proposal has to live at least
    // until then. `ask_vacation_parameters()` meets this by creating and running the window within
    // its own call.
    const Answers& proposal_;
    // The fields receive `*this` while the window is still under construction, when only the
    // `Window` base and the members declared above are ready. The constructor's body, which names
    // the fields and lays them out, runs after them all.
    DateField* f_consol_ = new DateField{*this, "Fecha de Consolidacion"};
    DateField* fch_ult_pag_ = new DateField{*this, "Fecha de Ultimo Pago"};
    QCheckBox* anos_ant_ = new QCheckBox{this};
    LookUpField* agr_pag_vac_ = new LookUpField{*this, LookUp::groupings(), 4};
    QButtonGroup* sal_p_ = new QButtonGroup{this};
};

}  // namespace

std::optional<Answers> ask_vacation_parameters(QWidget* parent, Context& ctx, Asker asker, const Answers& proposal) {
    ParametersWindow window{ctx, parent, asker, proposal};
    // An empty result means cancelled, which the caller can tell from a proposal accepted without
    // changes.
    if (!window.run()) return std::nullopt;
    // The window has closed but still exists, so its widgets can be read here; the answers are
    // returned by value and outlive it.
    return window.answers();
}

}  // namespace vorta::desktop
