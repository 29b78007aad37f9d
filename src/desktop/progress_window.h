#pragma once

#include <QLabel>
#include <QProgressBar>

#include "desktop/window.h"

namespace vorta::desktop {

/// Stands in front of every other window while a long task runs, so that no click reaches them.
class ProgressWindow : public Window {
public:
    ProgressWindow(Context& context, const Procedure& procedure, QWidget* parent);

    /// Lets the windows paint. False once the user has asked to stop.
    bool advance(const std::string& title, const std::string& detail, int percent);

    void reject() override;

private:
    QLabel* title_ = new QLabel;
    QProgressBar* bar_ = new QProgressBar;
    QLabel* detail_;
    QPushButton* cancel_;
    bool stopped_ = false;
};

}  // namespace vorta::desktop
