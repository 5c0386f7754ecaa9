/*
 * Lays children end to end along one axis and centres them on the other: a first pass sums the
 * run's length, a second moves a cursor through it.
 */
#include "platform/ui/row_layout.hpp"

#include "platform/scene_object.hpp"

namespace platform {

void RowLayout::Rebuild() {
    bool across = direction == Direction::Horizontal;
    const std::vector<SceneObject*>& children = LaidOutChildren();
    auto along = [across](Vec2 v) { return across ? v.x : v.y; };
    float length = 0;
    for (SceneObject* child : children) {
        length += along(SizeOf(*child));
    }
    // The guard matters because size() - 1 would wrap around on an empty list.
    if (!children.empty()) {
        length += spacing * static_cast<float>(children.size() - 1);
    }
    float padStart = across ? padding.left : padding.top;
    float padEnd = across ? padding.right : padding.bottom;
    // Resized before `available` is read; the two lengths then match, so alignment adds no lead.
    if (fitContent) {
        (across ? size.x : size.y) = padStart + length + padEnd;
    }
    float available = along(size) - padStart - padEnd;
    // Measured from the start edge inwards: rightwards in a row, downwards in a list.
    float cursor = padStart + Lead(available, length);
    float middle =
        across ? (padding.bottom - padding.top) * 0.5f : (padding.left - padding.right) * 0.5f;
    // Three children 100 wide with spacing 10 make a run of 320; centred in 400 without padding,
    // the cursor starts at 40, the first centre is 90 and its x is 90 - 200 = -110.
    for (SceneObject* child : children) {
        float extent = along(SizeOf(*child));
        float centre = cursor + extent * 0.5f;
        Vec3 p = child->localPosition();
        p.x = across ? centre - size.x * 0.5f : middle;
        p.y = across ? middle : size.y * 0.5f - centre;
        child->SetLocalPosition(p);
        cursor += extent + spacing;
    }
}

}  // namespace platform
