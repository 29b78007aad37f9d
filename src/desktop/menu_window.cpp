/*
 * Runs the module's menu: the user chooses a period, a date and a type, and the buttons offered
 * follow from the state of that date. The fields and the context mirror each other, with
 * take_fields copying from the window to the context and show_fields the other way. refresh is the
 * centre: it takes the fields, works out the status, and updates the card and the buttons.
 * Accepted entries lead to it, while typing just marks the card as out of date. An action runs
 * between two refreshes, since the rows and the context may change before and during it.
 */
#include "desktop/menu_window.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <algorithm>
#include <map>

#include "desktop/balances/list_windows.h"
#include "desktop/criteria_window.h"
#include "desktop/fields.h"
#include "desktop/launch_window.h"
#include "desktop/menu_actions.h"
#include "desktop/menu_look.h"
#include "desktop/posting/posting_window.h"
#include "desktop/reports/reports_window.h"
#include "launcher/menu.h"
#include "launcher/request.h"

namespace vorta::desktop {
namespace {

constexpr Procedure procedure{menuconsol_proceso, "Consolidaciones", R"(
Elija el **periodo contable**: la fecha de consolidación pasa a ser su último día, y puede cambiarla con el calendario.
Con el tipo **Por Concepto**, la consulta se limita a ese concepto; el estado, el cierre y la extracción, a los conceptos
que escribe su consolidación, como los intereses de las cesantías o la prima de vacaciones.

Las acciones que se ofrecen dependen del estado de la fecha:

- **Sin consolidar**: *Generación* calcula los saldos; *Saldos Iniciales* los graba a mano o los importa.
- **Abierta**: además, *Consulta*, *Informes*, *Contabilización*, *Cierre* y *Extraccion*, que borra los saldos de la
  fecha para empezar de nuevo.
- **Cerrada**: solo *Informes*. Si lo está para algunos conceptos, el menú los nombra, y también los que el cierre de
  otro rechaza; los demás se consolidan y contabilizan *Por Concepto*. La contabilización de la fecha deja como están
  las líneas de los conceptos cerrados.

El **cierre no se puede deshacer**, y por eso pregunta antes: contabilice antes de cerrar.
)"};

constexpr int company_width = 20;
constexpr int description_room = 30;  ///< Characters.

class MenuWindow : public Window {
public:
    explicit MenuWindow(Context& context) : Window{context, procedure, nullptr} {
        control("?glo:ano_a", ano_);
        mes_->controls("?glo:mes_m", "?CallLookup");
        f_d_->controls("?glo:F_d", "?Button1");
        cpt_ecs_->controls("?Glo:Cpt_ecs", "?CallLookup:2");
        // The order counts. lay_out measures a button that add_actions makes, and connect_choices
        // comes last because filling the type's box changes its index, which, once connected,
        // would run refresh and overwrite the context with blank fields.
        lay_out_choices();
        add_actions();
        lay_out();
        connect_choices();
    }

private:
    void lay_out_choices() {
        const QString tip =
            "Recuerde que la Feha de Consolidacion,\nDebe corresponder con Tipo de Calendario\nque se manejen por "
            "Nomina";
        ano_->setToolTip(tip);
        ano_->setPlaceholderText("año");
        ano_->setAccessibleName("Año");
        mes_->entry->setToolTip(tip);
        mes_->entry->setPlaceholderText("mes");
        mes_->lead_with(ano_);
        // These texts are data as well: take_fields stores the current one in ctx.tipo_csl, and
        // show_fields selects by the same two. setCurrentText ignores a text that is not in the
        // list, so the places must change together.
        tipo_csl_->addItems({"Global", "Por Concepto"});
        tipo_csl_->setToolTip("Tipo de Consulta");
        tipo_csl_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // However small the menu is made, a concept's description shows whole: one of the usual length on its line,
        // and a longer one, which nothing bounds, on as many as it takes (`hold_description`).
        QLabel* described = cpt_ecs_->description;
        // Room for 30 characters of average width: at 7 pixels each, 210 plus the indent.
        // hold_description works out the height for this same width.
        described->setMinimumWidth(described->fontMetrics().averageCharWidth() * description_room +
                                   described->indent());
        described->setWordWrap(true);
        cia_trc_->setObjectName("?GLO:CIA_TRC");
        cia_trc_->setToolTip("Con 1, la única clasificación que se ofrece es la de la compañía");
        cia_trc_->setFixedWidth(ano_->width());
        company_->setSpacing(8);
        company_->addWidget(cia_trc_);
        company_->addWidget(company_range_, 1);

        form_->setVerticalSpacing(10);
        form_->addRow(consol_cia_);
        form_->addRow("Consolidacion por ", company_);
        form_->addRow("&Periodo Contable :", mes_);
        form_->addRow("&Fecha de Consolidacion :", f_d_);
        form_->addRow("&Tipo :", tipo_csl_);
        form_->addRow("C&oncepto :", cpt_ecs_);
    }

