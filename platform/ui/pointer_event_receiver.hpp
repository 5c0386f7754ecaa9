#pragma once
// Lets other components listen to an interface object's pointer notifications without being a
// pointer handler themselves (a tutorial waiting for a press, a sound on release). Put it on
// the object whose widget catches pointers; see PointerHandler for when each one comes.

#include "platform/component.hpp"
#include "platform/ui/listener_list.hpp"
#include "platform/ui/pointer_handler.hpp"

namespace platform {

class PointerEventReceiver : public Component, public PointerHandler {
  public:
    ListenerList<const PointerEventData&> onPointerDown, onPointerUp, onPointerEnter, onPointerExit,
        onPointerClick;

    void OnPointerDown(const PointerEventData& data) override { onPointerDown.Raise(data); }
    void OnPointerUp(const PointerEventData& data) override { onPointerUp.Raise(data); }
    void OnPointerEnter(const PointerEventData& data) override { onPointerEnter.Raise(data); }
    void OnPointerExit(const PointerEventData& data) override { onPointerExit.Raise(data); }
    void OnPointerClick(const PointerEventData& data) override { onPointerClick.Raise(data); }
};

}  // namespace platform
