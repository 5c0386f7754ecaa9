/*
 * Moves a focus between the widgets a pointer could press, driven by keys and controller buttons
 * read in BeginFrame. At the first ask in a frame the enabled canvases are walked, widgets that a
 * raycast shows to be reachable are kept, and the sorted list is cached for the moves, the tabbing
 * and the ring. The focus is a weak handle looked up in that list, so a widget that is gone or
 * covered stops being found without anyone clearing it. Pointers into the list last only until it
 * is gathered again.
 */
#include "platform/ui/focus_navigator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/input.hpp"
#include "platform/render/canvas_layout.hpp"
#include "platform/scene_object.hpp"
#include "platform/ui/pointer_raycaster.hpp"
#include "platform/ui/scroll_view.hpp"
#include "platform/ui/slider.hpp"
#include "platform/widgets.hpp"

namespace platform {
namespace {

// Buttons whose centres lie this close in height share a row of the reading order.
constexpr float kRowTolerance = 8;
// How much a step aside counts against a target, next to a step in the arrow's direction.
constexpr float kAsideWeight = 2;

// The object counts as within itself, and a null object is within nothing.
bool IsWithin(const SceneObject* object, const SceneObject& ancestor) {
    for (; object; object = object->parent()) {
        if (object == &ancestor) {
            return true;
        }
    }
    return false;
}

ScrollView* ScrollViewAbove(const SceneObject& object) {
    for (const SceneObject* o = object.parent(); o; o = o->parent()) {
        if (auto* scroll = o->GetComponent<ScrollView>(); scroll && scroll->isActiveAndEnabled()) {
            return scroll;
        }
        // Tested after the scroll view, so one on the canvas's own object still counts, while one
        // beyond the canvas does not.
        if (o->GetComponent<Canvas>()) {
            break;
        }
    }
    return nullptr;
}

bool Navigable(const Widget& widget) {
    if (!widget.navigable || !widget.isActiveAndEnabled()) {
        return false;
    }
    if (auto* button = dynamic_cast<const Button*>(&widget)) {
        return button->interactable;
    }
    // A widget that is neither a button nor a slider stays out, even with navigable set.
    return dynamic_cast<const Slider*>(&widget) != nullptr;
}

Vec2 CentreOf(Rect2 rect) {
    return {rect.xMin + rect.width * 0.5f, rect.yMin + rect.height * 0.5f};
}

bool ReadingOrder(Vec2 a, Vec2 b) {
    if (std::abs(a.y - b.y) > kRowTolerance) {
        // Pixels count y upwards, so the larger y is the upper row and comes first.
        return a.y > b.y;
    }
    return a.x < b.x;
}

}  // namespace

FocusNavigator& FocusNavigator::Current() {
    return Engine::Get().focusNavigator();
}

Widget* FocusNavigator::focused() {
    return Current().focus_.get();
}

std::optional<Rect2> FocusNavigator::ringRect() {
    FocusNavigator& self = Current();
    if (!self.ringShown_) {
        return std::nullopt;
    }
    const Target* target = self.FocusedTarget();
    return target ? std::optional<Rect2>(target->rect) : std::nullopt;
}

void FocusNavigator::SetPaused(bool paused) {
    // Only the step from paused to running stamps the frame, so a repeated SetPaused(false) takes
    // no keys. keysTaken then holds for the rest of this frame and lapses by itself when the frame
    // count moves on.
    if (paused_ && !paused) {
        releasedFrame_ = engine_.clock().frameCount();
    }
    paused_ = paused;
}

bool FocusNavigator::keysTaken() const {
    return paused_ || releasedFrame_ == engine_.clock().frameCount();
}

bool FocusNavigator::HasTargets() {
    return !Current().Targets().empty();
}

const std::vector<FocusNavigator::Target>& FocusNavigator::Targets() {
    if (gatheredFrame_ != engine_.clock().frameCount()) {
        gatheredFrame_ = engine_.clock().frameCount();
        targets_.clear();
        // One raycaster serves the whole gathering, so the canvases are sorted once rather than
        // for each widget.
        PointerRaycaster raycaster(engine_.enabledCanvases(), engine_.screenSize());
        for (const Canvas* canvas : engine_.enabledCanvases()) {
            Gather(raycaster, canvas->gameObject(), targets_);
        }
        std::stable_sort(targets_.begin(), targets_.end(), [](const Target& a, const Target& b) {
            return ReadingOrder(a.centre, b.centre);
        });
    }
    return targets_;
}

void FocusNavigator::Gather(const PointerRaycaster& raycaster, const SceneObject& object,
                            std::vector<Target>& found) const {
    for (const auto& component : object.components()) {
        auto* widget = dynamic_cast<Widget*>(component.get());
        if (!widget || !Navigable(*widget)) {
            continue;
        }
        Rect2 rect = CanvasLayout::RectOf(raycaster.layout().PlacementOf(object), widget->size);
        if (Reachable(raycaster, *widget, rect)) {
            found.push_back({widget, rect, CentreOf(rect)});
        }
    }
    for (const auto& child : object.children()) {
        // An enabled nested canvas has its own entry in the loop of Targets, so descending into it
        // here would list its widgets twice.
        if (child->activeInHierarchy() && !child->GetComponent<Canvas>()) {
            Gather(raycaster, *child, found);
        }
    }
}

bool FocusNavigator::Reachable(const PointerRaycaster& raycaster, const Widget& widget,
                               Rect2 rect) const {
    const SceneObject* reached = &widget.gameObject();
    Vec2 probe = CentreOf(rect);
    // Out of its scroll view's sight, a tile counts while the view itself can be reached.
    if (ScrollView* scroll = ScrollViewAbove(widget.gameObject())) {
        Rect2 view = CanvasLayout::RectOf(raycaster.layout().PlacementOf(scroll->gameObject()),
                                          scroll->size);
        // With a view from y 100 to 500, a tile centred at y 60 is out of sight, so the probe
        // moves to y 300 and a hit on the scroll view, or on anything inside it, will do. A tile
        // whose centre is in view must be hit itself.
        if (!view.Contains(probe)) {
            reached = &scroll->gameObject();
            probe = CentreOf(view);
        }
    }
    PointerRaycaster::Hit hit = raycaster.Raycast(probe);
    // The hit may be a child lying on the widget, but a sibling or a panel over it rules the
    // widget out. The test of hit comes first because its widget is null on a miss.
    return hit && hit.groupsInteractable && IsWithin(&hit.widget->gameObject(), *reached);
}

const FocusNavigator::Target* FocusNavigator::FocusedTarget() {
    Widget* widget = focus_.get();
    if (!widget) {
        return nullptr;
    }
    // The search goes through the reachable targets, so a living widget that is covered or
    // switched off when they are gathered also yields null.
    for (const Target& target : Targets()) {
        if (target.widget == widget) {
            return &target;
        }
    }
    return nullptr;
}

void FocusNavigator::Focus(Widget* widget) {
    focus_ = widget ? widget->handleAs<Widget>() : WeakRef<Widget>{};
    ringShown_ = widget != nullptr;
    if (widget) {
        ScrollIntoView(*widget);
    }
}

void FocusNavigator::Move(Direction direction) {
    const Target* from = FocusedTarget();
    const std::vector<Target>& targets = Targets();
    // With no usable focus there is nowhere to measure from, so the first target in reading order
    // takes it, whatever the direction.
    if (!from) {
        Focus(targets.empty() ? nullptr : targets.front().widget);
        return;
    }
    if (auto* slider = dynamic_cast<Slider*>(from->widget);
        slider && (direction == Direction::Left || direction == Direction::Right)) {
        // A range of 0 to 10 gives steps of 0.5. Left and right stay with the slider even at the
        // end of its range; up and down leave it.
        float step = (slider->maxValue - slider->minValue) * kSliderStep;
        slider->SetValue(slider->value() + (direction == Direction::Right ? step : -step));
        return;
    }
    Vec2 way = direction == Direction::Up     ? Vec2{0, 1}
               : direction == Direction::Down ? Vec2{0, -1}
               : direction == Direction::Left ? Vec2{-1, 0}
                                              : Vec2{1, 0};
    const Target* best = nullptr;
    float bestScore = 0;
    for (const Target& target : targets) {
        Vec2 offset = target.centre - from->centre;
        float along = offset.x * way.x + offset.y * way.y;
        // Targets behind, or less than about a pixel ahead, do not lie in the arrow's direction.
        // If none is left, the focus stays where it is: moves do not wrap around.
        if (target.widget == from->widget || along <= 1) {
            continue;
        }
        // The cross product with the unit vector gives the sideways distance. Going right, an
        // offset of (100, 30) scores 100 + 2 * 30 = 160 and loses to (150, 0), which scores 150.
        float aside = std::abs(offset.x * way.y - offset.y * way.x);
        float score = along + kAsideWeight * aside;
        // The strict comparison leaves a tie with the target earlier in the list.
        if (!best || score < bestScore) {
            best = &target;
            bestScore = score;
        }
    }
    if (best) {
        Focus(best->widget);
    }
}

void FocusNavigator::Next(bool backwards) {
    const std::vector<Target>& targets = Targets();
    if (targets.empty()) {
        return;
    }
    const Target* from = FocusedTarget();
    auto count = static_cast<std::ptrdiff_t>(targets.size());
    // Without a focus, the start is chosen so that the step below lands on the first target going
    // forwards and on the last going backwards.
    std::ptrdiff_t index = from ? from - targets.data() : (backwards ? 0 : count - 1);
    // Going back adds count - 1 instead of subtracting 1, as % would give a negative index: with 4
    // targets, from 0, (0 + 3) % 4 = 3.
    index = (index + (backwards ? count - 1 : 1)) % count;
    Focus(targets[index].widget);
}

void FocusNavigator::Press() {
    const Target* target = FocusedTarget();
    if (!target) {
        Move(Direction::Down);  // the first press shows where the focus is
        return;
    }
    if (auto* button = dynamic_cast<Button*>(target->widget)) {
        // Dropped ahead of the click because the listeners run inside it and may ask for targets.
        // That would refill the list target points into, so only button is used from here on.
        gatheredFrame_ = -1;  // the click may change the screen
        button->Click();
    }
}

void FocusNavigator::BeginFrame() {
    if (Input::GetMouseButtonDown(0) || Input::touchCount() > 0) {
        ringShown_ = false;
    }
    if (!paused_) {
        ReadKeys();
    }
    // A screen that gave way to another hands the ring on to the new one.
    if (ringShown_ && !FocusedTarget()) {
        const std::vector<Target>& targets = Targets();
        // Set directly rather than through Focus, which would switch the ring off for a null
        // widget. The ring stays due while a screen has no targets, and the first frame that has
        // some gives them the focus.
        focus_ = targets.empty() ? WeakRef<Widget>{} : targets.front().widget->handleAs<Widget>();
        if (Widget* widget = focus_.get()) {
            ScrollIntoView(*widget);
        }
    }
}

void FocusNavigator::ReadKeys() {
    if (!Input::anyKeyDown() && Input::gamepadCount() == 0) {
        return;  // the ring moves only on a key or button that went down
    }
    auto key = [](Key k) { return Input::GetKeyDown(k); };
    auto pad = [](GamepadButton b) { return Input::GetGamepadButtonDown(b); };
    if (key(Key::Tab)) {
        Next(Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift));
    }
    struct {
        Key key;
        GamepadButton button;
        Direction direction;
    } const arrows[] = {{Key::UpArrow, GamepadButton::DpadUp, Direction::Up},
                        {Key::DownArrow, GamepadButton::DpadDown, Direction::Down},
                        {Key::LeftArrow, GamepadButton::DpadLeft, Direction::Left},
                        {Key::RightArrow, GamepadButton::DpadRight, Direction::Right}};
    for (const auto& arrow : arrows) {
        // The key is tested first, so targets are not gathered for an arrow that was not pressed.
        // Without targets, Move would clear the focus and the ring.
        if ((key(arrow.key) || pad(arrow.button)) && HasTargets()) {
            Move(arrow.direction);
        }
    }
    if ((key(Key::Return) || pad(GamepadButton::South)) && HasTargets()) {
        Press();
    }
}

