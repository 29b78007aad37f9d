#include "desktop/printing/export_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>

#include "desktop/printing/file_field.h"
#include "desktop/window.h"
#include "reports/export/export.h"

namespace vorta::desktop {
namespace {

using reports::export_formats;

/// Shows how far the writing is, and lets the user stop it.
void write_showing_progress(Context& ctx, const reports::ExportFormat& format, const listing::ExportTable& table,
                            const std::string& file) {
    Progress progress{ctx, "Exportando...", static_cast<std::int64_t>(table.row_count)};
    listing::ExportTable watched = table;
    watched.row = [&](std::size_t row) {
        progress.advance();
        return table.row(row);
    };
    format.write(watched, file);
}

}  // namespace

void winexpexcel(QWidget* parent, Context& ctx, const listing::ExportTable& table) {
    QDialog dialog{parent};
    dialog.setWindowTitle("Exportacion");
    auto* formats = new QComboBox;
    for (const auto& format : export_formats) formats->addItem(qt(concat(format.name, " - ", format.description)));
    const reports::ExportFormat* chosen = export_formats;
    auto* file = new FileField{"Archivo", QFileDialog::AcceptSave};
    file->entry->setText(qt((ctx.pathwork / concat(table.base_name, chosen->extension)).string()));
    auto* buttons = new QDialogButtonBox{QDialogButtonBox::Ok | QDialogButtonBox::Cancel};

    QObject::connect(formats, &QComboBox::currentIndexChanged, [&](int index) {
        file->change_ending(qt(chosen->extension), qt(export_formats[index].extension));
        chosen = &export_formats[index];
    });
    QObject::connect(file->entry, &QLineEdit::textChanged,
                     [&] { buttons->button(QDialogButtonBox::Ok)->setEnabled(!file->value().empty()); });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* form = new QFormLayout{&dialog};
    form->addRow("&Formato", formats);
    form->addRow("&Archivo", file);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted) return;

    write_showing_progress(ctx, *chosen, table, file->value());
    ctx.message("Se escribió " + file->value(), "Exportacion", Icon::information);
}

}  // namespace vorta::desktop
