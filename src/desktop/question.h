#pragma once

#include <QMessageBox>

namespace vorta::desktop {

/// A question whose yes deletes, replaces, closes or stops for good, with No as its default. A letter typed alone,
/// perhaps meant for the window behind, answers nothing: it takes a click, Alt and the button's letter (&Aceptar, &Sí,
/// &No), Enter or Escape, the last two answering no. Its text is never taken for markup.
class Question : public QMessageBox {
public:
    /// `buttons` are Ok and No, or Yes and No.
    Question(const QString& text, const QString& caption, StandardButtons buttons, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace vorta::desktop
