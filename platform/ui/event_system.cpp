/*
 * Turns each frame's touches, mouse buttons and wheel into calls on interface components.
 * BeginFrame drops the pointers lifted in the previous frame, then builds one raycaster and hands
 * it to the routers; Route finds or makes the pointer's entry in pointers_ and passes it to Press,
 * Move or Release. Press stores weak references to the objects that may receive the click and the
 * drag, and the later steps work from those instead of picking new targets. The wheel keeps no
 * entry and is delivered straight from a raycast.
 */
#include "platform/ui/event_system.hpp"

#include <algorithm>

#include "platform/input.hpp"
#include "platform/scene_object.hpp"
#include "platform/ui/drag_handler.hpp"
#include "platform/ui/pointer_handler.hpp"
#include "platform/ui/pointer_raycaster.hpp"
#include "platform/ui/scroll_handler.hpp"
#include "platform/widgets.hpp"

namespace platform {
namespace {

// The first active handler of kind T on the object.
template <class T>
Component* HandlerOn(const SceneObject& object) {
    for (const auto& c : object.components()) {
        if (c->isActiveAndEnabled() && dynamic_cast<T*>(c.get())) {
            return c.get();
        }
    }
    return nullptr;
}

// The handler of kind T nearest at or above the widget hit, within the widget's canvas.
template <class T>
Component* HandlerAbove(const Widget* widget) {
    for (const SceneObject* o = widget ? &widget->gameObject() : nullptr; o; o = o->parent()) {
        if (Component* c = HandlerOn<T>(*o)) {
            return c;
        }
        // Tested after the handlers, so one on the canvas object itself is found, while a nested
        // canvas passes nothing to the objects around it.
        if (o->GetComponent<Canvas>()) {
            break;
        }
    }
    return nullptr;
}

// An object without buttons takes input, since all_of is true for an empty list; with several, one
// non-interactable button refuses for the whole object.
bool TakesInput(const SceneObject& object, bool groupsInteractable) {
    if (!groupsInteractable) {
        return false;
    }
    auto buttons = object.GetComponents<Button>();
    return std::all_of(buttons.begin(), buttons.end(), [](Button* b) { return b->interactable; });
}

// Calls every active handler of kind T on the target's object. Handles are taken first, so a
// handler that destroys its neighbours (a button that closes its screen) leaves no dangling call.
template <class T, class Call>
void Deliver(const WeakRef<Component>& target, Call call) {
    Component* c = target.get();
    if (!c) {
        return;
    }
    std::vector<WeakRef<Component>> handlers;
    for (const auto& each : c->gameObject().components()) {
        if (dynamic_cast<T*>(each.get())) {
            handlers.push_back(each->handle());
        }
    }
    for (const auto& handler : handlers) {
        Component* live = handler.get();
        if (live && live->isActiveAndEnabled()) {
            call(*dynamic_cast<T*>(live));
        }
    }
}

}  // namespace

EventSystem& EventSystem::Current() {
    return Engine::Get().eventSystem();
}

bool EventSystem::IsPointerClaimed(int pointerId) {
    const Pointer* pointer = Current().Find(pointerId);
    return pointer && pointer->claimed;
}

bool EventSystem::IsPointerOverInterface(Vec2 pixel) {
    Engine& engine = Engine::Get();
    return static_cast<bool>(
        PointerRaycaster(engine.enabledCanvases(), engine.screenSize()).Raycast(pixel));
}

void EventSystem::BeginFrame() {
    // Lifted pointers are kept until the next frame so that IsPointerClaimed still answers true in
    // the frame they came up.
    std::erase_if(pointers_, [](const Pointer& p) { return p.lifted; });
    if (!AnyPointerActivity()) {
        return;
    }
    PointerRaycaster raycaster(engine_.enabledCanvases(), engine_.screenSize());
    RouteTouches(raycaster);
    RouteMouse(raycaster);
    RouteWheel(raycaster);
}

bool EventSystem::AnyPointerActivity() const {
    if (!pointers_.empty() || Input::touchCount() > 0 || Input::mouseScrollDelta() != Vec2{}) {
        return true;
    }
    for (int b = 0; b < kMouseButtonCount; ++b) {
        if (Input::GetMouseButton(b) || Input::GetMouseButtonUp(b)) {
            return true;
        }
    }
    return false;
}

void EventSystem::RouteTouches(const PointerRaycaster& raycaster) {
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch touch = Input::GetTouch(i);
        // Phases other than these three become Move, so a finger resting still is hit-tested too
        // and gets an exit if its widget slides away.
        Step step = touch.phase == TouchPhase::Began      ? Step::Press
                    : touch.phase == TouchPhase::Ended    ? Step::Release
                    : touch.phase == TouchPhase::Canceled ? Step::Cancel
                                                          : Step::Move;
        Route(touch.fingerId, 0, touch.position, step, raycaster);
    }
}

