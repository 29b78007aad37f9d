#include "desktop/printing/file_field.h"

#include <QBoxLayout>
#include <QToolButton>

#include "desktop/file_dialog.h"

namespace vorta::desktop {

FileField::FileField(const QString& name, QFileDialog::AcceptMode mode, const QString& filter) {
    entry->setObjectName(name);
    entry->setAccessibleName(name);
    entry->setMinimumWidth(340);
    auto* browse = new QToolButton;
    browse->setText("...");
    browse->setAccessibleName(name + " (buscar)");
    connect(browse, &QToolButton::clicked, this, [=, this] {
        const QString chosen = choose_file(this, name, entry->text(), mode, filter);
        if (!chosen.isEmpty()) entry->setText(chosen);
    });

    auto* row = new QHBoxLayout{this};
    row->setContentsMargins({});
    row->addWidget(entry);
    row->addWidget(browse);
    setFocusProxy(entry);
}

void FileField::change_ending(const QString& had, const QString& wanted) {
    QString name = entry->text();
    if (name.endsWith(had)) name.chop(had.size());
    entry->setText(name.endsWith(wanted) ? name : name + wanted);
}

}  // namespace vorta::desktop
