#pragma once
// The pointer notifications a component of an interface object receives, to override. The
// event system delivers them to every active component that derives from this on the object
// the pointer pressed (the widget hit, or the nearest object above it with a handler):
//
//   OnPointerDown   the pointer went down on the object (only if its button is interactable and
//                   no other pointer holds the object);
//   OnPointerExit   the held pointer left the object, or something else now covers it there;
//   OnPointerEnter  the held pointer came back over it;
//   OnPointerUp     the held pointer was lifted anywhere, was cancelled, or the press was
//                   handed to a scroll view's drag;
//   OnPointerClick  after OnPointerUp, when it was lifted over the object and the object still
//                   accepts input (a release outside, a cancelled touch or a drag is no click).
//
// Hovering with no button held tells nothing: a touch screen has no hover.

#include "platform/ui/pointer_event_data.hpp"

namespace platform {

class PointerHandler {
  public:
    virtual ~PointerHandler() = default;

    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
};

}  // namespace platform