void EventSystem::RouteMouse(const PointerRaycaster& raycaster) {
    Vec2 position = Input::mousePosition();
    for (int b = 0; b < kMouseButtonCount; ++b) {
        if (Input::GetMouseButtonDown(b)) {
            Route(MousePointerId(b), b, position, Step::Press, raycaster);
        } else if (Input::GetMouseButtonUp(b)) {
            Route(MousePointerId(b), b, position, Step::Release, raycaster);
        } else if (Input::GetMouseButton(b)) {
            Route(MousePointerId(b), b, position, Step::Move, raycaster);
        }
    }
}

void EventSystem::RouteWheel(const PointerRaycaster& raycaster) {
    Vec2 notches = Input::mouseScrollDelta();
    if (notches == Vec2{}) {
        return;
    }
    PointerRaycaster::Hit hit = raycaster.Raycast(Input::mousePosition());
    Component* target = hit.groupsInteractable ? HandlerAbove<ScrollHandler>(hit.widget) : nullptr;
    PointerEventData data{MousePointerId(0), 0, Input::mousePosition(), Input::mousePosition(),
                          notches};
    Deliver<ScrollHandler>(target ? target->handle() : WeakRef<Component>{},
                           [&](ScrollHandler& h) { h.OnScroll(data); });
}

void EventSystem::Route(int pointerId, int button, Vec2 position, Step step,
                        const PointerRaycaster& raycaster) {
    Pointer* pointer = Find(pointerId);
    if (step == Step::Press) {
        // An entry still present under this id is closed as cancelled, so its widget gets
        // OnPointerUp without a click and a running drag gets OnEndDrag; then it is reset for the
        // new press.
        if (pointer) {
            Release(*pointer, true, raycaster);  // its release was never seen
            *pointer = {};
        } else {
            pointer = &pointers_.emplace_back();
        }
        pointer->data = {pointerId, button, position, position, {}};
        Press(*pointer, raycaster);
        return;
    }
    if (!pointer || pointer->lifted) {
        return;  // went down before the interface was listening
    }
    pointer->data.position = position;
    if (step == Step::Move) {
        Move(*pointer, raycaster);
    } else {
        Release(*pointer, step == Step::Cancel, raycaster);
    }
}

void EventSystem::Press(Pointer& pointer, const PointerRaycaster& raycaster) {
    PointerRaycaster::Hit hit = raycaster.Raycast(pointer.data.position);
    // Claimed as soon as a widget catches the pointer, even if the checks below refuse the press.
    pointer.claimed = static_cast<bool>(hit);
    if (!hit) {
        return;
    }
    Component* handler = HandlerAbove<PointerHandler>(hit.widget);
    if (handler && TakesInput(handler->gameObject(), hit.groupsInteractable) &&
        !HeldByAnother(handler->gameObject())) {
        pointer.pressed = handler->handle();
        pointer.over = true;
        Deliver<PointerHandler>(pointer.pressed,
                                [&](PointerHandler& h) { h.OnPointerDown(pointer.data); });
    }
    // Chosen apart from the press: a drag can start on a button that is not interactable or is
    // held by another finger, but not under a canvas group that is not interactable.
    if (Component* drag = HandlerAbove<DragHandler>(hit.widget); drag && hit.groupsInteractable) {
        pointer.dragged = drag->handle();
    }
}

