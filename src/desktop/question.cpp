/*
 * Builds a message box that defaults to No and discards plain typed characters before Qt can match
 * them to a button.
 */
#include "desktop/question.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace vorta::desktop {

Question::Question(const QString& text, const QString& caption, StandardButtons buttons, QWidget* parent)
    : QMessageBox{QMessageBox::Question, caption, text, buttons, parent} {
    setTextFormat(Qt::PlainText);
    setDefaultButton(No);
    // Qt's own captions may lack a letter, as its "Aceptar" does.
    for (const auto& [which, caption_with_letter] :
         {std::pair{Ok, "&Aceptar"}, std::pair{Yes, "&Sí"}, std::pair{No, "&No"}})
        if (QAbstractButton* shown = button(which)) shown->setText(QString::fromUtf8(caption_with_letter));
}

void Question::keyPressEvent(QKeyEvent* event) {
    // Shift is not counted: a capital S is discarded like a small one, while Alt+S goes on to the
    // base class, as do Enter and Escape, whose text is not printable.
    const bool held = (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) != 0;
    if (!held && !event->text().isEmpty() && event->text().front().isPrint()) return event->accept();
    QMessageBox::keyPressEvent(event);
}

}  // namespace vorta::desktop
