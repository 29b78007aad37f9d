#include "desktop/menu_look.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include "desktop/qt_text.h"

namespace vorta::desktop {
namespace {

constexpr int side_margin = 14, top_margin = 7;

QString escaped(std::string_view text) { return qt(text).toHtmlEscaped(); }

/// Under "Global", what the date is closed for, and what "Por Concepto" still offers.
std::string closed_text(const MenuStatus& status) {
    if (status.choice.por_concepto) return "Sus saldos solo admiten informes.";
    if (status.closed_for.empty()) return "Cerrada para todos los conceptos: sus saldos solo admiten informes.";
    std::string text = "Cerrada para " + enumerated(status.closed_for) + ", que solo admite" +
                       (status.closed_for.size() == 1 ? "" : "n") + " informes.";
    if (!status.still_open.empty())
        text += " Sigue" + std::string{status.still_open.size() == 1 ? "" : "n"} + " abierto" +
                (status.still_open.size() == 1 ? "" : "s") + " " + enumerated(status.still_open) +
                ": elija «Por Concepto» para consolidar" + (status.still_open.size() == 1 ? "lo" : "los") + ".";
    return text;
}

}  // namespace

QWidget* banner(const Context& ctx) {
    auto* band =
        new QLabel{QString{"<span style='font-size: x-large'><b>Consolidación de prestaciones</b></span>"
                           "<br>%1 &nbsp;·&nbsp; %2"}
                       .arg(escaped(ctx.cia.nombre), escaped(ctx.usuario))};
    band->setStyleSheet("background: #1F5C8B; color: white; padding: 14px 17px");
    return band;
}

ActionButton::ActionButton(const QString& text, const QString& purpose, QWidget* parent) : QPushButton{text, parent} {
    setAutoDefault(false);
    setAccessibleDescription(purpose);
}

QSize ActionButton::sizeHint() const {
    return {fontMetrics().horizontalAdvance(accessibleDescription()) + 2 * side_margin,
            2 * fontMetrics().lineSpacing() + 2 * top_margin + 4};
}

void ActionButton::paintEvent(QPaintEvent*) {
    QStylePainter painter{this};
    QStyleOptionButton frame;
    initStyleOption(&frame);
    frame.text.clear();
    painter.drawControl(QStyle::CE_PushButton, frame);

    const QRect inside = rect().adjusted(side_margin, top_margin, -side_margin, -top_margin);
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(inside, Qt::AlignBottom, accessibleDescription());
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(palette().color(isEnabled() ? QPalette::Highlight : QPalette::PlaceholderText));
    painter.drawText(inside, Qt::AlignTop | Qt::TextShowMnemonic, text());
}

StateCard::StateCard() { setWordWrap(true); }

void StateCard::show_state(const MenuStatus& status, bool current) {
    if (!current)
        return show_text("#8A96A0", "Estado sin actualizar",
                         "Pulse Tab o Intro para ver el estado de lo que escribió y lo que se puede hacer.");
    const MenuStatus::Choice& chosen = status.choice;
    if (status.unknown_concept)
        return show_text("#B03A2E", concat("El concepto ", chosen.cpt_ecs, " no existe"),
                         "Escriba un concepto que exista, o pulse F4 para buscarlo.");
    if (!status.state) {
        const bool has_period = !chosen.ano_a.empty() && !chosen.mes_m.empty();
        const char* missing = !has_period ? "el periodo contable" : chosen.por_concepto ? "el concepto" : "la compañía";
        return show_text("#8A96A0", concat("Elija ", missing), "Escríbalo, o pulse F4 para buscarlo.");
    }
    const std::string date =
        concat(chosen.f_d ? chosen.f_d.d6() : "Sin fecha", chosen.por_concepto ? ", " + concepts_named(status) : "");
    switch (*status.state) {
        case DateState::none:
            return show_text("#C98A1B", date + ": sin consolidar",
                             "Todavía no tiene saldos." + (status.posted.empty() ? "" : " " + status.posted + "."));
        case DateState::open:
            return show_text("#2E8B57", date + ": abierta", "Tiene saldos, que se pueden corregir hasta el cierre.");
        case DateState::closed: return show_text("#1F5C8B", date + ": cerrada", closed_text(status));
        case DateState::outside_period:
            return show_text("#B03A2E", date + ": fuera del periodo", status.outside_period + ".");
    }
}

void StateCard::show_text(const QString& colour, const std::string& heading, const std::string& text) {
    setStyleSheet("background: white; padding: 12px; border: 1px solid #D5DBE1; border-left: 4px solid " + colour);
    setText("<b>" + escaped(heading) + "</b><br>" + escaped(text));
}

}  // namespace vorta::desktop
