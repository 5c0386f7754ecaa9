/*
 * Supplies the concrete layouts with the children to place, their scaled sizes and the offset that
 * alignment gives a run.
 */
#include "platform/ui/layout_group.hpp"

#include "platform/scene_object.hpp"

namespace platform {

const std::vector<SceneObject*>& LayoutGroup::LaidOutChildren() {
    laidOut_.clear();
    for (SceneObject* child : gameObject().children()) {
        if (child->activeSelf() && !child->destroyed()) {
            laidOut_.push_back(child);
        }
    }
    return laidOut_;
}

Vec2 LayoutGroup::SizeOf(const SceneObject& child) {
    Widget* widget = child.GetComponent<Widget>();
    // A child without a widget measures zero but stays in the list and takes a place.
    if (!widget) {
        return {};
    }
    Vec3 scale = child.localScale();
    return {widget->size.x * scale.x, widget->size.y * scale.y};
}

float LayoutGroup::Lead(float available, float length) const {
    // Negative when the run is longer than the space: 400 in 300 starts at -50 for Center and -100
    // for End.
    switch (alignment) {
        case Alignment::Center:
            return (available - length) * 0.5f;
        case Alignment::End:
            return available - length;
        case Alignment::Start:
            break;
    }
    return 0;
}

}  // namespace platform
