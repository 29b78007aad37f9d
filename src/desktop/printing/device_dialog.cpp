#include "desktop/printing/device_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPrinterInfo>
#include <QSpinBox>

#include "desktop/fields.h"
#include "desktop/printing/file_field.h"

namespace vorta::desktop {
namespace {

struct Destination {
    const char *name, *effect;
};

constexpr Destination destinations[] = {
    {"Impresora", "Se imprime desde la vista previa."},
    {"Disco", "Desde la vista previa, se imprime a un archivo PDF."},
    {"Archivo", "Escribe el listado de texto, con la terminación .syt."},
    {"MetaFile", "Guarda cada página como .wmf, con un índice .wsy."},
    {"Email", "Guarda las páginas como .wmf y las envía por correo."},
};

QSpinBox* spin_box(int least, int greatest, int value) {
    auto* box = new QSpinBox;
    box->setRange(least, greatest);
    box->setValue(value);
    return box;
}

class FontBox : public QGroupBox {
public:
    explicit FontBox(const std::optional<Device::Font>& proposal) : QGroupBox{"Otra &letra"} {
        const Device::Font font = proposal.value_or(Device::Font{"Arial", 7});
        setCheckable(true);
        setChecked(proposal.has_value());
        typeface_->setCurrentFont(QFont{qt(font.typeface)});
        size_ = spin_box(4, 24, font.size);
        size_->setSuffix(" pt");
        size_->setToolTip("Se reduce si las columnas no caben en la página");
        bold_->setChecked(font.bold);
        italic_->setChecked(font.italic);
        color_ = QColor::fromRgb(font.color);
        auto* pick_color = new QPushButton{"Color..."};
        pick_color->setAutoDefault(false);
        connect(pick_color, &QPushButton::clicked, this, [this] {
            if (const QColor picked = QColorDialog::getColor(color_, this); picked.isValid()) color_ = picked;
        });

        auto* row = new QHBoxLayout{this};
        for (QWidget* part : std::initializer_list<QWidget*>{typeface_, size_, bold_, italic_, pick_color})
            row->addWidget(part);
    }

    std::optional<Device::Font> chosen() const {
        if (!isChecked()) return std::nullopt;
        return Device::Font{typeface_->currentFont().family().toStdString(), size_->value(), color_.rgb() & 0xFFFFFF,
                            bold_->isChecked(), italic_->isChecked()};
    }

private:
    QFontComboBox* typeface_ = new QFontComboBox;
    QSpinBox* size_;
    QCheckBox* bold_ = new QCheckBox{"Negrita"};
    QCheckBox* italic_ = new QCheckBox{"Cursiva"};
    QColor color_;
};

class DeviceDialog : public QDialog {
public:
    DeviceDialog(QWidget* parent, const Device& proposal)
        : QDialog{parent}, copies_{spin_box(1, 99, proposal.ncopias)}, font_{new FontBox{proposal.font}} {
        setWindowTitle("Destino del informe");
        for (const Destination& destination : destinations)
            if (proposal.can_mail || !Device{destination.name}.email()) destino_->addItem(destination.name);
        printer_->setPlaceholderText("No hay impresoras instaladas");
        printer_->addItems(QPrinterInfo::availablePrinterNames());
        printer_->setCurrentIndex(std::max(0, printer_->findText(QPrinterInfo::defaultPrinterName())));
        file_->entry->setText(qt(proposal.tmpfile));
        landscape_->setChecked(proposal.landscape);
        logo_->entry->setText(qt(proposal.logo));
        lay_out();

        if (printer_->count() == 0) destino_->setCurrentText("Disco");
        connect(destino_, &QComboBox::currentIndexChanged, this, &DeviceDialog::show_destination);
        connect(file_->entry, &QLineEdit::textChanged, this, &DeviceDialog::allow_accept);
        connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
        show_destination();
    }

    Device chosen() const {
        return {.destino = destino_->currentText().toStdString(),
                .tmpfile = file_->value(),
                .genprint = printer_->currentText().toStdString(),
                .ncopias = copies_->value(),
                .landscape = landscape_->isChecked(),
                .logo = QFileInfo{qt(logo_->value())}.isFile() ? logo_->value() : "",
                .font = font_->chosen()};
    }

private:
    void lay_out() {
        auto* form = new QFormLayout{this};
        form->addRow("&Destino", destino_);
        form->addRow("", effect_);
        form->addRow("&Archivo", file_);
        form->addRow("&Impresora", printer_);
        form->addRow("&Copias", copies_);
        form->addRow("L&ogo", logo_);
        form->addRow("", landscape_);
        form->addRow(font_);
        form->addRow(buttons_);
    }

    void show_destination() {
        const bool to_pdf = destino_->currentText() == "Disco";
        effect_->setText(destinations[destino_->currentIndex()].effect);
        file_->setEnabled(destino_->currentText() != "Impresora");
        file_->change_ending(".pdf", to_pdf ? ".pdf" : "");
        printer_->setEnabled(!to_pdf && printer_->count() > 0);
        copies_->setEnabled(printer_->isEnabled());
        allow_accept();
    }

    void allow_accept() {
        buttons_->button(QDialogButtonBox::Ok)->setEnabled(!file_->isEnabled() || !file_->value().empty());
    }

    QComboBox* destino_ = new QComboBox;
    QLabel* effect_ = note();
    FileField* file_ = new FileField{"Archivo", QFileDialog::AcceptSave};
    QComboBox* printer_ = new QComboBox;
    QSpinBox* copies_;
    FileField* logo_ = new FileField{"Logo", QFileDialog::AcceptOpen, "Imágenes (*.png *.jpg *.jpeg *.bmp *.gif)"};
    QCheckBox* landscape_ = new QCheckBox{"Papel &horizontal"};
    FontBox* font_;
    QDialogButtonBox* buttons_ = new QDialogButtonBox{QDialogButtonBox::Ok | QDialogButtonBox::Cancel};
};

}  // namespace

std::optional<Device> ask_device(QWidget* parent, const Device& proposal) {
    DeviceDialog dialog{parent, proposal};
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.chosen();
}

}  // namespace vorta::desktop
