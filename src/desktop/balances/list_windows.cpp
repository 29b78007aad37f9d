/*
 * Shows balances in a list under several tabs, where the current tab sets the order and its entry
 * looks up a row. ListWindow holds the list and the tabs; QueryWindow narrows the rows to the
 * menu's selection and can give back a key, while BrowseWindow opens the form to insert, change or
 * delete. A derived constructor adds its tabs before its buttons, and opening() loads the first
 * rows. From then on reload() refreshes the list, asking selection() which rows to show and
 * order() how to sort them.
 */
#include "desktop/balances/list_windows.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QTabWidget>

#include "desktop/balances/balance_list.h"
#include "desktop/balances/form_window.h"
#include "desktop/fields.h"
#include "desktop/help_sheet.h"

namespace vorta::desktop {
namespace {

using balances::Key;
using balances::SortBy;

constexpr Procedure query_procedure{"VORTa:SlcECS", "Consulta de Consolidaciones", R"(
Muestra los saldos de la **fecha de consolidación** elegida en el menú y, en una consulta *Por Concepto*, solo los de
ese concepto. Aquí no se cambia nada.

Cada pestaña es un orden. Al escribir un código en su casilla, la lista salta a él; se distinguen mayúsculas y
minúsculas. **Inicio** y **Fin** llevan a la primera y a la última fila.

Cada cifra aparece en valor (pesos) y en periodos (días). La **apropiación** es lo que se contabiliza.
)"};

constexpr Procedure browse_procedure{"Pelk:BrwECS", "Saldos Iniciales de las Consolidaciones", R"(
Muestra **todos** los saldos, de cualquier fecha, para mantenerlos a mano: **Insertar** (tecla Insert), **Cambiar**
(Intro o doble clic) y **Borrar** (Supr). Los de una fecha cerrada no se pueden tocar.

Cada pestaña es un orden. Al escribir un código o una fecha en su casilla, la lista salta a ese valor; se distinguen
mayúsculas y minúsculas. **Inicio** y **Fin** llevan a la primera y a la última fila.
)"};

/// A list of balances under one tab for each order, each with the entry that locates in it.
class ListWindow : public Window {
protected:
    ListWindow(Context& context, const Procedure& procedure, QWidget* parent, Request request, BalanceList::Layout look)
        : Window{context, procedure, parent, request}, list_{new BalanceList{context, look}}, procedure_{procedure} {
        // The tabs hold a single row with the locator, so their height is fixed and the list gets
        // the rest.
        tabs_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        auto* layout = new QVBoxLayout{this};
        layout->addWidget(tabs_);
        layout->addWidget(list_);
        resize(1340, 640);
    }

    // The key field that the locator fills has to be the one the tab sorts by, as the position it
    // builds has no other field set.
    void add_employee_tab() {
        Entry* entry = locator(&Key::empleado, 20);
        add_tab("Por Empleado", SortBy::empleado, "Empleado :", entry);
        name_locator("?ECS:EMPLEADO", entry, "Código Empleado");
    }

    void add_concept_tab(const QString& prompt) {
        Entry* entry = locator(&Key::concepto, 4);
        add_tab("Por Concepto", SortBy::concepto, prompt, entry);
        name_locator("?ECS:CONCEPTO", entry, "Concepto");
    }

    // Returns the field without an on_typed handler, because the two windows respond differently
    // to a date: one reloads, the other moves within the list.
    DateField* add_date_tab(const QString& title) {
        auto* field = new DateField{*this};
        field->button->hide();
        add_tab(title, SortBy::fecha, "Fecha de Consolidacion :", field);
        name_locator("?ECS:F_CONS", field->entry, "Fecha de Consolidacion");
        return field;
    }

    /// Adds "Salir" and "Ayuda" after the window's own buttons.
    void add_buttons(std::initializer_list<QWidget*> own) {
        auto* row = new QHBoxLayout;
        for (QWidget* pushed : own) row->addWidget(pushed);
        QPushButton* close = cancel_button("Salir", "?Close");
        row->addLayout(button_row({close, button("Ayuda", "?Help", [this] { o_traertf(this, procedure_); })}));
        static_cast<QBoxLayout*>(layout())->addLayout(row);

        QWidget* previous = list_;
        // Chains the buttons after the list. With Insertar, Cambiar and Borrar the pairs are list
        // to Insertar, Insertar to Cambiar and Cambiar to Borrar; previous then holds Borrar,
        // which is linked to Salir below.
        for (QWidget* next : own) setTabOrder(std::exchange(previous, next), next);
        setTabOrder(previous, close);
    }

