#pragma once
// Turns of the mouse wheel, delivered to the nearest object at or above the widget under the
// mouse that has a handler (a scroll view).

#include "platform/ui/pointer_event_data.hpp"

namespace platform {

class ScrollHandler {
  public:
    virtual ~ScrollHandler() = default;

    virtual void OnScroll(const PointerEventData&) {}
};

}  // namespace platform
