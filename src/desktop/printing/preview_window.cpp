#include "desktop/printing/preview_window.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QSpinBox>

#include "desktop/fields.h"
#include "desktop/printing/export_dialog.h"
#include "desktop/printing/page_view.h"
#include "desktop/printing/printer.h"
#include "runtime/number.h"

namespace vorta::desktop {
namespace {

constexpr Procedure vista_previa{.title = "Vista previa",
                                 .help = R"(
Muestra el informe tal como saldrá impreso.

- **AvPág** y **RePág** pasan las páginas; **Inicio** y **Fin** van a la primera y a la última.
- **+** y **-**, o **Ctrl** con la rueda del ratón, acercan y alejan.
- **Imprimir** lo envía a la impresora o, con el destino Disco, lo guarda en el PDF; luego cierra la vista.
- **Exportacion**, en los informes que la ofrecen, guarda las filas para una hoja de cálculo u otro programa.)",
                                 .security = false};

constexpr int percentages[] = {50, 75, 100, 125, 150, 200, 300, 400};

class PreviewWindow : public Window {
public:
    PreviewWindow(QWidget* parent, Context& context, const listing::Document& document, const Device& device)
        : Window{context, vista_previa, parent}, document_{document}, device_{device}, pages_{document, device} {
        setWindowTitle(windowTitle() + " - " + qt(document.layout.title));
        setWindowFlag(Qt::WindowMaximizeButtonHint);
        auto* bar = new QHBoxLayout;
        add_paging(*bar);
        add_zoom(*bar);
        add_actions(*bar);
        auto* layout = new QVBoxLayout{this};
        layout->addLayout(bar);
        layout->addWidget(view_);

        view_->show_page(pages_.page(0));
        view_->setFocus();
        resize(1100, 760);
        setWindowState(Qt::WindowMaximized);
    }

private:
    void add_paging(QBoxLayout& bar) {
        const auto count = static_cast<int>(pages_.count());
        number_->setRange(1, count);
        number_->setButtonSymbols(QSpinBox::NoButtons);
        number_->setAlignment(Qt::AlignRight);
        number_->setAccessibleName("Página");
        connect(number_, &QSpinBox::valueChanged, this, [this](int n) { view_->show_page(pages_.page(n - 1)); });
        view_->on_turn = [this](int pages) { number_->setValue(number_->value() + pages); };

        const auto add_turn = [&](const QString& sign, const QString& tip, int pages) {
            auto* turn = new QToolButton;
            turn->setText(sign);
            turn->setToolTip(tip);
            turn->setFocusPolicy(Qt::NoFocus);
            connect(turn, &QToolButton::clicked, this, [this, pages] { view_->on_turn(pages); });
            bar.addWidget(turn);
        };
        add_turn("|<", "Primera página (Inicio)", -count);
        add_turn("<", "Página anterior (RePág)", -1);
        bar.addWidget(new QLabel{"Página"});
        bar.addWidget(number_);
        bar.addWidget(new QLabel{QString{"de %1"}.arg(count)});
        add_turn(">", "Página siguiente (AvPág)", 1);
        add_turn(">|", "Última página (Fin)", count);
    }

    void add_zoom(QBoxLayout& bar) {
        zoom_->setAccessibleName("Zoom");
        zoom_->addItem("Ancho de página", PageView::fit_width);
        zoom_->addItem("Página completa", PageView::fit_page);
        for (const int percent : percentages) zoom_->addItem(QString{"%1 %"}.arg(percent), percent);
        connect(zoom_, &QComboBox::currentIndexChanged, this,
                [this] { view_->set_zoom(zoom_->currentData().toInt()); });
        view_->on_zoom = [this](int step) { zoom_to(view_->magnification() + step, step); };

        const std::string wanted = ctx.settings.get("VistaPrevia", "Zoom");
        if (same(wanted, "Pagina")) zoom_->setCurrentIndex(zoom_->findData(PageView::fit_page));
        if (const auto percent = parse_number(wanted)) zoom_to(whole_int(*percent), 1);
        bar.addSpacing(24);
        bar.addWidget(zoom_);
    }

    /// Takes the first of the percentages from `percent` on, upward or downward.
    void zoom_to(int percent, int direction) {
        int found = 0;
        for (const int offered : percentages)
            if (direction > 0 ? offered >= percent && found == 0 : offered <= percent) found = offered;
        if (found > 0) zoom_->setCurrentIndex(zoom_->findData(found));
    }

    void add_actions(QBoxLayout& bar) {
        bar.addStretch();
        if (document_.exported)
            bar.addWidget(button("&Exportacion", "", [this] { winexpexcel(this, ctx, *document_.exported); }));
        QPushButton* printing = button("&Imprimir", "", [this] {
            print(ctx, pages_, device_, document_.layout.title);
            done(Accepted);
        });
        if (device_.disco()) printing->setToolTip("Guarda " + qt(device_.tmpfile));
        bar.addWidget(printing);
        bar.addWidget(cancel_button("&Cerrar", ""));
    }

    const listing::Document& document_;
    const Device& device_;
    const listing::Pages pages_;
    PageView* view_ = new PageView;
    QSpinBox* number_ = new QSpinBox;
    QComboBox* zoom_ = new QComboBox;
};

}  // namespace

void show_preview(QWidget* parent, Context& ctx, const listing::Document& document, const Device& device) {
    PreviewWindow{parent, ctx, document, device}.exec();
}

}  // namespace vorta::desktop
