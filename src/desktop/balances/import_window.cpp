/*
 * Gathers the options for loading balances from a text file and hands them to the import. The
 * period, the date and the file name are written into the shared context as they are entered,
 * while the concept, the separator and the check box stay in their controls until inputs()
 * collects them. A change of file, concept or check box runs estado_controles, which decides
 * whether Aceptar shows. Pressing it first settles the pending entries, then starts the import,
 * and a true result closes the window.
 */
#include "desktop/balances/import_window.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "balances/import.h"
#include "balances/import_file.h"
#include "desktop/fields.h"
#include "desktop/file_dialog.h"
#include "desktop/variables_view.h"

namespace vorta::desktop {
namespace {

constexpr Procedure procedure{balances::winimpecs_proceso, "Importacion de Saldos Iniciales de Consolidacion", R"(
Carga saldos desde un archivo de texto en Windows-1252, no en UTF-8, uno por línea, con las posiciones que muestra la
pestaña *Estructura*. **Aceptar** aparece cuando el archivo existe y, si no viene en el plano, está indicado el concepto.

**Antes se borran los saldos del periodo contable de esta ventana**, aunque el archivo traiga otro: los de todos los
conceptos o, sin *Todos Los parametros en el Plano*, los del concepto indicado. Las fechas cerradas no se tocan. Si
ninguna línea entra o algo falla, todo queda como estaba.

El **separador** es la marca decimal de las cifras; en blanco, no tienen decimales. Al terminar se abre el registro
con las líneas rechazadas y su motivo, si las hubo.
)"};

// Keeps no copy of the period, date or file name: ctx holds the current values, and a change to
// them stays there even when the window is cancelled.
class ImportWindow : public Window {
public:
    ImportWindow(Context& context, QWidget* parent) : Window{context, procedure, parent} {
        set_up_period();
        set_up_source();
        ok_ = button("Aceptar", "?OkButton", [this] { start(); });
        cancel_ = cancel_button("Cancelar", "?Cancel");

        auto* structure = new QPlainTextEdit{qt(balances::arc_texto)};
        structure->setReadOnly(true);
        structure->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        auto* tabs = new QTabWidget;
        tabs->addTab(parameters_page(), "Parametros");
        tabs->addTab(structure, "Estructura");
        tabs->addTab(variables_, "Tabla de Variables");

        auto* layout = new QVBoxLayout{this};
        layout->addWidget(tabs);
        layout->addLayout(button_row({ok_, cancel_}));
        setTabOrder(separador_, ok_);
        setTabOrder(ok_, cancel_);
        resize(890, 320);
    }

private:
    void set_up_period() {
        // The entry writes through a reference to the context's own string, so the context has to
        // outlive the window.
        const auto bind = [this](Entry* entry, std::string& variable, const char* key, const QString& name) {
            entry->set_value(variable);
            entry->setAccessibleName(name);
            entry->on_accept = [entry, &variable] {
                // A single character gets a leading zero, so "3" is stored as "03". Empty text and
                // longer text are stored as typed, apart from what value() does to them.
                if (const QString typed = entry->text().trimmed(); typed.size() == 1) entry->setText('0' + typed);
                variable = entry->value();
                return true;
            };
            control(key, entry);
        };
        bind(ano_, ctx.ano_a, "?glo:ano_a", "Año");
        bind(mes_, ctx.mes_m, "?glo:mes_m", "Mes");
        fecha_->set_date(ctx.f_d);
        fecha_->on_typed = [this] { ctx.f_d = fecha_->date(); };
        fecha_->button->hide();
        control("?glo:F_d", fecha_->entry);
    }

    void set_up_source() {
        // Checked before the signal is connected, because estado_controles uses ok_, which is
        // still null at this point of the constructor. opening() makes the first call instead.
        apr_epl_->setChecked(true);
        apr_epl_->setToolTip("Marcado , no permite seleccionar concepto\nNo marcado , permite seleccionar el Concepto");
        connect(apr_epl_, &QCheckBox::toggled, this, &ImportWindow::estado_controles);

        concepto_->entry->setToolTip("Concepto a Importar ");
        concepto_->on_accepted = [this] { estado_controles(); };
        concepto_->controls("?LOC:CONCEPTO", "?CallLookup");

        archivo_->entry->set_value(ctx.arhc);
        // Without a maximum width, and with the stretch given to the first item of its layout, the
        // file entry can grow with the page. The unchecked cast relies on AssistedField having a
        // box layout.
        archivo_->entry->setMaximumWidth(QWIDGETSIZE_MAX);
        static_cast<QBoxLayout*>(archivo_->layout())->setStretch(0, 1);
        // No name is refused here. Whether it will do is left to inputs().complete(), which shows
        // or hides Aceptar.
        archivo_->entry->on_accept = [this] {
            take_file(archivo_->entry->value());
            return true;
        };
        archivo_->on_button = [this] { choose_file(); };
        archivo_->controls("?Glo:Arhc", "?LookupFile");

        separador_->setToolTip("Separador para Campos Numericos");
        separador_->setAccessibleName(separador_->toolTip());
        control("?loc:separador2", separador_);
    }

