#pragma once

#include <QScrollArea>

#include "listing/page.h"

namespace vorta::desktop {

/// One page on a grey desk.
class PageView : public QScrollArea {
public:
    /// Any other zoom is a percentage of the paper's real size.
    static constexpr int fit_width = -1, fit_page = -2;

    PageView();

    void show_page(listing::Page page);
    void set_zoom(int zoom);
    /// As it is shown now, in percent.
    int magnification() const;

    /// The user has turned pages, or with Ctrl and the wheel asked for a step of zoom.
    std::function<void(int pages)> on_turn;
    std::function<void(int step)> on_zoom;

private:
    class Paper;

    double pixels_per_unit() const;
    void fit_paper();
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

    Paper* paper_;
    int zoom_ = fit_width;
};

}  // namespace vorta::desktop
