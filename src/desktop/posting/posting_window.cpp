/*
 * Gathers what a posting needs and runs it, showing its progress. The fields write straight into
 * the context as they are accepted, and the accept button shows when complete finds everything
 * there. start settles the entries, ties the progress bar to the screen, calls contabilizar and
 * accepts the window once that returns. Around the window, wiccontecs keeps copies of the menu's
 * period, date and criteria, to put them back where the posting must not change them.
 */
#include "desktop/posting/posting_window.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <tuple>

#include "desktop/criteria_window.h"
#include "desktop/desktop_screen.h"
#include "desktop/fields.h"
#include "desktop/variables_view.h"
#include "posting/request.h"
#include "posting/settings.h"

namespace vorta::desktop {
namespace {

constexpr Procedure procedure{wiccontecs_proceso, "Proceso de Contabilizacion para las Consolidaciones", R"(
Lleva las provisiones del periodo y la fecha al comprobante, según las reglas contables de cada concepto. **Aceptar**
aparece cuando están todos los datos.

- **Seleccionar Clasificación** limita el proceso a unas áreas, centros de costo o nóminas.
- El **periodo de nómina** va en cada línea. Sin marcar su casilla vale el último que se indicó o, si no hay ninguno,
  el mes: la ventana dice cuál, y también lo dicen la pregunta antes de reemplazar y el resumen final.
- **Comprobante Filtro** se pide cuando la variable `Vrt4:CbteCCU_ECS` es "F": solo se contabiliza ese tipo.
- **Utiliza Dll Externo** deja el proceso a la ventana de la contabilidad, donde esté instalada.

Si la fecha ya está contabilizada, se pregunta antes de reemplazar sus líneas. Si cancela, o algo falla, quedan como
estaban. Un concepto para el que la fecha está cerrada no se contabiliza, y sus líneas quedan como estaban: se
contabilizan los demás, y la pregunta y el resumen nombran los cerrados. Una fecha cerrada para todos los conceptos no se
contabiliza, ni la que tiene algún concepto cerrado con **Utiliza Dll Externo**. Al terminar se muestran las líneas, los
débitos y los créditos, en total y por cuenta, si cuadran, y qué quedó sin líneas: los conceptos con reglas contables
que no tienen saldos en la fecha, y los empleados que su consolidación rechazó.
)"};

/// Takes digits only, and completes "6" to "06".
void take_two_digits(Entry* entry, std::function<void()> then) {
    // The pattern also matches an empty text, and an empty entry is accepted as it is: just a
    // single digit gets a zero in front. then runs after that, so it reads the completed value.
    entry->setValidator(new QRegularExpressionValidator{QRegularExpression{"[0-9]*"}, entry});
    entry->on_accept = [entry, then = std::move(then)] {
        if (entry->text().size() == 1) entry->setText('0' + entry->text());
        then();
        return true;
    };
}

class PostingWindow : public Window {
public:
    PostingWindow(Context& context, QWidget* parent) : Window{context, procedure, parent} {
        control("?glo:ano_a", ano_);
        mes_->controls("?glo:mes_m", "?CallLookup");
        f_d_->controls("?glo:F_d", "?Button3");
        control("?GLO:PRD", prd_);
        filtro_->controls("?LOC:COMPROBANTE_FILTRO", "?CallLookup:2");
        lay_out();
        connect_fields();
    }

private:
    void lay_out() {
        ano_->setAccessibleName("Año");
        prd_->setAccessibleName("Periodo de Nomina");
        mes_->lead_with(ano_);
        auto* page = new QWidget;
        page->setLayout(form_);
        form_->addRow("&Periodo Contable :", mes_);
        form_->addRow("&Fecha de Consolidación :", f_d_);
        form_->addRow(clasifica_);
        form_->addRow(prdnomina_, prd_in_force_);
        form_->addRow("Perioddo de &Nomina :", prd_);
        form_->addRow(dll_ext_);
        form_->addRow("&Comprobante Filtro :", filtro_);
        tabs_->addTab(page, "Parametros");
        tabs_->addTab(variables_, "Tabla de Variables");
        treg_->setValue(0);
        ok_->setDefault(true);

        auto* layout = new QVBoxLayout{this};
        layout->addWidget(tabs_);
        layout->addWidget(nmbtrb_);
        layout->addWidget(treg_);
        layout->addLayout(button_row({ok_, cancel_}));
        // Without this, Tab would follow the order in which the widgets were made, and the buttons
        // are made first. Each widget is chained to the one before it, and they must already be in
        // this window, so the layout is filled first.
        const std::vector<QWidget*> order = {tabs_, ano_,     mes_->entry,    f_d_->entry, clasifica_, prdnomina_,
                                             prd_,  dll_ext_, filtro_->entry, variables_,  ok_,        cancel_};
        for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
        resize(890, 400);
    }

