/*
 * Turns the pointer's place on the track into a value and keeps the handle and the fill in step
 * with it. Presses and drags go through ValueAt to SetValue; both setters clamp and redraw, but
 * only SetValue raises the listeners.
 */
#include "platform/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine.hpp"
#include "platform/render/canvas_layout.hpp"
#include "platform/scene_object.hpp"

namespace platform {

void Slider::SetValue(float value) {
    float clamped = Clamp(value);
    // Dragging on past the end of the track gives the same value again and raises nothing.
    if (clamped == value_) {
        return;
    }
    value_ = clamped;
    Show();
    listeners_.Raise(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Clamp(value);
    Show();
}

float Slider::normalizedValue() const {
    return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0;
}

void Slider::OnPointerDown(const PointerEventData& data) {
    if (data.primary()) {
        SetValue(ValueAt(data.position));
    }
}

void Slider::OnDrag(const PointerEventData& data) {
    if (data.primary()) {
        SetValue(ValueAt(data.position));
    }
}

float Slider::Clamp(float value) const {
    // A value that is no number (a damaged setting) shows as the lowest.
    if (std::isnan(value)) {
        return minValue;
    }
    // std::clamp needs its low bound not above its high one, so an inverted range collapses to
    // minValue.
    return std::clamp(value, minValue, std::max(minValue, maxValue));
}

float Slider::ValueAt(Vec2 pixel) const {
    CanvasLayout layout(engine().screenSize());
    Rect2 track = CanvasLayout::RectOf(layout.PlacementOf(gameObject()), size);
    // A track without width would divide by zero below; the value stays as it is.
    if (track.width <= 0) {
        return value_;
    }
    float share = std::clamp((pixel.x - track.xMin) / track.width, 0.0f, 1.0f);
    return minValue + share * (maxValue - minValue);
}

void Slider::Show() {
    float share = normalizedValue();
    if (handle) {
        Vec3 position = handle->localPosition();
        // Measured from the slider's centre: with size.x 200, a share of 0.75 gives x = 50.
        position.x = (share - 0.5f) * size.x;
        handle->SetLocalPosition(position);
    }
    if (fill) {
        fill->fillAmount = share;
    }
}

}  // namespace platform
