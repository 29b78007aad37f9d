/*
 * Entries that check what was typed when the user leaves them, and the fields built on them with a
 * helper button. Tab, Enter and the loss of focus all lead to settle(), which runs `on_accept`;
 * the look-up and date fields put their own check there and then tell their owner through a
 * further callback. The line edit's modified flag is the shared state: it marks typing that is
 * still unchecked, and filling an entry by code clears it.
 */
#include "desktop/fields.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTimer>

namespace vorta::desktop {
namespace {

/// Day, month and year: "30.06.2025", "30/6/25", "30062025". No date for anything else.
Date parse_date(const QString& text) {
    // The `(?|` group numbers day and month 1 and 2 in both alternatives, so the year is group 3
    // either way. Without separators, day and month need two digits each.
    static const QRegularExpression pattern{R"(^(?|(\d\d?)[./-](\d\d?)[./-]|(\d\d)(\d\d))(\d\d|\d{4})$)"};
    const QRegularExpressionMatch parts = pattern.match(text.trimmed());
    // "25" becomes 2000 + 25, while "2025" is taken as it stands. When nothing matched, all three
    // parts read as 0, which QDate finds invalid.
    const int century = parts.capturedLength(3) == 2 ? 2000 : 0;
    const QDate date{century + parts.captured(3).toInt(), parts.captured(2).toInt(), parts.captured(1).toInt()};
    return date.isValid() ? Date{date.year(), date.month(), date.day()} : Date{};
}

}  // namespace

Entry::Entry(Window& window, int width) : QLineEdit{&window}, window_{window} {
    constexpr int widest_shown = 14;
    setMaxLength(width);
    // A width of 5 makes room for 8 digits; a width of 30 still accepts 30 characters but shows
    // about 17.
    setFixedWidth(fontMetrics().horizontalAdvance('0') * (std::min(width, widest_shown) + 3) + 8);
}

std::string Entry::value() const {
    std::string typed = text().toStdString();
    keep_on_one_line(typed);
    return std::string{trim_right(typed)};
}

bool Entry::settle() {
    if (!isModified()) return true;
    // Cleared before the check, so that a second settle() arriving while `on_accept` has a dialog
    // open does not check the same text again.
    setModified(false);
    // Stays false if `on_accept` throws before it returns, which counts as a refusal.
    bool accepted = !on_accept;
    if (on_accept) window_.attempt([&] { accepted = on_accept(); });
    if (!accepted) {
        setFocus();
        selectAll();
    }
    return accepted;
}

// Returning true tells Qt that Tab has been dealt with, so a refused value keeps the focus here.
bool Entry::focusNextPrevChild(bool next) { return !settle() || QLineEdit::focusNextPrevChild(next); }

void Entry::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Going to another window or opening a context menu is not leaving the entry; the text stays
    // unchecked until the user really moves on.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    // Accepting may open a look-up, which must wait until the click that took the focus has been delivered.
    QTimer::singleShot(0, this, [this] {
        // By now the entry may be hidden. After a Tab that was accepted the flag is already clear,
        // and this call does nothing.
        if (isVisible()) settle();
    });
}

void Entry::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // QLineEdit passes Enter on to the dialog, which presses its default button. A refused value
    // swallows the key, so that the action does not run on it.
    if (!enter || settle()) QLineEdit::keyPressEvent(event);
}

AssistedField::AssistedField(Window& window, int width, const QString& name)
    : QWidget{&window}, entry{new Entry{window, width}}, button{new QToolButton}, window_{window} {
    entry->setAccessibleName(name);
    button->setAccessibleName(name + " (buscar)");
    button->setText("...");
    button->setToolTip("Buscar (F4)");
    // A click leaves the focus in the entry, so it does not set off the check of a half-typed
    // value.
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, this, [this] {
        // The button is about to replace the text, so pending typing in every part, one added by
        // lead_with() included, is no longer to be checked.
        for (QLineEdit* part : findChildren<QLineEdit*>()) part->setModified(false);
        window_.perform(on_button);
    });
    setFocusProxy(entry);

    auto* row = new QHBoxLayout{this};
    row->setContentsMargins({});
    row->setSpacing(4);
    row->addWidget(entry);
    row->addWidget(button);
    row->addStretch();
}

void AssistedField::controls(std::string entry_key, std::string button_key) {
    window_.control(std::move(entry_key), entry);
    window_.control(std::move(button_key), button);
}

