/*
 * Lets the user choose what a consolidation listing covers, and starts it. The type of
 * consolidation is written to the shared context as soon as it changes, while the employee range
 * and the question about grouping are gathered into a request when a listing's button is pressed.
 * A launcher made as the window opens carries the request out. Grouping criteria live in the
 * context too, so they are copied before the window runs and put back afterwards when
 * consolidating by company.
 */
#include "desktop/reports/reports_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QScopedValueRollback>

#include "desktop/criteria_window.h"
#include "desktop/desktop_screen.h"
#include "desktop/fields.h"
#include "reports/launcher.h"

namespace vorta::desktop {
namespace {

using reports::Choice;

constexpr Procedure procedure{reports::winconsolrpt_proceso, "Informes de Consolidaciones", R"(
Lista los saldos del periodo y de la fecha de consolidación elegidos en el menú. No modifica nada.

- **Tipo de Consolidacion**: todos los conceptos, o solo el elegido en el menú.
- **Selecciona Empleados** limita el informe a un rango de códigos.
- **Seleccionar Clasificación** pregunta por qué campos agrupar. Sus rangos limitan el informe solo al consolidar por
  compañía.

Cada botón pregunta el destino y abre la vista previa, desde la que se imprime o se exporta.)"};

constexpr std::string_view progress_help =
    "El informe se está preparando, guardando o imprimiendo. **Cancelar** lo detiene; no se modifica ningún saldo.";

constexpr struct {
    Choice choice;
    const char *caption, *key, *shows;
} listings[] = {
    {Choice::normal, "&Normal", "?Button2", "Saldo anterior, consolidado, pagos, apropiación y saldo actual"},
    {Choice::acumulado, "&Acumulado", "?Button5", "Saldo inicial del año, provisión, pagos y saldo final"},
    {Choice::especial, "&Especial", "?Button6", "Provisión del año, en orden de apellidos"},
    {Choice::especial1, "Especial&1", "?Button6:2", "Saldo inicial, pagos y saldo final"},
    {Choice::general, "&Generarl", "?Button8", "Saldos con nivel, centro de costo y fin de contrato"},
};

class ReportsWindow : public Window {
public:
    ReportsWindow(Context& context, QWidget* parent) : Window{context, procedure, parent} {
        auto* layout = new QVBoxLayout{this};
        layout->addLayout(selection_form());
        layout->addWidget(listing_buttons());
        layout->addStretch();
        layout->addLayout(button_row({cancel_button("&Salir", "?Close")}));
    }

private:
    // By company, grouping is compulsory and a range of employees is not offered: the first box is
    // ticked and locked, and the second is disabled. Otherwise grouping starts unticked and both
    // are free.
    bool opening() override {
        launcher_.emplace(ctx);
        clasifica_->setChecked(ctx.consol_cia);
        clasifica_->setEnabled(!ctx.consol_cia);
        slc_emp_->setEnabled(!ctx.consol_cia);
        show_period();
        return true;
    }

    QLayout* selection_form() {
        auto* tipo = new QComboBox;
        tipo->addItems({"Global", "Por Concepto"});
        tipo->setToolTip("Tipo de Consulta");
        // False and true serve as the indexes 0, Global, and 1, Por Concepto, so the order of the
        // items matters. This comes before the signal is connected, so showing the present choice
        // does not write it back.
        tipo->setCurrentIndex(ctx.por_concepto());
        connect(tipo, &QComboBox::currentTextChanged, this, [this](const QString& text) {
            // The caption itself is what the context keeps, so rewording an item would change the
            // stored value as well.
            ctx.tipo_csl = text.toStdString();
            show_period();
        });

        auto* form = new QFormLayout;
        form->addRow(period_);
        form->addRow("&Tipo de Consolidacion :", tipo);
        form->addRow(slc_emp_);
        form->addRow(range_fields());
        form->addRow(clasifica_);
        return form;
    }

    QWidget* range_fields() {
        constexpr int code_width = 20;
        desde_ = new LookUpField{*this, LookUp::employees(), code_width};
        hasta_ = new LookUpField{*this, LookUp::employees(), code_width};
        desde_->controls("?GLO:E_D", "?CallLookup:4");
        hasta_->controls("?GLO:E_H", "?CallLookup:5");
        desde_->on_accepted = [this] {
            // Keeps the range from running backwards once a start is accepted: with 20 as the
            // start, an end of 10 is raised to 20, while an end of 30 stays.
            if (hasta_->value() <= desde_->value()) hasta_->set_value(desde_->value());
        };

        auto* range = new QWidget{this};
        auto* form = new QFormLayout{range};
        form->setContentsMargins(24, 0, 0, 0);
        form->addRow("&Desde", desde_);
        form->addRow("&Hasta", hasta_);
        // Matches the employee box, which starts unticked; from then on its signal shows and hides
        // the range.
        range->hide();
        connect(slc_emp_, &QCheckBox::toggled, range, &QWidget::setVisible);
        return range;
    }

    QWidget* listing_buttons() {
        auto* box = new QGroupBox{"Informe"};
        auto* form = new QFormLayout{box};
        for (const auto& listing : listings) {
            // The lambda keeps a reference to the table's row. That holds because the table has
            // static storage and outlives the window; a table local to this method would leave it
            // dangling.
            QPushButton* start = button(listing.caption, listing.key, [this, &listing] { launch(listing.choice); });
            start->setMinimumWidth(110);
            form->addRow(start, note(listing.shows));
        }
        return box;
    }

    // Runs on opening and again after each change of type, because the concept is named only when
    // consolidating by concept.
    void show_period() {
        period_->setText(qt(concat("Periodo ", ctx.ano_a, '-', ctx.mes_m, ", consolidado al ", ctx.f_d,
                                   ctx.por_concepto() ? ", concepto " + ctx.cpt_ecs : "")));
    }

    void launch(Choice choice) {
        reports::Request request{choice};
        if (slc_emp_->isChecked()) request.range = {desde_->value(), hasta_->value()};
        // The question goes along as a function, so it is not asked here. Without a tick the
        // request keeps its default and carries no question.
        if (clasifica_->isChecked())
            request.ask_criteria = [this] {
                return winclaconsol(this, ctx, ctx.consol_cia ? CriteriaMode::keep : CriteriaMode::fresh);
            };

        const std::string proceso = launcher_->report_for(choice).proceso;
        const Procedure running{proceso, "Generando Reportes...", progress_help, false};
        // The screen gets only a pointer to the local `running`. The rollback restores the former
        // pointer on every way out, exceptions included, and must be declared after `running` so
        // that it is undone while that object still exists.
        const QScopedValueRollback progress_of{ctx.offers<DesktopScreen>()->progress_of, &running};
        launcher_->lanzar_informe(request);
    }

    // Empty until `opening()` fills it; `launch()` uses it without a check, so no listing may
    // start earlier.
    std::optional<reports::Launcher> launcher_;
    QLabel* period_ = note();
    QCheckBox* slc_emp_ = new QCheckBox{"Selecciona E&mpleados ?"};
    QCheckBox* clasifica_ = new QCheckBox{"Seleccionar &Clasificación ?"};
    // Set by `range_fields()` while the constructor builds the form; they hold no usable value
    // before that.
    LookUpField *desde_, *hasta_;
};

}  // namespace

void winconsolrpt(QWidget* parent, Context& ctx) {
    const Criteria of_menu = ctx.qcl;
    ReportsWindow{ctx, parent}.run();
    // By company, the criteria also say what the menu runs, closes and extracts. A listing must not change that.
    if (ctx.consol_cia) ctx.qcl = of_menu;
}

}  // namespace vorta::desktop
