#include "frontend/fill_window.hpp"

#include <algorithm>

#include "platform/engine.hpp"
#include "platform/render/canvas_layout.hpp"
#include "platform/scene_object.hpp"
#include "platform/widgets.hpp"

namespace kickrally {

void FillWindow::OnEnable() {
    Fit();
}

// The window may have been resized or turned full screen since the last frame, or a parent's
// scale animated; laying the picture out again costs far more than looking whether either did.
void FillWindow::LateUpdate() {
    if (widget && FitKey() != fitted_) {
        Fit();
    }
}

FillWindow::Key FillWindow::FitKey() const {
    Key key{engine().screenSize(), {1, 1}};
    for (const platform::SceneObject* object = &widget->gameObject(); object;
         object = object->parent()) {
        const platform::Vec3 scale = object->localScale();
        key.scales.x *= scale.x;
        key.scales.y *= scale.y;
    }
    return key;
}

void FillWindow::Fit() {
    if (!widget) {
        return;
    }
    fitted_ = FitKey();
    const platform::Vec2 screen = fitted_.screen;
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
