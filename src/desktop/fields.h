#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "desktop/window.h"

namespace vorta::desktop {

/// A line of text that is checked when the user leaves it after typing.
class Entry : public QLineEdit {
public:
    Entry(Window& window, int width);

    /// Without trailing blanks.
    std::string value() const;
    void set_value(std::string_view value) { setText(qt(value)); }

    /// Calls `on_accept` if something was typed since the last time. On false the cursor is back in the entry.
    bool settle();

    std::function<bool()> on_accept;  ///< May throw `Failure`.

private:
    bool focusNextPrevChild(bool next) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    Window& window_;
};

/// An entry with a button beside it that helps to fill it in; F4 presses the button.
class AssistedField : public QWidget {
public:
    /// `name` says what it holds, to a screen reader and in the rights editor.
    AssistedField(Window& window, int width, const QString& name = {});

    /// Names both for the control rules.
    void controls(std::string entry_key, std::string button_key);

    /// Puts another entry in front, for a value in two parts that the one button fills in.
    void lead_with(Entry* first);

    Entry* const entry;
    QToolButton* const button;
    std::function<void()> on_button;  ///< May throw `Failure`.

protected:
    Window& window_;

private:
    void keyPressEvent(QKeyEvent* event) override;
};

/// A code, its look-up button and its description. A typed code that is not in the list opens the look-up.
class LookUpField : public AssistedField {
public:
    LookUpField(Window& window, LookUp list, int width);

    std::string value() const { return entry->value(); }
    /// Reads the description, so it may throw `Failure`.
    void set_value(const std::string& code);

    /// From `on_accepted`: the cursor stays in the entry.
    void hold_cursor();

    LookUp list;
    QLabel* const description;
    /// After a typed code, or a blank, is accepted, and after the look-up button whether or not a row was chosen.
    std::function<void()> on_accepted;

private:
    bool accept_typed();
    bool choose();
    bool describe();

    bool held_ = false;
};

/// A date, shown as 30.06.2025 and typed with any separator or none, and its calendar.
class DateField : public AssistedField {
public:
    explicit DateField(Window& window, const QString& name = "Fecha");

    /// No date when it is blank.
    Date date() const;
    void set_date(Date date) { entry->set_value(date.d6()); }

    std::function<void()> on_typed, on_picked;

private:
    bool accept_typed();
};

/// The date picker, opened on `date` or else on `today`. Dismissed, it returns `date`.
Date o_calendar(QWidget* parent, Date date, Date today);

/// A label in the muted colour of hints and descriptions. It shows any text as it is.
QLabel* note(const QString& text = {});

}  // namespace vorta::desktop