    bool opening() override {
        // Connected here and not in the constructor, because adding the first tab already emits
        // currentChanged, at a time when the derived window's members may not be set. On a later
        // change the highlighted key goes along as the position in the new order.
        connect(tabs_, &QTabWidget::currentChanged, this, [this] { reload(list_->highlighted().value_or(Key{})); });
        reload({});
        list_->setFocus();
        return true;
    }

    void reload(const Key& position) { list_->list(selection(), order(), position); }
    // Needs at least one tab, since currentIndex() is -1 without any.
    SortBy order() const { return orders_[tabs_->currentIndex()]; }
    // The default sets no limits, and BrowseWindow keeps it.
    virtual balances::Selection selection() const { return {}; }

    BalanceList* const list_;

private:
    Entry* locator(std::string Key::*field, int width) {
        auto* entry = new Entry{*this, width};
        // textEdited fires for the user's typing and not for text set by the program. Typing "12"
        // under the employee tab looks for a key with empleado "12" and the other fields at their
        // defaults.
        connect(entry, &QLineEdit::textEdited, this, [this, entry, field] {
            Key position;
            position.*field = entry->value();
            list_->locate(position);
        });
        return entry;
    }

    void add_tab(const QString& title, SortBy order, const QString& prompt, QWidget* locator) {
        auto* page = new QWidget;
        auto* row = new QHBoxLayout{page};
        row->addWidget(new QLabel{prompt});
        row->addWidget(locator);
        row->addStretch();
        // Entry i belongs to tab i, so this goes before addTab, whose currentChanged signal may
        // make a listener ask for the order.
        orders_.push_back(order);
        tabs_->addTab(page, title);
        // Each call moves the list behind the newest locator. Called after add_buttons, it would
        // pull the list away from the buttons chained to it.
        setTabOrder(locator, list_);
    }

    void name_locator(std::string key, Entry* entry, const QString& tip) {
        entry->setToolTip(tip);
        entry->setAccessibleName(tip);
        control(std::move(key), entry);
    }

    // Only a reference, so the procedure has to outlive the window; both windows pass a constant
    // of this file.
    const Procedure& procedure_;
    QTabWidget* const tabs_ = new QTabWidget;
    std::vector<SortBy> orders_;  ///< Of each tab.
};

class QueryWindow : public ListWindow {
public:
    // The date tab is added while date_ is being initialised, before the constructor body adds the
    // others, so it comes first and is the one shown on opening.
    QueryWindow(Context& context, QWidget* parent, QueryFor purpose)
        : ListWindow{context, query_procedure, parent, Request::any, BalanceList::Layout::query},
          date_{add_date_tab("Por Fecha de Consolidacion")} {
        date_->set_date(ctx.f_d);
        date_->on_typed = [this] { reload({}); };
        add_employee_tab();
        add_concept_tab("Concepto :");

        QPushButton* select = button("Seleccionar", "?Select:2", [this] {
            // The assignment is also the test: with no row highlighted, the window stays open.
            if ((chosen = list_->highlighted())) accept();
        });
        add_buttons({select});
        select->setDefault(true);
        select->setVisible(purpose == QueryFor::selecting);
        if (purpose == QueryFor::selecting) connect(list_, &QTableView::doubleClicked, select, &QPushButton::click);
    }

    std::optional<Key> chosen;

private:
    /// The first tab is also limited to the date typed in it, so that any but the menu's lists nothing.
    balances::Selection selection() const override {
        balances::Selection rows = balances::Selection::of_menu(ctx);
        // The typed date counts only while the date tab is current. Under the other tabs the
        // menu's selection applies unchanged.
        if (order() == SortBy::fecha && date_or(date_->date(), ctx.f_d) != ctx.f_d) rows.f_cons = Date{};
        return rows;
    }

