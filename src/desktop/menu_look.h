#pragma once

// The parts of the menu that only show something.

#include <QLabel>
#include <QPushButton>

#include "launcher/menu.h"

namespace vorta::desktop {

/// The band across the top: the company and the user.
QWidget* banner(const Context& ctx);

/// A button with a second line that says what it does.
class ActionButton : public QPushButton {
public:
    ActionButton(const QString& text, const QString& purpose, QWidget* parent);

    QSize sizeHint() const override;

private:
    void paintEvent(QPaintEvent* event) override;
};

/// Tells the state of the date, and so why the menu offers what it does.
class StateCard : public QLabel {
public:
    StateCard();

    /// Without a state, it asks for what is missing. A status that is not `current` is not shown: the card says that
    /// the fields are still to be accepted.
    void show_state(const MenuStatus& status, bool current);

private:
    void show_text(const QString& colour, const std::string& heading, const std::string& text);
};

}  // namespace vorta::desktop
