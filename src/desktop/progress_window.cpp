#include "desktop/progress_window.h"

#include <QApplication>
#include <QBoxLayout>

#include "desktop/fields.h"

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
    // Enter typed for another window, or while waiting, must not stop the work: only a click or Escape do.
    cancel_->setFocusPolicy(Qt::NoFocus);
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

/// The window stays until the task has undone its work.
void ProgressWindow::reject() {
    if (!cancel_->isEnabled()) return;
    stopped_ = true;
    cancel_->setEnabled(false);
}

}  // namespace vorta::desktop