void AssistedField::lead_with(Entry* first) {
    static_cast<QBoxLayout*>(layout())->insertWidget(0, first);
    setFocusProxy(first);
}

// Keys that a line edit does not use go up to its parent, so F4 works from whichever entry of the
// field has the cursor.
void AssistedField::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier && button->isVisible())
        button->click();
    else
        QWidget::keyPressEvent(event);
}

// The base class is built first, so the title is read before `list` takes `values` by move.
LookUpField::LookUpField(Window& window, LookUp values, int width)
    : AssistedField{window, width, qt(values.title)}, list{std::move(values)}, description{note()} {
    // A long description is cut rather than allowed to resize the window under the user's hands.
    description->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    description->setIndent(4);
    // Position 2 is after the entry and the button; the stretch factor gives the description the
    // spare width.
    static_cast<QBoxLayout*>(layout())->insertWidget(2, description, 1);
    entry->on_accept = [this] { return accept_typed(); };
    on_button = [this] {
        // With nothing chosen, the text left in the entry still needs a description that matches
        // it.
        if (!choose()) describe();
        if (on_accepted) on_accepted();
    };
}

void LookUpField::set_value(const std::string& code) {
    entry->set_value(code);
    describe();
}

// A blank or a listed code passes at once; any other code opens the look-up, and only leaving that
// without a row refuses it. `held_` is reset first because a hold_cursor() after the button leaves
// it set, and it would refuse the next code.
bool LookUpField::accept_typed() {
    if (!describe() && !value().empty() && !choose()) return false;
    held_ = false;
    if (on_accepted) on_accepted();
    return !held_;
}

void LookUpField::hold_cursor() {
    held_ = true;
    entry->setFocus();
}

bool LookUpField::choose() {
    const auto row = window_.look_up(list, value());
    if (row) set_value(row->code);
    return row.has_value();
}

/// False when the code is not in the list. A code typed in another case becomes the one in the list.
bool LookUpField::describe() {
    const auto row = value().empty() ? std::nullopt : list.find(window_.ctx.db, value());
    if (row && row->code != value()) entry->set_value(row->code);
    // The second cell of the row is the description, so a look-up list must have at least two
    // columns.
    description->setText(row ? qt(row->cells.at(1)) : QString{});
    return row.has_value();
}

DateField::DateField(Window& window, const QString& name) : AssistedField{window, 10, name} {
    entry->setPlaceholderText("dd.mm.aaaa");
    button->setToolTip("Calendario (F4)");
    entry->on_accept = [this] { return accept_typed(); };
    on_button = [this] {
        // Dismissing the calendar writes back the date it was opened on, and `on_picked` runs then
        // too.
        set_date(o_calendar(&window_, date(), window_.ctx.clock().date));
        if (on_picked) on_picked();
    };
}

Date DateField::date() const { return parse_date(entry->text()); }

bool DateField::accept_typed() {
    if (!date() && !entry->value().empty()) {
        window_.ctx.message("Escriba la fecha como día.mes.año: 30.06.2025", "Fecha no válida", Icon::exclamation);
        entry->setModified(true);  // It must be mended or emptied before any action can take it.
        return false;
    }
    // Rewrites the text in the standard form: "30/6/25" becomes 30.06.2025.
    set_date(date());
    if (on_typed) on_typed();
    return true;
}

Date o_calendar(QWidget* parent, Date date, Date today) {
    QDialog dialog{parent};
    dialog.setWindowTitle("Calendario");
    auto* calendar = new QCalendarWidget;
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setFirstDayOfWeek(Qt::Monday);
    // The Julian day number carries the date between the two types, here and on the way back.
    calendar->setSelectedDate(QDate::fromJulianDay(date_or(date, today).number()));
    auto* buttons = new QDialogButtonBox{QDialogButtonBox::Ok | QDialogButtonBox::Cancel};
    // Enter or a double click on a day takes it without the OK button.
    QObject::connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* layout = new QVBoxLayout{&dialog};
    layout->addWidget(calendar);
    layout->addWidget(buttons);
    calendar->setFocus();
    if (dialog.exec() != QDialog::Accepted) return date;
    return Date::from_number(static_cast<double>(calendar->selectedDate().toJulianDay()));
}

QLabel* note(const QString& text) {
    auto* label = new QLabel{text};
    label->setTextFormat(Qt::PlainText);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

}  // namespace vorta::desktop
