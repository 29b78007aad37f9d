/*
 * Edits the priority and the range of codes of one criterion that belongs to the caller. opening()
 * fills the fields from it and store() writes them back, so the criterion does not change before
 * Aceptar. In between, accepting the lower bound can raise the upper one, to keep the range from
 * ending before it starts.
 */
#include "desktop/criterion_form.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QSpinBox>

#include "desktop/fields.h"

namespace vorta::desktop {
namespace {

constexpr Procedure procedure{"Pelk:FrmQCLECS", "Registro de Asignacion de Clasificacion", R"(
- **Prioridad**: mayor que 0 para que la clasificación cuente. La más alta ordena y agrupa primero.
- **Desde** y **Hasta**: el rango de códigos, con ambos incluidos. Se comparan como texto: «100» va antes que «20».
- Con **Hasta** vacío no hay límite superior.

Un código que no existe abre la lista de valores. Una nómina se escribe con dos caracteres de tipo y luego la clase.
)"};

class CriterionForm : public Window {
public:
    CriterionForm(Context& context, QWidget* parent, Criterion& criterion)
        : Window{context, procedure, parent}, criterion_{criterion} {
        cns_->setObjectName("?QCL:CNS");
        cns_->setRange(0, 999);
        cns_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        desde_->controls("?QCL:DESDE", "?Button3");
        hasta_->controls("?QCL:HASTA", "?Button4");
        hasta_->entry->setPlaceholderText("sin límite");
        // The bounds are compared as text: with Desde "30" and Hasta "200", Hasta becomes "30",
        // because "2" sorts before "3". A range that had no upper bound and still shows none stays
        // open.
        desde_->on_accepted = [this] {
            const bool unlimited = !criterion_.hasta && hasta_->value().empty();
            if (!unlimited && hasta_->value() < desde_->value()) hasta_->set_value(desde_->value());
        };
        QPushButton* ok = button("Aceptar", "?Button2", [this] { store(); });
        ok->setDefault(true);

        auto* caption = new QHBoxLayout;
        caption->addWidget(new QLabel{"<b>" + qt(criterion.by->clasifica) + "</b>"});
        caption->addWidget(note(qt(criterion.by->campo)), 1);
        auto* form = new QFormLayout;
        form->addRow("Clasificacion :", caption);
        form->addRow("&Prioridad", cns_);
        form->addRow("&Desde", desde_);
        form->addRow("&Hasta", hasta_);
        auto* layout = new QVBoxLayout{this};
        layout->addLayout(form);
        layout->addStretch();
        layout->addLayout(button_row({ok, cancel_button("Cancelar", "?Cancel")}));
        setMinimumWidth(520);
    }

private:
    // Runs from the member initialisers, so it may use only criterion_, which is set before them.
    // The list of values is attached later, in opening().
    LookUpField* value_field(const char* name) {
        return new LookUpField{*this, {.title = name}, static_cast<int>(criterion_.by->width())};
    }

    bool opening() override {
        for (LookUpField* field : {desde_, hasta_}) {
            field->list = LookUp::values_of(ctx, *criterion_.by);
            // The button shows only where the classification's values can be browsed; otherwise
            // the code has to be typed.
            field->button->setVisible(can_browse(ctx.db, *criterion_.by));
        }
        cns_->setValue(criterion_.cns);
        cns_->selectAll();
        desde_->set_value(criterion_.desde);
        // A missing bound becomes empty text, which lets the placeholder show.
        hasta_->set_value(criterion_.hasta.value_or(""));
        return true;
    }

    void store() {
        // Makes value() take in text that is still being typed.
        cns_->interpretText();
        criterion_.cns = cns_->value();
        criterion_.desde = desde_->value();
        // Empty text turns back into nullopt, the reverse of what opening() does, so an open range
        // survives a round trip through the form.
        criterion_.hasta = hasta_->value().empty() ? std::nullopt : std::optional{hasta_->value()};
        accept();
    }

    // Has to stay ahead of desde_ and hasta_, whose initialisers read the field width through it.
    Criterion& criterion_;
    QSpinBox* cns_ = new QSpinBox{this};
    LookUpField* desde_ = value_field("Desde");
    LookUpField* hasta_ = value_field("Hasta");
};

}  // namespace

// The caller is not told whether the form was accepted, and has to redraw from the criterion in
// either case.
void frmqclecs(QWidget* parent, Context& ctx, Criterion& criterion) { CriterionForm{ctx, parent, criterion}.run(); }

}  // namespace vorta::desktop
