#pragma once

// A user at the real windows, on Qt's offscreen platform. Whatever opens dialogs is given one answer for each, in
// order:
//
//     click(menu, "Extraccion", {reads("Borra Consolidacion", "No"), reads("Consolidacion Existe")});
//
// A dialog too many or too few fails the test. One that its answer leaves open is cancelled.

#include <QWidget>

#include "desktop/desktop_screen.h"
#include "support/company.h"

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace vorta::desktop {

using Answer = std::function<void(QWidget& dialog)>;
using Answers = std::vector<Answer>;

/// The small company, on the desktop.
struct Office : Company {
    explicit Office(sql::Engine engine = sql::Engine::sqlite);

    DesktopScreen screen{ctx};
    std::vector<std::filesystem::path> opened;  ///< The files handed to the shell.
};

/// Does `action`, answering its dialogs and pop-up menus. Progress windows need no answer.
void answering(const Answers& answers, const std::function<void()>& action);

/// Expects a message box that holds `text`, and presses one of its buttons.
Answer reads(const std::string& text, const QString& button = "Aceptar");
/// Expects a message box that holds `text`, and answers it with Enter, as a user who reads no further would.
Answer enters(const std::string& text);
/// Presses a button, or an item of a pop-up menu.
Answer presses(const QString& button, Answers answers = {});
/// Searches a look-up for `words` and takes the first row.
Answer picks(const QString& words);
Answer cancels();

/// A button by its caption or its control key; null when there is none to be seen.
QAbstractButton* find_button(QWidget& window, const QString& name);
void click(QWidget& window, const QString& button, const Answers& answers = {});
/// Replaces the text of the entry with that control key and leaves it with Tab.
void type(QWidget& window, const QString& key, const QString& text, const Answers& answers = {});
QString text_of(QWidget& window, const QString& key);
/// Chooses an item of the drop list that has it.
void select(QWidget& window, const QString& item, const Answers& answers = {});
void press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}, const Answers& answers = {});

/// Saves the window as NAME.png in the folder that VORTA_PICTURES names, if it is set.
void picture(QWidget& window, const QString& name);

}  // namespace vorta::desktop
