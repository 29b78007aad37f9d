#include "desktop/progress_window.h"

#include <QApplication>
#include <QBoxLayout>

#include "desktop/fields.h"
#include "desktop/question.h"

namespace vorta::desktop {

ProgressWindow::ProgressWindow(Context& context, const Procedure& procedure, QWidget* parent)
    : Window{context, procedure, parent}, detail_{note()}, cancel_{cancel_button("Cancelar", "?Progress:Cancel")} {
    title_->setTextFormat(Qt::PlainText);
    detail_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout{this};
    layout->addWidget(title_);
    layout->addWidget(bar_);
    layout->addWidget(detail_);
    layout->addLayout(button_row({cancel_}));
    // Enter typed for another window, or while waiting, must not stop the work: only a click does, at once.
    cancel_->setFocusPolicy(Qt::NoFocus);
    disconnect(cancel_, &QPushButton::clicked, this, &Window::reject);
    connect(cancel_, &QPushButton::clicked, this, &ProgressWindow::stop);
    setMinimumWidth(440);
    setModal(true);
    if (!procedure.name.empty()) apply_control_rules();
}

bool ProgressWindow::advance(const std::string& title, const std::string& detail, int percent) {
    title_->setText(qt(title));
    detail_->setText(qt(detail));
    bar_->setValue(percent);
    show();
    QApplication::processEvents();
    return !stopped_;
}

/// A key may have been meant for a window that has just closed, and a long run is not to be lost to it. No dialog may
/// wait inside the task's transaction, so the question does not hold the task up: it stops at the next step after a
/// Yes, and goes away with the window if the task ends first.
void ProgressWindow::reject() {
    if (!cancel_->isEnabled() || question_) return;
    question_ = new Question{"¿Cancela el proceso? Se deshace lo que lleva del paso en curso.", windowTitle(),
                             QMessageBox::Yes | QMessageBox::No, this};
    question_->setAttribute(Qt::WA_DeleteOnClose);
    connect(question_, &QMessageBox::finished, this, [this](int answer) {
        if (answer == QMessageBox::Yes) stop();
    });
    question_->open();
}

/// The window stays until the task has undone its work.
void ProgressWindow::stop() {
    if (!cancel_->isEnabled()) return;
    stopped_ = true;
    cancel_->setEnabled(false);
    if (question_) question_->close();
}

}  // namespace vorta::desktop
