#pragma once
// A horizontal slider for a setting (a sensitivity, the volume): a press on its track jumps the
// value to the pointer, and dragging moves it with the pointer, always inside minValue to
// maxValue. The handle, an object under the slider, sits at the value's place along the track,
// and the fill, a picture over the track, shows the share from the left.

#include <utility>

#include "platform/ui/drag_handler.hpp"
#include "platform/ui/listener_list.hpp"
#include "platform/ui/pointer_handler.hpp"
#include "platform/widgets.hpp"

namespace platform {

class Slider : public Widget, public PointerHandler, public DragHandler {
  public:
    using Listener = ListenerList<float>::Listener;

    Slider() { raycastTarget = true; }

    float minValue = 0;
    float maxValue = 1;
    SceneObject* handle = nullptr;
    Image* fill = nullptr;

    float value() const { return value_; }
    // The value clamped to the range; the listeners hear of a change.
    void SetValue(float value);
    // Shows a value read from elsewhere (the stored setting) without telling the listeners.
    void SetValueWithoutNotify(float value);
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;

    int AddListener(Listener listener) { return listeners_.AddListener(std::move(listener)); }
    void RemoveListener(int id) { listeners_.RemoveListener(id); }

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

  private:
    float Clamp(float value) const;
    float ValueAt(Vec2 pixel) const;
    void Show();

    float value_ = 0;
    ListenerList<float> listeners_;
};

}  // namespace platform