    void add_actions() {
        using enum MenuAction;
        add(generacion, "&Generación", "?Button3", "Calcula los saldos de la fecha",
            [this] { winconsol(this, ctx, launch_entries_); });
        // The button is looked up when it is pressed, because it is not in actions_ until add has
        // finished.
        add(saldos_iniciales, "Sal&dos Iniciales", "?Button4", "Graba o importa saldos",
            [this] { menu::saldos_iniciales(this, ctx, actions_.at(saldos_iniciales)); });
        add(consulta, "&Consulta", "?Button5", "Muestra los saldos por empleado", [this] { slcecs(this, ctx); });
        add(informes, "&Informes", "?Button6", "Lista, exporta o envía", [this] { winconsolrpt(this, ctx); });
        add(contabilizacion, "Conta&bilización", "?Button7", "Lleva las provisiones al comprobante",
            [this] { wiccontecs(this, ctx); });
        add(cierre, "Cierre", "?Button10", "Cierra la fecha; no se puede deshacer", [this] { menu::cierre(ctx); });
        add(extraccion, "E&xtraccion", "?Button11", "Borra los saldos de la fecha", [this] { menu::extraccion(ctx); });
    }

    void add(MenuAction action, const QString& text, std::string key, const QString& purpose,
             const std::function<void()>& act) {
        auto* pushed = new ActionButton{text, purpose, this};
        connect(pushed, &QPushButton::clicked, this, [this, action, act] {
            perform([&] {
                // What was being typed has just been accepted, and the rows may have changed since the button showed.
                refresh();
                if (std::ranges::count(status_.offered(ctx), action) == 0) return;
                attempt(act);
                // The windows that the menu opens may leave another period, date or type, or other rows.
                show_fields();
                // Comes after show_fields, as refresh starts by copying the fields over the
                // context and would undo what the action left there.
                refresh();
            });
        });
        control(std::move(key), pushed);
        action_column_->addWidget(pushed);
        actions_[action] = pushed;
    }

    void lay_out() {
        auto* choices = new QVBoxLayout;
        choices->addLayout(form_);
        choices->addSpacing(12);
        choices->addWidget(state_);
        choices->addStretch();
        action_column_->setSpacing(6);
        action_column_->addStretch();
        // Hidden buttons take no room, so without the strut the column could shrink as refresh
        // hides them. The width is that of the first action in the map, so add_actions must have
        // filled it by now.
        action_column_->addStrut(actions_.begin()->second->sizeHint().width());
        auto* columns = new QHBoxLayout;
        columns->setContentsMargins(20, 16, 20, 0);
        columns->setSpacing(24);
        columns->addLayout(choices, 3);
        columns->addLayout(action_column_, 2);

        auto* foot = new QHBoxLayout;
        foot->setContentsMargins(20, 0, 20, 14);
        foot->addWidget(note("Versión " + qt(cnfopcion()) + "   ·   F4 busca   ·   Alt+F11 ayuda"), 1);
        foot->addWidget(cancel_button("&Salir", "?Close"));

        auto* layout = new QVBoxLayout{this};
        layout->setContentsMargins({});
        layout->addWidget(banner(ctx));
        layout->addLayout(columns, 1);
        layout->addLayout(foot);
        resize(860, 510);
    }

