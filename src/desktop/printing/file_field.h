#pragma once

#include <QFileDialog>
#include <QLineEdit>

namespace vorta::desktop {

/// The name of a file, and a button to browse for it.
class FileField : public QWidget {
public:
    FileField(const QString& name, QFileDialog::AcceptMode mode, const QString& filter = {});

    std::string value() const { return entry->text().trimmed().toStdString(); }
    /// Gives the name the ending `wanted` in place of `had`.
    void change_ending(const QString& had, const QString& wanted);

    QLineEdit* const entry = new QLineEdit;
};

}  // namespace vorta::desktop
