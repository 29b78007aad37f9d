#pragma once

#include <QApplication>

namespace vorta::desktop {

/// Qt as every window expects it: in Spanish down to its own buttons, and with the same look on every desktop.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
};

}  // namespace vorta::desktop
