/*
 * Projects the target to screen coordinates, then converts them to canvas units from the screen
 * centre; the group lookup is cached by component list version.
 */
#include "platform/screen_anchor.hpp"

#include "platform/camera.hpp"
#include "platform/engine.hpp"
#include "platform/render/canvas_layout.hpp"
#include "platform/widgets.hpp"

namespace platform {

CanvasGroup* ScreenAnchor::Group() {
    const std::uint64_t version = engine().componentListVersion();
    if (groupAt_ != version) {
        // Recorded even when no group is found, so a miss is not searched for again each frame.
        groupAt_ = version;
        CanvasGroup* group = GetComponent<CanvasGroup>();
        group_ = group ? group->handleAs<CanvasGroup>() : WeakRef<CanvasGroup>{};
    }
    return group_.get();
}

void ScreenAnchor::LateUpdate() {
    Camera* camera = Camera::main();
    if (!camera || !target || !widget) {
        return;
    }
    if (CanvasGroup* group = Group()) {
        group->alpha = target->activeInHierarchy() ? 1.0f : 0.0f;
    }
    Vec3 screen = camera->WorldToScreenPoint(target->position() + worldOffset);
    // Without positive depth the widget keeps its last place, though alpha was already updated.
    if (screen.z <= 0) {
        return;
    }
    Vec2 size = engine().screenSize();
    CanvasLayout layout(size);
    float unit = layout.unitScale() > 0 ? layout.unitScale() : 1;
    // With width 1920, unit 2 and screen.x 1160, x becomes (1160 - 960) / 2 = 100.
    widget->SetLocalPosition({(screen.x - size.x / 2) / unit, (screen.y - size.y / 2) / unit, 0});
}

}  // namespace platform
