#pragma once
// Routes fingers and mouse buttons to the interface: each frame, right after the input is read,
// every pointer that went down, moved or came up is hit-tested against the canvases (see
// PointerRaycaster) and its notifications go to the widget it pressed (see PointerHandler,
// DragHandler, ScrollHandler). The wheel goes to the scroll view under the mouse.
//
// Rules of a press:
//   - it belongs to the topmost widget that catches pointers under it, for the rest of its life:
//     dragging onto another widget or off the interface never moves it, and a pointer that went
//     down where no widget catches it (the court) never presses a widget it passes over later;
//   - a press on a button that is not interactable, or under a canvas group that is not, is
//     caught and goes nowhere: no notification, no click, and nothing under it sees it either;
//   - a widget is held by one pointer at a time; a second finger on it is caught and ignored;
//   - a press inside a scroll view that travels kDragThreshold canvas units becomes the scroll
//     view's drag: the widget pressed is let go (OnPointerUp, no click).
// Game code that reads raw input (the swipe input) asks IsPointerClaimed, so that a press on
// the interface is never also a swipe.

#include <vector>

#include "platform/engine.hpp"
#include "platform/ui/pointer_event_data.hpp"
#include "platform/weak_ref.hpp"

namespace platform {

class PointerRaycaster;

class EventSystem : public EngineSystem {
  public:
    // How far, in canvas units, a held pointer travels before its press becomes a drag.
    static constexpr float kDragThreshold = 20;

    static constexpr int MousePointerId(int button) { return -1 - button; }

    explicit EventSystem(Engine& engine) : engine_(engine) {}

    // True while the pointer (a finger's id or MousePointerId) is held after going down on a
    // widget that catches pointers, and in the frame it comes up.
    static bool IsPointerClaimed(int pointerId);
    // Whether a widget that catches pointers lies under the pixel now.
    static bool IsPointerOverInterface(Vec2 pixel);

    void BeginFrame() override;

  private:
    enum class Step { Press, Move, Release, Cancel };
    struct Pointer {
        PointerEventData data;
        bool claimed = false;
        WeakRef<Component> pressed;  // a handler on the object pressed
        bool over = false;
        WeakRef<Component> dragged;  // a drag handler on the object that may drag
        bool dragging = false;
        bool lifted = false;
    };

    static EventSystem& Current();
    bool AnyPointerActivity() const;
    void RouteTouches(const PointerRaycaster& raycaster);
    void RouteMouse(const PointerRaycaster& raycaster);
    void RouteWheel(const PointerRaycaster& raycaster);
    void Route(int pointerId, int button, Vec2 position, Step step,
               const PointerRaycaster& raycaster);
    void Press(Pointer& pointer, const PointerRaycaster& raycaster);
    void Move(Pointer& pointer, const PointerRaycaster& raycaster);
    void Release(Pointer& pointer, bool cancelled, const PointerRaycaster& raycaster);
    void BeginDrag(Pointer& pointer);
    // Whether the pointer is over its pressed object now, and the object still takes input.
    bool OverPressed(const Pointer& pointer, const PointerRaycaster& raycaster,
                     bool& accepts) const;
    bool HeldByAnother(const SceneObject& object) const;
    Pointer* Find(int pointerId);

    Engine& engine_;
    std::vector<Pointer> pointers_;
};

}  // namespace platform
