#pragma once
// Drags of a held pointer, for the components that move with the finger (scroll views). The
// event system delivers them to the nearest object at or above the widget pressed that has a
// handler, once the pointer has travelled EventSystem::kDragThreshold canvas units from where
// it went down; from then on the press is no click.

#include "platform/ui/pointer_event_data.hpp"

namespace platform {

class DragHandler {
  public:
    virtual ~DragHandler() = default;

    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace platform
