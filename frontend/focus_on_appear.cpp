#include "frontend/focus_on_appear.hpp"

#include "platform/engine.hpp"
#include "platform/render/canvas_layout.hpp"
#include "platform/scene_object.hpp"
#include "platform/ui/focus_navigator.hpp"
#include "platform/widgets.hpp"

namespace kickrally {

void FocusOnAppear::Update() {
    if (!button) {
        return;
    }
    const bool shown = button->gameObject().activeInHierarchy();
    if (shown && !wasShown_) {
        pending_ = true;
    }
    wasShown_ = shown;
    if (!shown) {
        pending_ = false;
        return;
    }
    if (!pending_ || platform::FocusNavigator::focused() == button) {
        pending_ = false;
        return;
    }
    // Nobody sees a ring (a mouse player, a headless run): nothing to hand over, and no need to
    // work out where the button is, which walks its canvas.
    if (!platform::FocusNavigator::ringRect()) {
        return;
    }
    // Only once it is in the window: a screen waiting above it has its buttons shown too.
    const platform::Vec2 screen = engine().screenSize();
    const platform::Vec2 centre =
        platform::CanvasLayout(screen).PlacementOf(button->gameObject()).centre;
    const bool inView =
        centre.x >= 0 && centre.y >= 0 && centre.x <= screen.x && centre.y <= screen.y;
    if (inView) {
        engine().focusNavigator().Focus(button);
    }
}

}  // namespace kickrally
