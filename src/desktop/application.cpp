/*
 * Sets the name, style, colours, locale and Qt translation once, before any window is made.
 */
#include "desktop/application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QPalette>
#include <QStyle>
#include <QTranslator>

namespace vorta::desktop {
namespace {

// The constructor derives the remaining roles from the button and window colours; the calls below
// replace only some of them.
QPalette light_palette() {
    QPalette palette{QColor{0xF4, 0xF6, 0xF8}, QColor{0xF4, 0xF6, 0xF8}};
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor{0xF0, 0xF4, 0xF8});
    palette.setColor(QPalette::Highlight, QColor{0x1F, 0x5C, 0x8B});
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::PlaceholderText, QColor{0x5F, 0x6B, 0x76});
    palette.setColor(QPalette::Disabled, QPalette::Base, palette.color(QPalette::Window));
    return palette;
}

}  // namespace

// Qt keeps the reference to `argc`, so it and `argv` must outlive the application.
Application::Application(int& argc, char** argv) : QApplication{argc, argv} {
    setApplicationName("VORTA");
    setQuitOnLastWindowClosed(false);  // Every window is a dialog that its caller waits for.
    setStyle("Fusion");
    setPalette(light_palette());

    const QLocale colombia{QLocale::Spanish, QLocale::Colombia};
    QLocale::setDefault(colombia);
    auto* spanish = new QTranslator{this};
    // If the file cannot be loaded, Qt's own texts stay untranslated and the program goes on.
    if (spanish->load("qtbase_es", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) installTranslator(spanish);
}

}  // namespace vorta::desktop