    void connect_choices() {
        const auto on = [this](auto* sender, auto signal, void (MenuWindow::*react)()) {
            connect(sender, signal, this, [this, react] { attempt([&] { (this->*react)(); }); });
        };
        // clicked and not toggled: setChecked in opening does not emit it, so filling the box does
        // not ask for a classification.
        on(consol_cia_, &QCheckBox::clicked, &MenuWindow::take_company);
        on(tipo_csl_, &QComboBox::currentIndexChanged, &MenuWindow::refresh);
        ano_->on_accept = [this] { return accept_year(); };
        mes_->entry->on_accept = [this] { return accept_month(); };
        mes_->on_button = [this] {
            choose_period(typed_period());
            take_period();
        };
        f_d_->on_typed = f_d_->on_picked = [this] { refresh(); };
        cpt_ecs_->on_accepted = [this] { refresh(); };
        // textEdited comes from the user's typing and not from text that the program sets, so
        // filling the fields does not mark the card as out of date.
        for (Entry* typed : {ano_, mes_->entry, f_d_->entry, cpt_ecs_->entry})
            connect(typed, &QLineEdit::textEdited, this, [this] {
                typing_ = true;
                show_status();
            });
    }

    bool opening() override {
        reset_menu(ctx);
        consol_cia_->setChecked(ctx.consol_cia);
        // Consolidation by company can be switched off and on again here, but not switched on when
        // the context came without it.
        consol_cia_->setEnabled(ctx.consol_cia);
        form_->setRowVisible(company_, ctx.consol_cia);
        ano_->setFocus();
        show_fields();
        refresh();
        return true;
    }

    void take_fields() {
        ctx.consol_cia = consol_cia_->isChecked();
        ctx.cia_trc = cia_trc_->value();
        ctx.ano_a = ano_->value();
        ctx.mes_m = mes_->entry->value();
        ctx.f_d = f_d_->date();
        ctx.tipo_csl = tipo_csl_->currentText().toStdString();
        ctx.cpt_ecs = cpt_ecs_->value();
    }

    void show_fields() {
        // A change of type would emit currentIndexChanged and run refresh half-way through, and
        // its take_fields would put the old concept back into ctx.cpt_ecs before the new one has
        // been shown.
        const QSignalBlocker quiet{tipo_csl_};
        ano_->set_value(ctx.ano_a);
        mes_->entry->set_value(ctx.mes_m);
        f_d_->set_date(ctx.f_d);
        tipo_csl_->setCurrentText(ctx.por_concepto() ? "Por Concepto" : "Global");
        cpt_ecs_->set_value(ctx.cpt_ecs);
        form_->setRowVisible(cpt_ecs_, ctx.por_concepto());
        show_company();
    }

    // Year and month make the period's code: 2024 and 06 give 202406. With one entry empty it is
    // just the other.
    std::string typed_period() const { return ano_->value() + mes_->entry->value(); }

    /// A month, like a year, chooses another period, and so another date.
    bool accept_month() {
        if (mes_->entry->value().size() == 1) mes_->entry->set_value('0' + mes_->entry->value());
        if (!ano_->value().empty() && !mes_->entry->value().empty()) return accept_year();
        refresh();
        return true;
    }

    /// A year that has periods waits for its month. A year without any, or a month that it does not have, opens the
    /// look-up on the year's periods.
    bool accept_year() {
        // With 2024 and 06 the period is looked for as 202406. Found, it becomes period_; not
        // found, the look-up opens on 2024, and cancelling it refuses the entry. With no month
        // yet, a year that has periods is accepted as it stands, and period_ keeps its last value.
        const std::string ano = ano_->value();
        if (const auto found = find_period(ctx, typed_period())) {
            period_ = found;
        } else if (!ano.empty() && mes_->entry->value().empty() && has_periods(ctx, ano)) {
            refresh();
            return true;
        } else if (!ano.empty() && !choose_period(ano)) {
            return false;
        }
        take_period();
        return true;
    }

    /// The look-up opens searching for `typed`.
    bool choose_period(const std::string& typed) {
        // Cancelling leaves period_ as it was. The row gives a code, so the period is read again
        // to have its month and date. Just the year goes into the fields here; take_period, which
        // both callers run next, puts in the other two.
        const auto row = look_up(LookUp::periods(ctx), typed);
        if (!row) return false;
        period_ = find_period(ctx, row->code);
        if (period_) ano_->set_value(period_->ano);
        return period_.has_value();
    }

