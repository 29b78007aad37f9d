#pragma once

#include <QFileDialog>

namespace vorta::desktop {

/// Asks for a file, starting at `start`, a folder or a file. Blank when the user cancels. The dialog lists a folder
/// without opening any file in it, so it may be opened on the folder of the database.
QString choose_file(QWidget* parent, const QString& caption, const QString& start, QFileDialog::AcceptMode mode,
                    const QString& filter = {});

}  // namespace vorta::desktop
