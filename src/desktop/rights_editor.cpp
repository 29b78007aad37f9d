/*
 * Edits the security settings of one procedure in a tabbed window. Opening reads the stored rows
 * into grids as text, and saving builds a whole new settings object from the grids and stores it,
 * so the database is not written to while the user edits. When the secured window names a table,
 * two more tabs hold the settings of its form fields and its audit trail. Without one their
 * widgets stay null, and the field grid's pointer is what the other methods test.
 */
#include "desktop/rights_editor.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QTabWidget>

#include "desktop/fields.h"
#include "desktop/grid.h"
#include "desktop/table.h"
#include "suite/lombo/audit.h"
#include "suite/lombo/security.h"

namespace vorta::desktop {
namespace {

constexpr Procedure procedure{"LOMB045", "Seguridad del Procedimiento", R"(
- **Derechos**: la fila de un usuario manda sobre sus derechos generales (el procedimiento `*`). Sin una ni otros no
  entra. Generar, cerrar, extraer, importar y contabilizar piden Adicionar, Modificar o Borrar.
- **Grupos**: el grupo de cada usuario, que vale para todas las ventanas.
- **Controles**: oculta o deshabilita botones y campos para un grupo, mientras las reglas estén en vigor.
- **Campos** y **Auditoría**, en los formularios: rótulos, campos obligatorios y el rastro de los cambios.

Los cambios rigen desde la próxima vez que se abra la ventana.
)",
                              false};

constexpr int audit_entries_shown = 500;

using Kind = Grid::Kind;

// A cell holds a flag as "1" or as empty text. Any number but zero reads as set and returns from
// the grid as 1, so a stored 2 is saved as 1.
std::string flag(int on) { return on != 0 ? "1" : ""; }
int flag(const std::string& cell) { return cell == "1" ? 1 : 0; }

Grid::Column rule_column() {
    // Each key joins two stored codes, the first character and the second, which `opening()` puts
    // together and `save()` takes apart. A new choice must keep that form.
    return {"Regla", Kind::choice, {{"1D", "Deshabilitado"}, {"1O", "Oculto"}, {"2D", "Deshabilitado al modificar"}}};
}

Grid::Column control_column(const Secured& secured) {
    Grid::Column column{"Control", Kind::choice};
    for (const Secured::Control& control : secured.controls)
        column.choices.push_back({control.key, (control.caption + "  " + qt(control.key)).trimmed()});
    return column;
}

Grid::Column field_column(const Secured& secured) {
    Grid::Column column{"Campo", Kind::choice};
    for (const std::string& campo : secured.fields) column.choices.push_back({campo, qt(campo)});
    return column;
}

class RightsEditor : public Window {
public:
    RightsEditor(Context& context, QWidget* parent, const Secured& secured)
        : Window{context, procedure, parent}, secured_{secured} {
        add_tab("&Derechos", {note("Mandan sobre los derechos generales del usuario."), rights_});
        add_tab("G&rupos", {note("Valen para todas las ventanas. Quien no figura es del grupo en blanco."), groups_});
        add_tab("&Controles", {in_force_, rules_});
        if (!secured.archivo.empty()) add_form_tabs();
        save_ = button("&Guardar", "", [this] { save(); });

        auto* layout = new QVBoxLayout{this};
        // The bold tags make this label rich text, so the name is escaped: a "<" in it would
        // otherwise be read as markup.
        layout->addWidget(new QLabel{"<b>" + qt(secured.proceso).toHtmlEscaped() + "</b>"});
        layout->addWidget(tabs_);
        layout->addLayout(button_row({save_, cancel_button("Cancelar", "")}));
        resize(secured.archivo.empty() ? 760 : 940, 480);
    }

private:
    void add_tab(const QString& title, std::initializer_list<QWidget*> parts) {
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout{page};
        for (QWidget* part : parts) layout->addWidget(part);
        tabs_->addTab(page, title);
    }

    // The order of these columns is also the order of the cells in `show_form()` and
    // `take_form()`, which address them by position. A column added or moved here must be changed
    // in all three.
    void add_form_tabs() {
        fields_ = new Grid{{{"Grupo"},
                            field_column(secured_),
                            {"Rótulo"},
                            {"Deshabilitado", Kind::flag},
                            {"Opcional", Kind::flag},
                            {"Obligatorio", Kind::flag},
                            {"Oculto", Kind::flag},
                            {"No modificable", Kind::flag}}};
        sflsegc_ = new QCheckBox{"Los ajustes de los campos están en vigor"};
        sflsegu_ = new QCheckBox{"Rigen los del grupo del usuario, y no los del grupo en blanco"};
        sflsegt_ = new QCheckBox{"El formulario no se abre"};
        add_tab("Ca&mpos", {sflsegc_, sflsegu_, sflsegt_, fields_});

        llave_ = new Entry{*this, lombo::Sfl::llave_width};
        llave_->setPlaceholderText("sin rastro");
        trail_ = new LazyTable{ctx, {{"Fecha"}, {"Hora"}, {"Usuario"}, {"Acción"}, {"Fila"}}, this};
        add_tab("Audi&toría", {new QLabel{"Llave con que se guardan los cambios :"}, llave_, list_view(trail_)});
    }