    void connect_fields() {
        ano_->on_accept = [this] { return accept_year(); };
        // A month or a date that is typed updates the context and the payroll text; one that is
        // picked also goes through habilita_aceptar, which decides whether the button shows.
        take_two_digits(mes_->entry, [this] { take_fields(); });
        mes_->on_button = [this] {
            choose_period(typed_period());
            habilita_aceptar();
        };
        f_d_->on_typed = [this] { take_fields(); };
        f_d_->on_picked = [this] { habilita_aceptar(); };
        connect(prdnomina_, &QCheckBox::toggled, this, [this] { habilita_aceptar(); });
        take_two_digits(prd_, [this] { habilita_aceptar(); });
        filtro_->on_accepted = [this] { habilita_aceptar(); };
    }

    bool opening() override {
        // Read before the rest, since filter_required decides here whether the filter's row shows
        // and, in complete, whether it must be filled.
        settings_ = posting::leer_variables(ctx);
        variables_->carga_variables(procedure.name);
        ano_->set_value(ctx.ano_a);
        mes_->entry->set_value(ctx.mes_m);
        f_d_->set_date(ctx.f_d);
        prd_->set_value(ctx.prd);
        // When the menu consolidates by company the box is ticked and locked, so options then
        // passes clasifica as true.
        clasifica_->setChecked(ctx.consol_cia);
        clasifica_->setEnabled(!ctx.consol_cia);
        form_->setRowVisible(filtro_, settings_.filter_required());
        habilita_aceptar();
        ano_->setFocus();
        return true;
    }

    void take_fields() {
        ctx.ano_a = ano_->value();
        ctx.mes_m = mes_->entry->value();
        ctx.f_d = f_d_->date();
        ctx.prd = prd_->value();
        show_payroll_period();
    }

    /// With the box clear its entry is hidden, and its value, or the month, still goes on every line.
    void show_payroll_period() {
        // Needs ctx.prd up to date, which is why take_fields calls this last. The comparison is of
        // text: empty and "00" are not above "00", so the month is named, while "01" is above it
        // and counts as a period that was indicated.
        const std::string prd = payroll_period(ctx);
        prd_in_force_->setVisible(!prdnomina_->isChecked());
        prd_in_force_->setText(prd.empty() ? QString{}
                                           : qt(concat("Sin marcar, las líneas llevan el periodo de nómina ", prd,
                                                       ctx.prd > "00" ? ", el último indicado" : ", el del mes")));
    }

    bool complete() const {
        // Reads the context for all but the box and the filter, so take_fields must have run. With
        // the box ticked, the payroll period must be above "00": "01" will do, while empty or "00"
        // will not. The filter must be filled just when the settings require it.
        return !ctx.ano_a.empty() && !ctx.mes_m.empty() && ctx.f_d && (!prdnomina_->isChecked() || ctx.prd > "00") &&
               !(settings_.filter_required() && filtro_->value().empty());
    }

    void habilita_aceptar() {
        take_fields();
        form_->setRowVisible(prd_, prdnomina_->isChecked());
        ok_->setVisible(complete());
    }

    std::string typed_period() const { return ano_->value() + mes_->entry->value(); }

    /// A year that has periods waits for its month; one without any, or a month that it lacks, opens the look-up.
    bool accept_year() {
        // The tests below run from left to right and stop at the first that settles it. An empty
        // year is accepted; 2024 with 06 is tried as 202406 and, if found, fills the fields; 2024
        // alone waits if it has periods. The look-up opens when none of these holds, and
        // cancelling it refuses the entry before take_fields runs.
        const std::string ano = ano_->value();
        const bool waits_for_month = mes_->entry->value().empty() && has_periods(ctx, ano);
        if (!ano.empty() && !take_period(typed_period()) && !waits_for_month && !choose_period(ano)) return false;
        take_fields();
        return true;
    }

    /// The look-up opens searching for `typed`.
    bool choose_period(const std::string& typed) {
        const auto row = look_up(LookUp::periods(ctx), typed);
        return row && take_period(row->code);
    }

