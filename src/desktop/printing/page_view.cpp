#include "desktop/printing/page_view.h"

#include <QKeyEvent>
#include <QScrollBar>

#include "desktop/printing/painting.h"

namespace vorta::desktop {
namespace {

constexpr int desk_border = 12;

}  // namespace

class PageView::Paper : public QWidget {
public:
    listing::Page page{.paper = {1, 1}};

private:
    void paintEvent(QPaintEvent*) override {
        QPainter painter{this};
        const QRect sheet = rect().adjusted(desk_border, desk_border, -desk_border, -desk_border);
        painter.fillRect(sheet, Qt::white);
        paint_page(painter, page, sheet);
    }
};

PageView::PageView() : paper_{new Paper} {
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // A bar that came and went would change the width that the page is fitted to.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setWidget(paper_);
    paper_->setAutoFillBackground(false);
}

void PageView::show_page(listing::Page page) {
    paper_->page = std::move(page);
    fit_paper();
    paper_->update();
    verticalScrollBar()->setValue(0);
}

void PageView::set_zoom(int zoom) {
    zoom_ = zoom;
    fit_paper();
}

int PageView::magnification() const {
    return qRound(pixels_per_unit() * listing::units_per_inch * 100 / logicalDpiX());
}

double PageView::pixels_per_unit() const {
    const double across = (viewport()->width() - 2.0 * desk_border) / paper_->page.paper.width;
    const double down = (viewport()->height() - 2.0 * desk_border) / paper_->page.paper.height;
    if (zoom_ == fit_width) return across;
    if (zoom_ == fit_page) return std::min(across, down);
    return zoom_ / 100.0 * logicalDpiX() / listing::units_per_inch;
}

void PageView::fit_paper() {
    const auto [width, height] = paper_->page.paper;
    paper_->resize(QSize{width, height} * pixels_per_unit() + 2 * QSize{desk_border, desk_border});
}

void PageView::resizeEvent(QResizeEvent* event) {
    fit_paper();
    QScrollArea::resizeEvent(event);
}

void PageView::keyPressEvent(QKeyEvent* event) {
    constexpr int all = 1'000'000'000;
    switch (event->key()) {
        case Qt::Key_PageDown: return on_turn(1);
        case Qt::Key_PageUp: return on_turn(-1);
        case Qt::Key_End: return on_turn(all);
        case Qt::Key_Home: return on_turn(-all);
        case Qt::Key_Plus: return on_zoom(1);
        case Qt::Key_Minus: return on_zoom(-1);
        default: QScrollArea::keyPressEvent(event);
    }
}

void PageView::wheelEvent(QWheelEvent* event) {
    if (event->modifiers() != Qt::ControlModifier || event->angleDelta().y() == 0)
        return QScrollArea::wheelEvent(event);
    on_zoom(event->angleDelta().y() > 0 ? 1 : -1);
}

}  // namespace vorta::desktop