    void take_period() {
        if (period_) {
            mes_->entry->set_value(period_->mes);
            f_d_->set_date(period_->fechafin);
        }
        classify_by_company();
        refresh();
    }

    void take_company() {
        classify_by_company();
        refresh();
    }

    void classify_by_company() {
        // The classification window is given the context, so the fields must be in it first.
        // Cancelling that window, or leaving the company out of the criteria, takes the year away.
        take_fields();
        if (!ctx.consol_cia)
            ctx.qcl = {};
        else if (!winclaconsol(this, ctx, CriteriaMode::fresh))
            refuse_period("Cancelo la clasificacion ", "Debe Indicarla ");
        else if (!company_chosen(ctx))
            refuse_period(concat("Debe Indicar Clasificacion por ", trim(ctx.cia.indice_cia)), "Revise ");
        show_company();
    }

    void refuse_period(const std::string& text, const std::string& caption) {
        ano_->clear();
        ctx.ano_a.clear();
        ctx.message(text, caption, Icon::exclamation);
    }

    void show_company() {
        // Shows the index name alone, or with the range: "X desde 01 hasta 05", or "X desde 01"
        // when the criterion has no upper end. The name is looked up before anything is added to
        // it.
        std::string text{trim(ctx.cia.indice_cia)};
        if (const Criterion* company = ctx.consol_cia ? ctx.qcl.find_selected(text) : nullptr)
            text += " desde " + company->desde + (company->hasta ? " hasta " + *company->hasta : "");
        company_range_->setText(qt(text));
    }

    /// Works the state out for the fields as they are now.
    void refresh() {
        // Comes first, because the status and the visibility of the concept's row are worked out
        // from the context. If menu_status fails, the status is emptied, so that the card and the
        // buttons do not go on showing the state of earlier fields.
        take_fields();
        form_->setRowVisible(cpt_ecs_, ctx.por_concepto());
        hold_description();
        typing_ = false;
        if (!attempt([&] { status_ = menu_status(ctx); })) status_ = {};
        const std::vector<MenuAction> offered = status_.offered(ctx);
        for (const auto& [action, pushed] : actions_) pushed->setVisible(std::ranges::count(offered, action) > 0);
        show_status();
    }

    // Typing does not reach the context until refresh, so asking the status about the context
    // would miss it; typing_ covers that time.
    void show_status() { state_->show_state(status_, !typing_ && status_.current(ctx)); }

    /// The lines that the description takes at the label's least width, which the menu cannot be made too low for.
    void hold_description() {
        // A wider label needs no more lines than the narrowest one, so the height for the least
        // width is enough for the others.
        QLabel* described = cpt_ecs_->description;
        // An empty label has no height for a width, and says -1.
        described->setMinimumHeight(std::max(0, described->heightForWidth(described->minimumWidth())));
    }

    MenuStatus status_;
    bool typing_ = false;        ///< An entry has been typed in since the state was worked out.
    std::optional<Cpc> period_;  ///< The last one found or chosen.
    LaunchEntries launch_entries_;
    std::map<MenuAction, QPushButton*> actions_;

    QFormLayout* form_ = new QFormLayout;
    QHBoxLayout* company_ = new QHBoxLayout;
    QVBoxLayout* action_column_ = new QVBoxLayout;
    QCheckBox* consol_cia_ = new QCheckBox{"Consolidacion por Compañia?", this};
    Entry* cia_trc_ = new Entry{*this, company_width};
    QLabel* company_range_ = note();
    Entry* ano_ = new Entry{*this, 4};
    AssistedField* mes_ = new AssistedField{*this, 2, "Mes"};
    DateField* f_d_ = new DateField{*this, "Fecha de Consolidacion"};
    QComboBox* tipo_csl_ = new QComboBox{this};
    LookUpField* cpt_ecs_ = new LookUpField{*this, LookUp::concepts(), RunRequest::concept_width};
    StateCard* state_ = new StateCard;
};

}  // namespace

bool menuconsol(Context& ctx) {
    MenuWindow window{ctx};
    window.run();
    // The menu's company entry and criteria do not outlive it in the context; the period, date,
    // type and concept do.
    ctx.cia_trc.clear();
    ctx.qcl = {};
    return window.admitted();
}

}  // namespace vorta::desktop