    DateField* const date_;
};

class BrowseWindow : public ListWindow {
public:
    BrowseWindow(Context& context, QWidget* parent, Request request)
        : ListWindow{context, browse_procedure, parent, request, BalanceList::Layout::browse},
          only_viewing_{request == Request::view} {
        add_employee_tab();
        DateField* date = add_date_tab("Por Fecha");
        // The list holds balances of all dates, so a typed date moves the highlight and leaves the
        // rows alone.
        date->on_typed = [this, date] { list_->locate({.f_cons = date->date()}); };
        add_concept_tab("Concepto");
        add_buttons({insert_, change_, delete_});

        change_->setDefault(true);
        // Goes through press() because click() also works on a hidden button, and a user without
        // the right to change has that button hidden.
        connect(list_, &QTableView::doubleClicked, this, [this] { press(change_); });
        list_->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list_, &QWidget::customContextMenuRequested, this, &BrowseWindow::pop_up);
    }

private:
    bool opening() override {
        // A user without any right keeps the three buttons, which then only show the form.
        if (rights().any()) {
            insert_->setHidden(!rights().a_adi);
            change_->setHidden(!rights().a_mod);
            delete_->setHidden(!rights().a_bor);
        }
        return ListWindow::opening();
    }

    // An insertion starts from an empty row. For a change or a deletion the row is read again by
    // its key, as the list may be older than the table. Without any rights, every request becomes
    // a view.
    void edit(balances::Request request) {
        if (only_viewing_) return;
        std::optional<Ecs> row = Ecs{};
        if (request != balances::Request::insert) {
            const auto key = list_->highlighted();
            if (!key) return;
            row = balances::read_balance(ctx.db, *key);
            if (!row) {
                // The list is refreshed before the refusal is thrown, so that the deleted row does
                // not stay on screen.
                reload(*key);
                throw Refused{"Otro usuario borro este saldo"};
            }
        }
        if (const auto saved = frmecs(this, ctx, rights().any() ? request : balances::Request::view, *row))
            reload(Key::of(*saved));
        list_->setFocus();
    }

    static void press(QPushButton* pushed) {
        if (pushed->isVisible()) pushed->click();
    }

    // Insert and Delete act on balances only while the list has the focus, so in a locator they
    // cannot open the form.
    void keyPressEvent(QKeyEvent* event) override {
        if (focusWidget() == list_ && event->key() == Qt::Key_Insert) return press(insert_);
        if (focusWidget() == list_ && event->key() == Qt::Key_Delete) return press(delete_);
        // In a locator, Enter goes to the row found; only a second one opens it.
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && qobject_cast<QLineEdit*>(focusWidget())) return list_->setFocus();
        ListWindow::keyPressEvent(event);
    }

    void pop_up(const QPoint& at) {
        if (!rights().any()) return;
        QMenu menu{this};
        for (QPushButton* pushed : {insert_, change_, delete_}) {
            if (pushed->isHidden()) return;
            // Each entry clicks its button, so the menu follows the same path through edit() as
            // the button does.
            menu.addAction(pushed->text(), pushed, &QPushButton::click)->setEnabled(pushed->isEnabled());
        }
        // For a scrolling view the requested point is relative to the viewport, not to the widget
        // with its headers.
        menu.exec(list_->viewport()->mapToGlobal(at));
    }

    const bool only_viewing_;
    QPushButton* const insert_ = button("&Insertar", "?Insert:2", [this] { edit(balances::Request::insert); });
    QPushButton* const change_ = button("&Cambiar", "?Change:2", [this] { edit(balances::Request::change); });
    QPushButton* const delete_ = button("&Borrar", "?Delete:2", [this] { edit(balances::Request::remove); });
};

}  // namespace

std::optional<Key> slcecs(QWidget* parent, Context& ctx, QueryFor purpose) {
    QueryWindow window{ctx, parent, purpose};
    // The key counts only if the window was accepted; otherwise the caller gets nullopt.
    return window.run() ? window.chosen : std::nullopt;
}

void brwecs(QWidget* parent, Context& ctx, Request request) { BrowseWindow{ctx, parent, request}.run(); }

}  // namespace vorta::desktop
