/*
 * Keeps the engine's list of enabled canvases up to date and turns pointer notifications into a
 * button's held state and clicks. Pointer and keyboard presses both end in Click, which decides
 * whether the listeners hear of them.
 */
#include "platform/widgets.hpp"

#include <algorithm>

#include "platform/engine.hpp"

namespace platform {

Canvas::Canvas() {
    AddRole(kCanvasRole);
    // Shared by all canvases and never reset, so a later canvas gets a higher number.
    static std::uint64_t made = 0;
    made_ = made++;
}

void Canvas::OnEnable() {
    engine().enabledCanvases().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(engine().enabledCanvases(), this);
}

bool Button::Click() {
    if (!interactable || !isActiveAndEnabled()) {
        return false;
    }
    // The climb starts at the button's own object, and one group that is not interactable anywhere
    // above is enough to refuse the click.
    for (const SceneObject* o = &gameObject(); o; o = o->parent()) {
        if (auto* group = o->GetComponent<CanvasGroup>(); group && !group->interactable) {
            return false;
        }
    }
    listeners_.Raise();
    return true;
}

void Button::OnPointerDown(const PointerEventData& data) {
    if (data.primary()) {
        held_ = over_ = true;
    }
}

void Button::OnPointerUp(const PointerEventData& data) {
    if (data.primary()) {
        held_ = over_ = false;
    }
}

void Button::OnPointerEnter(const PointerEventData& data) {
    if (data.primary()) {
        over_ = true;
    }
}

void Button::OnPointerExit(const PointerEventData& data) {
    if (data.primary()) {
        over_ = false;
    }
}

void Button::OnPointerClick(const PointerEventData& data) {
    if (data.primary()) {
        Click();
    }
}

void Button::OnDisable() {
    // A button switched off is let go; its pointer's release will not find it.
    held_ = over_ = false;
}

}  // namespace platform
