/*
 * Switches a button between a resting and a pressed look. The first enabling starts a routine that
 * waits until the object is active and the frame has ended, then records position, height and
 * child colours and applies the look that fits the button's state. Pointer events and the enable
 * and disable calls then go through PressEffect and ReleaseEffect, which work from those records
 * and not from the current look, so repeating either one does not add up.
 */
#include "frontend/custom_button.hpp"

#include <algorithm>

#include "frontend/hsv_color.hpp"
#include "platform/engine.hpp"
#include "platform/ui/pointer_event_receiver.hpp"
#include "platform/widgets.hpp"

namespace kickrally {

using platform::Rgba;

namespace {

// The colour of a picture or a label; null for widgets that have none.
Rgba* ColorOf(platform::Widget& widget) {
    if (auto* image = dynamic_cast<platform::Image*>(&widget)) {
        return &image->color;
    }
    if (auto* raw = dynamic_cast<platform::RawImage*>(&widget)) {
        return &raw->color;
    }
    if (auto* text = dynamic_cast<platform::Text*>(&widget)) {
        return &text->color;
    }
    return nullptr;
}

// Every picture and label under the button, hidden ones included, but not the button's own.
template <class Visit>
void ForEachGraphicBelow(const platform::SceneObject& object, Visit visit) {
    for (platform::Widget* widget : object.GetComponentsInChildren<platform::Widget>(true)) {
        // The search also returns widgets on the button's own object, which keep their colour.
        if (&widget->gameObject() == &object) {
            continue;
        }
        if (Rgba* color = ColorOf(*widget)) {
            visit(widget->handle().life(), *color);
        }
    }
}

}  // namespace

void CustomButton::SetEnableState(bool state) {
    state ? Enable() : Disable();
}

void CustomButton::Enable() {
    if (auto* selectable = Selectable()) {
        selectable->interactable = true;
    }
    ReleaseEffect();
    interactable = true;
}

void CustomButton::Disable() {
    // A button disabled while held down already has the pressed look.
    if (!pressedEffect) {
        PressEffect();
    }
    if (auto* selectable = Selectable()) {
        selectable->interactable = false;
    }
    // From here on pointer events are ignored, so lifting the finger does not undo the disabled
    // look.
    interactable = false;
}

void CustomButton::OnPointerDown(const platform::PointerEventData& data) {
    if (ButtonInteractable() && data.primary()) {
        PressEffect();
    }
}

void CustomButton::OnPointerUp(const platform::PointerEventData&) {
    if (ButtonInteractable()) {
        ReleaseEffect();
    }
}

void CustomButton::OnPointerEnter(const platform::PointerEventData&) {}

void CustomButton::OnPointerExit(const platform::PointerEventData&) {}

void CustomButton::GetInformations() {
    originalPosition = gameObject().localPosition();
    platform::Button* selectable = Selectable();
    height = selectable ? selectable->size.y : 0;
    interactable = ButtonInteractable();
    // Colours must be recorded before the look is applied at the end, or darkened ones would be
    // stored as the resting ones.
    ForEachGraphicBelow(gameObject(),
                        [&](const auto& life, Rgba& color) { originalColors[life] = color; });
    initizalized = true;
    // A button that was disabled before set-up gets its pressed look here.
    interactable ? ReleaseEffect() : PressEffect();
}

void CustomButton::PressEffect() {
    pressedEffect = true;
    timePressed = platform::Time::time();
    ForEachGraphicBelow(gameObject(), [&](const auto& life, Rgba& color) {
        // Graphics added after set-up have no record and stay as they are. Before set-up there are
        // no records at all, so an early press leaves the resting colours intact.
        if (!originalColors.contains(life)) {
            return;
        }
        HsvColor hsv = HsvColor::FromRgb(color);
        // With a cap of 0.5, pure red (1, 0, 0) becomes (0.5, 0.25, 0.25); a colour already under
        // both caps keeps its red, green and blue.
        hsv.s = std::min(hsv.s, darknessFactor);
        hsv.v = std::min(hsv.v, darknessFactor);
        color = hsv.ToRgb(1);
    });
    // Before set-up the resting place is not known yet; set-up applies the look it finds.
    if (shouldMoveDown && initizalized) {
        platform::Vec3 position = gameObject().localPosition();
        // The drop is measured from the recorded y, so a second press sinks no further; a height
        // of 80 lowers it by 0.8.
        gameObject().SetLocalPosition({position.x, originalPosition.y - height / 100, 0});
    }
}

void CustomButton::ReleaseEffect() {
    timePressed = 0;
    pressedEffect = false;
    ForEachGraphicBelow(gameObject(), [&](const auto& life, Rgba& color) {
        if (auto stored = originalColors.find(life); stored != originalColors.end()) {
            color = stored->second;
        }
    });
    if (shouldMoveDown && initizalized) {
        gameObject().SetLocalPosition(originalPosition);
    }
}

void CustomButton::OnEnable() {
    timePressed = 0;
    // The records are taken once and survive later hiding and showing.
    if (initizalized) {
        return;
    }
    if (shouldSpawnEventTrigger && !GetComponent<platform::PointerEventReceiver>()) {
        gameObject().AddComponent<platform::PointerEventReceiver>();
    }
    StartRoutine(SetUpWhenActive());
}

platform::Button* CustomButton::Selectable() {
    // A failed search is not remembered, so a button added later is still found.
    if (!button) {
        button = GetComponent<platform::Button>();
    }
    return button;
}

bool CustomButton::ButtonInteractable() {
    platform::Button* selectable = Selectable();
    return selectable && selectable->interactable;
}

platform::Routine CustomButton::SetUpWhenActive() {
    while (!gameObject().activeInHierarchy()) {
        co_await platform::NextFrame{};
    }
    co_await platform::EndOfFrame{};
    GetInformations();
}

}  // namespace kickrally
