/*
 * Finds the front widget at a pixel by walking the canvases from the top one down and each object
 * tree from front to back, stopping at the first hit. Placement, opacity and interactability are
 * passed down the recursion, so each object is judged with the canvas groups above it in its
 * canvas.
 */
#include "platform/ui/pointer_raycaster.hpp"

#include <algorithm>

#include "platform/scene_object.hpp"
#include "platform/ui/scroll_view.hpp"
#include "platform/widgets.hpp"

namespace platform {

PointerRaycaster::PointerRaycaster(const std::vector<Canvas*>& canvases, Vec2 screenPixels)
    : layout_(screenPixels), canvases_(canvases.begin(), canvases.end()) {
    std::sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
        // Creation order settles equal sort orders, so the stacking does not depend on the order
        // in which canvases were enabled.
        return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->MadeBefore(*b);
    });
}

PointerRaycaster::Hit PointerRaycaster::Raycast(Vec2 pixel) const {
    Hit hit;
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
        if (Visit((*it)->gameObject(), layout_.Root(), 1, true, pixel, hit)) {
            break;
        }
    }
    return hit;
}

namespace {

// The object's first live component of the kind `role` marks, as GetComponent<T> finds it.
template <class T>
T* First(const SceneObject& object, ComponentRole role) {
    for (const auto& c : object.components()) {
        // The role stands in for a dynamic_cast: the static_cast is valid only while a role is
        // carried by components of the matching type.
        if (c->HasRole(role) && !c->destroyed()) {
            return static_cast<T*>(c.get());
        }
    }
    return nullptr;
}

}  // namespace

bool PointerRaycaster::Visit(const SceneObject& object, const CanvasLayout::Placement& placement,
                             float alpha, bool interactable, Vec2 pixel, Hit& hit) const {
    if (auto* group = First<CanvasGroup>(object, kCanvasGroupRole);
        group && group->isActiveAndEnabled()) {
        alpha *= mathf::Clamp01(group->alpha);
        // A group that is not interactable does not let the pointer through: its widgets still get
        // hit and cover what lies below, and the hit carries the flag.
        interactable = interactable && group->interactable;
    }
    if (alpha <= 0) {
        return false;  // what is not drawn cannot be pressed
    }
    if (!ChildrenOutOfReach(object, placement, pixel)) {
        const auto& children = object.children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            const SceneObject& child = **it;
            // A nested canvas is left to its own turn in Raycast, where it starts from the root
            // placement with full opacity.
            if (child.activeInHierarchy() && !First<Canvas>(child, kCanvasRole) &&
                Visit(child, CanvasLayout::Child(placement, child), alpha, interactable, pixel,
                      hit)) {
                return true;
            }
        }
    }
    const auto& components = object.components();
    // Reached only when no child was hit. Of several widgets on one object, the last is tried
    // first.
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        if (!(*it)->HasRole(kWidgetRole)) {
            continue;
        }
        auto* widget = static_cast<Widget*>(it->get());
        if (widget->raycastTarget && widget->isActiveAndEnabled() &&
            CanvasLayout::RectOf(placement, widget->size).Contains(pixel)) {
            hit = {widget, interactable};
            return true;
        }
    }
    return false;
}

bool PointerRaycaster::ChildrenOutOfReach(const SceneObject& object,
                                          const CanvasLayout::Placement& placement, Vec2 pixel) {
    auto* scroll = First<ScrollView>(object, kScrollViewRole);
    // A scroll view that is switched off does not clip its children.
    return scroll && scroll->isActiveAndEnabled() &&
           !CanvasLayout::RectOf(placement, scroll->size).Contains(pixel);
}

}  // namespace platform