void EventSystem::Move(Pointer& pointer, const PointerRaycaster& raycaster) {
    if (pointer.dragging) {
        Deliver<DragHandler>(pointer.dragged, [&](DragHandler& h) { h.OnDrag(pointer.data); });
        return;
    }
    bool accepts = false;
    // Enter and exit come only when the state flips. `accepts` is not read here, so a button that
    // stops being interactable while held still gets them.
    if (pointer.pressed && OverPressed(pointer, raycaster, accepts) != pointer.over) {
        pointer.over = !pointer.over;
        Deliver<PointerHandler>(pointer.pressed, [&](PointerHandler& h) {
            pointer.over ? h.OnPointerEnter(pointer.data) : h.OnPointerExit(pointer.data);
        });
    }
    // Pointer positions are pixels, so the threshold is converted from canvas units: at a unit
    // scale of 2, 20 units are 40 pixels, measured straight from the press position.
    float threshold = kDragThreshold * raycaster.layout().unitScale();
    if (pointer.dragged &&
        (pointer.data.position - pointer.data.pressPosition).Magnitude() >= threshold) {
        BeginDrag(pointer);
    }
}

// When press and drag belong to different objects, the pressed one is let go first. On the same
// object the press is kept, so OnPointerUp arrives at release and `dragging` rules out the click.
void EventSystem::BeginDrag(Pointer& pointer) {
    bool sameObject =
        pointer.pressed && &pointer.pressed->gameObject() == &pointer.dragged->gameObject();
    if (pointer.pressed && !sameObject) {
        Deliver<PointerHandler>(pointer.pressed, [&](PointerHandler& h) {
            // A pointer that had already left got its exit from Move, so it is not sent twice.
            if (pointer.over) {
                h.OnPointerExit(pointer.data);
            }
            h.OnPointerUp(pointer.data);
        });
        // Cleared so that Release sends no second OnPointerUp and another pointer may press the
        // object.
        pointer.pressed = {};
    }
    pointer.dragging = true;
    Deliver<DragHandler>(pointer.dragged, [&](DragHandler& h) {
        h.OnBeginDrag(pointer.data);
        h.OnDrag(pointer.data);
    });
}

void EventSystem::Release(Pointer& pointer, bool cancelled, const PointerRaycaster& raycaster) {
    // Set before the handlers run, so HeldByAnother no longer counts this pointer.
    pointer.lifted = true;
    if (pointer.pressed) {
        bool accepts = false;
        // Decided before OnPointerUp, whose handlers may move, hide or disable the object and so
        // change the hit test.
        bool click =
            OverPressed(pointer, raycaster, accepts) && accepts && !cancelled && !pointer.dragging;
        Deliver<PointerHandler>(pointer.pressed,
                                [&](PointerHandler& h) { h.OnPointerUp(pointer.data); });
        if (click) {
            Deliver<PointerHandler>(pointer.pressed,
                                    [&](PointerHandler& h) { h.OnPointerClick(pointer.data); });
        }
    }
    if (pointer.dragging) {
        Deliver<DragHandler>(pointer.dragged, [&](DragHandler& h) { h.OnEndDrag(pointer.data); });
    }
}

// Compares objects, not widgets: hitting a label below the pressed button in the tree leads up to
// the same button and counts as over. The raycast returns the topmost widget, so an unrelated one
// covering the button makes the result false. `accepts` can be true only when the pointer is over.
bool EventSystem::OverPressed(const Pointer& pointer, const PointerRaycaster& raycaster,
                              bool& accepts) const {
    PointerRaycaster::Hit hit = raycaster.Raycast(pointer.data.position);
    Component* handler = HandlerAbove<PointerHandler>(hit.widget);
    Component* pressed = pointer.pressed.get();
    bool over = handler && pressed && &handler->gameObject() == &pressed->gameObject();
    accepts = over && TakesInput(handler->gameObject(), hit.groupsInteractable);
    return over;
}

bool EventSystem::HeldByAnother(const SceneObject& object) const {
    return std::any_of(pointers_.begin(), pointers_.end(), [&](const Pointer& p) {
        return !p.lifted && p.pressed && &p.pressed->gameObject() == &object;
    });
}

// The result points into pointers_, so adding or erasing an entry invalidates it.
EventSystem::Pointer* EventSystem::Find(int pointerId) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [&](const Pointer& p) { return p.data.pointerId == pointerId; });
    return it == pointers_.end() ? nullptr : &*it;
}

}  // namespace platform