    bool opening() override {
        security_ = lombo::Security::read(ctx.db, secured_.proceso, secured_.archivo);
        for (const Der& row : security_.rights)
            rights_->add({row.usuario, flag(row.a_adi), flag(row.a_mod), flag(row.a_bor), flag(row.a_veronly)});
        for (const lombo::Usr& row : security_.groups) groups_->add({row.usuario, row.grupo});
        in_force_->setChecked(security_.rules_in_force);
        for (const lombo::Scc& row : security_.rules)
            rules_->add({row.grupo, row.control, padded(row.sccnoejec, 1) + row.sccver});
        if (fields_) show_form();
        // Without the right to write, the settings can be looked at but not saved; `save()` checks
        // the right again on its own.
        save_->setEnabled(rights().may_write());
        return true;
    }

    void show_form() {
        sflsegc_->setChecked(security_.form.sflsegc == 1);
        // Any value from 1 to 9 ticks the box, but only the tick is written back, so a stored 5
        // becomes 1 after saving.
        sflsegu_->setChecked(security_.form.sflsegu >= 1 && security_.form.sflsegu <= 9);
        sflsegt_->setChecked(security_.form.sflsegt == 1);
        llave_->set_value(security_.form.llave);
        // Here only an exact 1 counts as set, unlike the rights, where any number but zero does. A
        // stored 2 shows unticked and is saved as 0.
        for (const lombo::Sfc& row : security_.fields)
            fields_->add({row.grupo, row.campo, row.sfcprompt, flag(row.sfcnc == 1), flag(row.sfcnr == 1),
                          flag(row.sfcsr == 1), flag(row.sfcnv == 1), flag(row.sfcnm == 1)});

        const QStringList actions{"", "Adición", "Cambio", "Borrado"};
        std::vector<QStringList> entries;
        for (const lombo::Aud& entry : lombo::latest_entries(ctx.db, secured_.archivo, audit_entries_shown))
            entries.push_back({qt(entry.fecha.d6()), qt(entry.hora), qt(entry.usuario),
                               actions.value(entry.accion, "Antes"), qt(entry.imagen)});
        trail_->assign(std::move(entries));
    }

    // Starts from an empty settings object instead of changing the one that was read, so a row
    // removed from a grid is simply absent from what is stored. The focus has to move before the
    // rows are read, or an edit still open in a cell would be missed. Without a table, the form
    // and field parts keep their defaults.
    void save() {
        save_->setFocus();  // Ends the edit of a cell.
        ctx.require_write(procedure.name);
        lombo::Security edited{.proceso = secured_.proceso, .rules_in_force = in_force_->isChecked()};
        for (const Grid::Row& row : rights_->rows())
            edited.rights.push_back({row[0], edited.proceso, flag(row[1]), flag(row[2]), flag(row[3]), flag(row[4])});
        for (const Grid::Row& row : groups_->rows()) edited.groups.push_back({row[0], row[1]});
        // Takes the joined code apart again: "1D" gives "1" and "D", and " O" gives an empty first
        // code and "O".
        for (const Grid::Row& row : rules_->rows())
            edited.rules.push_back(
                {edited.proceso, row[0], row[1], std::string{trim(left(row[2], 1))}, std::string{mid(row[2], 1, 1)}});
        if (fields_) take_form(edited);
        edited.store(ctx.db);
        accept();
    }

    void take_form(lombo::Security& edited) const {
        edited.form = {secured_.archivo, llave_->value(), sflsegc_->isChecked(), sflsegu_->isChecked(),
                       sflsegt_->isChecked()};
        // The prompt is cut to its width first and trimmed afterwards, so a cut that falls just
        // behind a space leaves no blank at the end.
        for (const Grid::Row& row : fields_->rows())
            edited.fields.push_back({secured_.archivo, row[0], row[1],
                                     std::string{trim_right(left(row[2], lombo::Sfc::prompt_width))}, flag(row[3]),
                                     flag(row[4]), flag(row[5]), flag(row[6]), flag(row[7])});
    }

    // Must stay above `rules_`, whose initializer reads it, because members are initialized in the
    // order of their declaration. It is a reference, so the caller's object has to outlive the
    // window.
    const Secured& secured_;
    lombo::Security security_;
    QTabWidget* tabs_ = new QTabWidget{this};
    Grid* rights_ = new Grid{{{"Usuario"},
                              {"Adicionar", Kind::flag},
                              {"Modificar", Kind::flag},
                              {"Borrar", Kind::flag},
                              {"Consultar", Kind::flag}}};
    Grid* groups_ = new Grid{{{"Usuario"}, {"Grupo"}}};
    QCheckBox* in_force_ = new QCheckBox{"Las reglas están en vigor"};
    Grid* rules_ = new Grid{{{"Grupo"}, control_column(secured_), rule_column()}};
    QPushButton* save_;

    // Only for a window that edits a table.
    Grid* fields_ = nullptr;
    // These and the other pointers of this group are set together in `add_form_tabs()`, so a field
    // grid that is not null vouches for them all.
    QCheckBox *sflsegc_ = nullptr, *sflsegu_ = nullptr, *sflsegt_ = nullptr;
    Entry* llave_ = nullptr;
    LazyTable* trail_ = nullptr;
};

}  // namespace

void lomb045(QWidget* parent, Context& ctx, const Secured& secured) { RightsEditor{ctx, parent, secured}.run(); }

}  // namespace vorta::desktop
