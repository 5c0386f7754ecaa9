#include "frontend/fill_window.hpp"

#include <algorithm>

#include "platform/engine.hpp"
#include "platform/render/canvas_layout.hpp"
#include "platform/widgets.hpp"

namespace kickrally {

void FillWindow::OnEnable() {
    Fit();
}

// Every frame: the window may have been resized or turned full screen since the last.
void FillWindow::LateUpdate() {
    Fit();
}

void FillWindow::Fit() {
    if (!widget) {
        return;
    }
    const platform::Vec2 screen = engine().screenSize();
    // Pixels per canvas unit where the picture is, its parents' scales included.
    const platform::Vec2 scale =
        platform::CanvasLayout(screen).PlacementOf(widget->gameObject()).scale;
    if (scale.x <= 0 || scale.y <= 0) {
        return;
    }
    widget->size.x = std::max(columnSize.x, screen.x / scale.x);
    widget->size.y = tallToo ? std::max(columnSize.y, screen.y / scale.y) : columnSize.y;
}

}  // namespace kickrally
