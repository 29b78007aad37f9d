#pragma once

#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>

#include "desktop/window.h"

namespace vorta::desktop {

/// Stands in front of every other window while a long task runs, so that no click reaches them.
class ProgressWindow : public Window {
public:
    ProgressWindow(Context& context, const Procedure& procedure, QWidget* parent);

    /// Lets the windows paint. False once the user has asked to stop.
    bool advance(const std::string& title, const std::string& detail, int percent);

    /// Escape, or closing the window, asks first, and the task goes on while the question is up.
    void reject() override;

private:
    void stop();

    QLabel* title_ = new QLabel;
    QProgressBar* bar_ = new QProgressBar;
    QLabel* detail_;
    QPushButton* cancel_;
    QPointer<QMessageBox> question_;
    bool stopped_ = false;
};

}  // namespace vorta::desktop