void FocusNavigator::ScrollIntoView(const Widget& widget) {
    ScrollView* scroll = ScrollViewAbove(widget.gameObject());
    if (!scroll) {
        return;
    }
    CanvasLayout layout(engine_.screenSize());
    CanvasLayout::Placement viewPlacement = layout.PlacementOf(scroll->gameObject());
    Rect2 view = CanvasLayout::RectOf(viewPlacement, scroll->size);
    Rect2 item = CanvasLayout::RectOf(layout.PlacementOf(widget.gameObject()), widget.size);
    Vec2 offset = scroll->scrollOffset();
    // Content moved up (a larger y) shows what lies further down; moved left, what lies right.
    if (scroll->vertical) {
        if (item.yMin < view.yMin) {
            // The rectangles are in pixels and the offset in canvas units, hence the division. A
            // view bottom at 100 and an item bottom at 40 with a scale of 2 add 30. An item that
            // sticks out at both ends is aligned by its bottom edge.
            offset.y += (view.yMin - item.yMin) / viewPlacement.scale.y;
        } else if (item.yMax() > view.yMax()) {
            offset.y -= (item.yMax() - view.yMax()) / viewPlacement.scale.y;
        }
    }
    if (scroll->horizontal) {
        if (item.xMax() > view.xMax()) {
            offset.x += (item.xMax() - view.xMax()) / viewPlacement.scale.x;
        } else if (item.xMin < view.xMin) {
            offset.x -= (view.xMin - item.xMin) / viewPlacement.scale.x;
        }
    }
    scroll->SetScrollOffset(offset);
}

}  // namespace platform