    QWidget* parameters_page() {
        auto* period = new QHBoxLayout;
        period->addWidget(ano_);
        period->addWidget(mes_);
        period->addStretch();

        auto* page = new QWidget;
        auto* form = new QFormLayout{page};
        form->setLabelAlignment(Qt::AlignRight);
        form->addRow("", apr_epl_);
        form->addRow("Periodo Contable :", period);
        form->addRow("Fecha de Consolidación :", fecha_);
        form->addRow(concept_prompt_, concepto_);
        form->addRow("Archivo a Importar :", archivo_);
        form->addRow("Separador para Campos Numericos :", separador_);
        return page;
    }

    // Brings the controls in line with the check box for the first time. The trace switch is read
    // once here and then passed along with each call of inputs().
    bool opening() override {
        trace_ = balances::read_trace_switch(ctx.db);
        variables_->carga_variables(procedure.name);
        estado_controles();
        archivo_->setFocus();
        return true;
    }

    // The file name comes from the context and not from its entry, so text that has been typed but
    // not yet accepted does not count.
    balances::Import inputs() const {
        return {apr_epl_->isChecked(), concepto_->value(), ctx.arhc, separador_->value(), trace_};
    }

    // With the box checked the concept is disabled, which also makes start() skip it when it
    // settles the entries.
    void estado_controles() {
        concept_prompt_->setDisabled(apr_epl_->isChecked());
        concepto_->setDisabled(apr_epl_->isChecked());
        ok_->setVisible(inputs().complete());
    }

    // The dialog starts at the name in the entry or, when that is empty, at the working folder. A
    // cancelled dialog gives an empty string, and the name that was there is kept.
    void choose_file() {
        const std::string typed = archivo_->entry->value();
        const QString start = qt(typed.empty() ? ctx.pathwork.string() : typed);
        const QString chosen = desktop::choose_file(this, "Archivo a Importar", start, QFileDialog::AcceptOpen);
        take_file(chosen.isEmpty() ? typed : chosen.toStdString());
    }

    // The context has to be assigned before estado_controles runs, since inputs() reads the name
    // from there.
    void take_file(const std::string& name) {
        archivo_->entry->set_value(ctx.arhc = name);
        estado_controles();
    }

    void start() {
        // An entry that was left by turning to another tab has not been accepted yet.
        for (Entry* entry : {ano_, mes_, fecha_->entry, concepto_->entry, archivo_->entry})
            if (entry->isEnabled() && !entry->settle()) return;
        cancel_->setFocus();
        // A false result leaves the window open with the values as they are, so that the user can
        // correct them and try again.
        if (balances::inicia_proceso(ctx, inputs())) accept();
    }

    // These initialisers run after the Window base that the fields refer to is built, and before
    // the constructor body that connects them.
    QCheckBox* const apr_epl_ = new QCheckBox{"Todos Los parametros en el Plano ?"};
    Entry* const ano_ = new Entry{*this, 4};
    Entry* const mes_ = new Entry{*this, 2};
    DateField* const fecha_ = new DateField{*this, "Fecha de Consolidación"};
    QLabel* const concept_prompt_ = new QLabel{"Concepto a Importar :"};
    LookUpField* const concepto_ = new LookUpField{*this, LookUp::concepts(), 4};
    AssistedField* const archivo_ = new AssistedField{*this, 225, "Archivo a Importar"};
    Entry* const separador_ = new Entry{*this, 1};
    VariablesView* const variables_ = new VariablesView{ctx};
    // Null until the constructor body creates it, after both set_up functions have run.
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool trace_ = false;
};

}  // namespace

// The result of run() is dropped, so the caller does not learn whether anything was imported.
void winimpecs(QWidget* parent, Context& ctx) { ImportWindow{ctx, parent}.run(); }

}  // namespace vorta::desktop
