/*
 * Turns the menu's status into what the user reads: a coloured card with a heading and sentences
 * in Spanish, beside the banner and the two-line buttons. StateCard::show_state picks the case,
 * the helpers above it build the sentences with singular or plural endings, and show_text escapes
 * and sets the result. The helpers whose text is added to another begin their sentences with a
 * space and give nothing when there is nothing to say, so they can be appended as they are.
 */
#include "desktop/menu_look.h"

#include <algorithm>

#include <QStyleOptionButton>
#include <QStylePainter>

#include "desktop/qt_text.h"

namespace vorta::desktop {
namespace {

// In pixels. sizeHint adds these margins and paintEvent takes them off again, so both must use the
// same ones.
constexpr int side_margin = 14, top_margin = 7;

// For text that goes into a rich-text label: a company name with & or < in it shows as written.
QString escaped(std::string_view text) { return qt(text).toHtmlEscaped(); }

/// "VACA", "los VACA" or "las VACA": `one` when there is one, or else `many`.
std::string plural(std::size_t count, std::string_view one, std::string_view many) {
    return std::string{count == 1 ? one : many};
}

/// What keeps the run of those concepts from writing, as a sentence of which they are the subject.
std::string barred_text(const std::vector<std::string>& concepts, const RunBar& bar) {
    // The verbs agree with the number of concepts, not with bar.by: one gives "no se consolida:
    // escribe", two give "no se consolidan: escriben".
    const std::size_t n = concepts.size();
    const std::string who = enumerated(concepts);
    const std::string by = enumerated(bar.by);
    switch (bar.why) {
        case RunBar::Why::writes:
            return who + " no se consolida" + plural(n, "", "n") + ": escribe" + plural(n, "", "n") +
                   " también filas de " + by + ".";
        case RunBar::Why::history:
            return who + " no se consolida" + plural(n, "", "n") + ": escribe" + plural(n, "", "n") +
                   " el historial de cesantías, que el cierre de " + by + " cerró.";
        case RunBar::Why::vacations:
            return who + " se rechaza" + plural(n, "", "n") + " si corrige" + plural(n, "", "n") +
                   " días de vacaciones, que no son de ningún concepto: la fecha está cerrada para " + by + ".";
        case RunBar::Why::closed:
        case RunBar::Why::none: break;
    }
    return {};
}

/// The sentences of `barred_text`, one for each bar, in the order in which the concepts come.
std::string barred_text(const std::vector<std::pair<std::string, RunBar>>& barred) {
    // A list and not a map, so that the groups keep the order in which their first concept came.
    // With A barred by X, B by Y and C by X for the same reason as A, the first sentence is about
    // A and C and the second about B.
    std::vector<std::pair<RunBar, std::vector<std::string>>> by_bar;
    for (const auto& [concepto, bar] : barred) {
        const auto same_bar = std::ranges::find_if(
            by_bar, [&](const auto& group) { return group.first.why == bar.why && group.first.by == bar.by; });
        if (same_bar == by_bar.end())
            by_bar.push_back({bar, {concepto}});
        else
            same_bar->second.push_back(concepto);
    }
    std::string text;
    for (const auto& [bar, concepts] : by_bar) text += " " + barred_text(concepts, bar);
    return text;
}

/// Under "Global", what the date is closed for, what it bars for another concept's close, and what "Por Concepto"
/// still offers.
std::string closed_text(const MenuStatus& status) {
    // The order of the cases matters: with a single concept chosen there are no others to name,
    // and an empty closed_for means that the date is closed for every concept, not for none.
    if (status.choice.por_concepto) return "Sus saldos solo admiten informes.";
    if (status.closed_for.empty()) return "Cerrada para todos los conceptos: sus saldos solo admiten informes.";
    std::string text = "Cerrada para " + enumerated(status.closed_for) + ", que solo admite" +
                       plural(status.closed_for.size(), "", "n") + " informes." + barred_text(status.barred);
    const std::size_t open = status.still_open.size();
    if (open > 0)
        text += " Sigue" + plural(open, "", "n") + " abierto" + plural(open, "", "s") + " " +
                enumerated(status.still_open) + ": elija «Por Concepto» para consolidarlo" + plural(open, "", "s") +
                " y contabilizarlo" + plural(open, "", "s") + ".";
    return text;
}

/// Under "Por Concepto", on a date closed for other concepts: what that bars of the concept's run, and what a posting
/// of the date leaves.
std::string others_closed_text(const MenuStatus& status) {
    std::string text = barred_text(status.barred);
    const std::size_t left = status.posting_leaves.size();
    if (left > 0)
        text += " La contabilización de la fecha lleva los conceptos abiertos, y deja como están las líneas de " +
                enumerated(status.posting_leaves) + ", cerrado" + plural(left, "", "s") + ".";
    return text;
}

}  // namespace

QWidget* banner(const Context& ctx) {
    // Both values go through one arg call, so a %2 in the company's name is not taken for the
    // second placeholder.
    auto* band =
        new QLabel{QString{"<span style='font-size: x-large'><b>Consolidación de prestaciones</b></span>"
                           "<br>%1 &nbsp;·&nbsp; %2"}
                       .arg(escaped(ctx.cia.nombre), escaped(ctx.usuario))};
    band->setStyleSheet("background: #1F5C8B; color: white; padding: 14px 17px");
    return band;
}

ActionButton::ActionButton(const QString& text, const QString& purpose, QWidget* parent) : QPushButton{text, parent} {
    // Otherwise Enter in a field of a dialog could press one of these buttons.
    setAutoDefault(false);
    // This is also where the second line is kept: sizeHint measures it and paintEvent draws it.
    setAccessibleDescription(purpose);
}

QSize ActionButton::sizeHint() const {
    // The width comes from the purpose alone, so the bold title must be the narrower of the two.
    // The height is two lines, the margins and 4 pixels between the lines: with a line spacing of
    // 16, 32 + 14 + 4 = 50.
    return {fontMetrics().horizontalAdvance(accessibleDescription()) + 2 * side_margin,
            2 * fontMetrics().lineSpacing() + 2 * top_margin + 4};
}

void ActionButton::paintEvent(QPaintEvent*) {
    QStylePainter painter{this};
    QStyleOptionButton frame;
    initStyleOption(&frame);
    // The style draws the button without its text, which is painted below in two parts.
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
    // Comes first, since the rest would describe the fields as they were before.
    if (!current)
        return show_text("#8A96A0", "Estado sin actualizar",
                         "Pulse Tab o Intro para ver el estado de lo que escribió y lo que se puede hacer.");
    const MenuStatus::Choice& chosen = status.choice;
    if (status.unknown_concept)
        return show_text("#B03A2E", concat("El concepto ", chosen.cpt_ecs, " no existe"),
                         "Escriba un concepto que exista, o pulse F4 para buscarlo.");
    if (!status.state) {
        // What is missing is asked for in order: the period, then the concept or, under "Global",
        // the company.
        const bool has_period = !chosen.ano_a.empty() && !chosen.mes_m.empty();
        const char* missing = !has_period ? "el periodo contable" : chosen.por_concepto ? "el concepto" : "la compañía";
        return show_text("#8A96A0", concat("Elija ", missing), "Escríbalo, o pulse F4 para buscarlo.");
    }
    const std::string date =
        concat(chosen.f_d ? chosen.f_d.d6() : "Sin fecha", chosen.por_concepto ? ", " + concepts_named(status) : "");
    switch (*status.state) {
        case DateState::none:
            return show_text("#C98A1B", date + ": sin consolidar",
                             "Todavía no tiene saldos." + (status.posted.empty() ? "" : " " + status.posted + ".") +
                                 others_closed_text(status));
        case DateState::open:
            return show_text("#2E8B57", date + ": abierta",
                             "Tiene saldos, que se pueden corregir hasta el cierre." + others_closed_text(status));
        case DateState::closed: return show_text("#1F5C8B", date + ": cerrada", closed_text(status));
        case DateState::outside_period:
            return show_text("#B03A2E", date + ": fuera del periodo", status.outside_period + ".");
    }
}

// Callers pass plain text: both parts are escaped here, so markup in them would show as
// characters.
void StateCard::show_text(const QString& colour, const std::string& heading, const std::string& text) {
    setStyleSheet("background: white; padding: 12px; border: 1px solid #D5DBE1; border-left: 4px solid " + colour);
    setText("<b>" + escaped(heading) + "</b><br>" + escaped(text));
}

}  // namespace vorta::desktop
