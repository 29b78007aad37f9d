#pragma once

// The parts of the menu that only show something.

#include <QLabel>
#include <QPushButton>

#include "frame/date_state.h"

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

    /// Without a state, it asks for what is missing.
    void show_state(const Context& ctx, std::optional<DateState> state);

private:
    void show_text(const QString& colour, const std::string& heading, const std::string& text);
};

}  // namespace vorta::desktop