    /// The date becomes the period's last day. False when there is no such period.
    bool take_period(const std::string& code) {
        const std::optional<Cpc> cpc = find_period(ctx, code);
        if (!cpc) return false;
        ano_->set_value(cpc->ano);
        mes_->entry->set_value(cpc->mes);
        f_d_->set_date(cpc->fechafin);
        return true;
    }

    void start() {
        // An entry that was left by turning to the other tab has not been accepted yet.
        tabs_->setCurrentIndex(0);
        // Each entry gets its check now; the first that is refused stops the run before anything
        // is posted, with its tab in view.
        for (Entry* entry : {ano_, mes_->entry, f_d_->entry, prd_, filtro_->entry})
            if (!entry->settle()) return;
        // Typing the year, month or date never brings the button back, so a blank one is left for the run to refuse.
        if (ok_->isHidden()) return;
        take_fields();

        cancel_->setFocus();
        // Typed as std::function because QScopedValueRollback takes one type for both of its
        // arguments.
        const std::function<void(int)> move_bar = [this](int percent) { treg_->setValue(percent); };
        // Puts the earlier listener back when start ends, by an exception too. move_bar holds this
        // window's address and must not stay with the screen once the window is gone.
        const QScopedValueRollback listening{ctx.offers<DesktopScreen>()->on_progress, move_bar};
        contabilizar(ctx, settings_, options());
        accept();
    }

    PostingOptions options() {
        // By company the menu already has criteria, which the criteria window is told to keep;
        // otherwise it is opened afresh. Both callbacks below hold this window's address, so the
        // options must not be used after it closes.
        const CriteriaMode mode = ctx.consol_cia ? CriteriaMode::keep : CriteriaMode::fresh;
        return {.clasifica = clasifica_->isChecked(),
                .dll_ext = dll_ext_->isChecked(),
                .comprobante_filtro = filtro_->value(),
                .ask_criteria = [this, mode] { return winclaconsol(this, ctx, mode); },
                // Told while the posting holds the event loop, as its deletion does, it shows at once.
                .status =
                    [this](const std::string& text) {
                        nmbtrb_->setText(qt(text));
                        nmbtrb_->repaint();
                    }};
    }

    posting::Settings settings_;
    QPushButton* const ok_ = button("Aceptar", "?OkButton", [this] { start(); });
    QPushButton* const cancel_ = cancel_button("Cancelar", "?Cancel");
    QTabWidget* const tabs_ = new QTabWidget;
    QFormLayout* const form_ = new QFormLayout;
    Entry* const ano_ = new Entry{*this, 4};
    AssistedField* const mes_ = new AssistedField{*this, 2, "Mes"};
    DateField* const f_d_ = new DateField{*this, "Fecha de Consolidación"};
    QCheckBox* const clasifica_ = new QCheckBox{"&Seleccionar Clasificación ?"};
    QCheckBox* const prdnomina_ = new QCheckBox{"&Exporta por Periodo de Nomina ?"};
    QLabel* const prd_in_force_ = note();
    Entry* const prd_ = new Entry{*this, PostingRequest::prd_width};
    QCheckBox* const dll_ext_ = new QCheckBox{"&Utiliza Dll Externo ?"};
    LookUpField* const filtro_ =
        new LookUpField{*this, LookUp::code_list("CBT", "Comprobantes"), PostingRequest::comprobante_width};
    VariablesView* const variables_ = new VariablesView{ctx};
    QLabel* const nmbtrb_ = note();
    QProgressBar* const treg_ = new QProgressBar;
};

}  // namespace

void wiccontecs(QWidget* parent, Context& ctx) {
    const Criteria of_menu = ctx.qcl;
    // menus_fields holds references and as_they_were holds copies, so assigning the second to the
    // first writes the four values back into the context. The criteria are copied apart, since by
    // company they go back even after an accepted posting.
    auto menus_fields = std::tie(ctx.ano_a, ctx.mes_m, ctx.f_d, ctx.prd);
    const auto as_they_were = std::tuple{ctx.ano_a, ctx.mes_m, ctx.f_d, ctx.prd};
    // The window works on the menu's period and date as they are typed; cancelled, it leaves them as they were.
    if (!PostingWindow{ctx, parent}.run()) menus_fields = as_they_were;
    // By company, the criteria also say what the menu runs, closes and extracts. A posting must not change that.
    if (ctx.consol_cia) ctx.qcl = of_menu;
}

}  // namespace vorta::desktop
