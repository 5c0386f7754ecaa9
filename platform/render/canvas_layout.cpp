/*
 * Derives pixel placements from the root downwards: a child's centre and scale come from its
 * parent's, and a widget's size is applied only at the end, in RectOf.
 */
#include "platform/render/canvas_layout.hpp"

#include <algorithm>

#include "platform/scene_object.hpp"
#include "platform/widgets.hpp"

namespace platform {

CanvasLayout::CanvasLayout(Vec2 screenPixels)
    : screen_(screenPixels),
      unitScale_(std::min(screenPixels.x / kReferenceResolution.x,
                          screenPixels.y / kReferenceResolution.y)) {}

CanvasLayout::Placement CanvasLayout::Root() const {
    return {screen_ * 0.5f, {unitScale_, unitScale_}};
}

CanvasLayout::Placement CanvasLayout::Child(const Placement& parent, const SceneObject& child) {
    Vec3 offset = child.localPosition(), scale = child.localScale();
    // The offset uses the parent's scale, not the child's own: at parent scale 0.5, a local x of
    // 100 moves 50 pixels.
    return {
        {parent.centre.x + offset.x * parent.scale.x, parent.centre.y + offset.y * parent.scale.y},
        {parent.scale.x * scale.x, parent.scale.y * scale.y}};
}

CanvasLayout::Placement CanvasLayout::PlacementOf(const SceneObject& object) const {
    // Ends the recursion; a canvas's own local position and scale are ignored.
    if (!object.parent() || object.GetComponent<Canvas>()) {
        return Root();
    }
    return Child(PlacementOf(*object.parent()), object);
}

Rect2 CanvasLayout::RectOf(const Placement& placement, Vec2 size) {
    float width = size.x * placement.scale.x, height = size.y * placement.scale.y;
    return {placement.centre.x - width * 0.5f, placement.centre.y - height * 0.5f, width, height};
}

}  // namespace platform
