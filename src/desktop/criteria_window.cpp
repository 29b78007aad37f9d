/*
 * Lets the user give classifications a priority and a range of values, working on a copy of the
 * criteria that reaches the context only through Continuar. show_rows sorts the copy and refills
 * the table from it, so that row i of the table is criteria_.rows[i]. edit_row relies on this
 * match to find the criterion under the highlight, passes it to the form by reference and then has
 * the rows sorted again.
 */
#include "desktop/criteria_window.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QTabWidget>

#include "desktop/criterion_form.h"
#include "desktop/table.h"
#include "desktop/window.h"

namespace vorta::desktop {
namespace {

constexpr Procedure procedure{"Pelk:WinClaCONSOL", "Seleccion de Campos de Clasificacion", R"(
Elija las clasificaciones que **filtran** a los empleados y que **ordenan y agrupan** el listado.

1. Marque una fila y pulse **Indicar Clasificacion** (o Intro, o doble clic).
2. Dele una prioridad mayor que 0 y el rango de valores.
3. Pulse **Continuar**.

Entran los empleados que cumplen todos los rangos. La prioridad **más alta** es el primer nivel de orden y de
subtotales. Sin ninguna clasificación entran todos, por apellido.
)"};

// Priority 7 shows as "007" and priority 0 as blank. A missing upper bound is spelled out only for
// a row with a priority; otherwise its cell stays empty.
QStringList cells(const Criterion& row) {
    return {row.cns > 0 ? QString::asprintf("%03d", row.cns) : QString{}, qt(row.by->clasifica), qt(row.desde),
            qt(row.hasta.value_or(row.cns > 0 ? "(sin límite)" : "")), qt(row.by->campo)};
}

class CriteriaWindow : public Window {
public:
    CriteriaWindow(Context& context, QWidget* parent, Criteria criteria)
        : Window{context, procedure, parent}, criteria_{std::move(criteria)} {
        QPushButton* edit = button("&Indicar Clasificacion", "?Button2", [this] { edit_row(); });
        QPushButton* go_on = button("&Continuar", "?Button3", [this] { finish(); });
        QPushButton* cancel = cancel_button("Cancelar", "?Cancel");
        edit->setDefault(true);
        connect(view_, &QTableView::doubleClicked, edit, &QPushButton::click);
        view_->horizontalHeader()->setDefaultSectionSize(120);

        auto* tabs = new QTabWidget;
        tabs->addTab(view_, "Indicar Forma de Clasificacion");
        tabs->setFocusPolicy(Qt::NoFocus);
        auto* layout = new QVBoxLayout{this};
        layout->addWidget(tabs);
        layout->addLayout(button_row({edit, go_on, cancel}));
        resize(740, 520);
        // No row has a null classifier, so this highlights the first one.
        show_rows(nullptr);
        view_->setFocus();
    }

private:
    void show_rows(const Classifier* highlighted) {
        // Highest priority first, so 5, 0, 9 becomes 9, 5, 0. Being stable, the sort keeps rows of
        // equal priority in the order they had.
        std::ranges::stable_sort(criteria_.rows, std::greater{}, &Criterion::cns);
        std::vector<QStringList> rows;
        int current = 0;
        for (const Criterion& row : criteria_.rows) {
            if (row.by == highlighted) current = static_cast<int>(rows.size());
            rows.push_back(cells(row));
        }
        model_->assign(std::move(rows));
        view_->selectRow(current);
    }

    void edit_row() {
        if (!view_->currentIndex().isValid()) return;
        Criterion& row = criteria_.rows[view_->currentIndex().row()];
        frmqclecs(this, ctx, row);
        // The classifier identifies the row, because its index may change. The pointer is copied
        // before the sort; afterwards the reference may name another criterion.
        show_rows(row.by);
        view_->setFocus();
    }

    void finish() {
        // Only a notice: an empty choice is stored and accepted like any other.
        if (criteria_.selected().empty()) ctx.message("No Indico Clasificacion", "!Atencion", Icon::exclamation);
        ctx.qcl = criteria_;
        accept();
    }

    Criteria criteria_;
    // Declared before view_, whose initialiser uses it.
    LazyTable* model_ =
        new LazyTable{ctx, {{"Prioridad", Qt::AlignHCenter}, {"Clasificacion"}, {"Desde"}, {"Hasta"}, {""}}, this};
    QTableView* view_ = list_view(model_);
};

}  // namespace

bool winclaconsol(QWidget* parent, Context& ctx, CriteriaMode mode) {
    // The text is compared as a number, so "1" and "1.00" both give true, while blank text
    // converts to 0 and gives false.
    const Criteria fresh = Criteria::offered(ctx.cia.indice_cia, qt(ctx.cia_trc).toDouble() == 1);
    return CriteriaWindow{ctx, parent, mode == CriteriaMode::keep ? ctx.qcl : fresh}.run();
}

}  // namespace vorta::desktop
