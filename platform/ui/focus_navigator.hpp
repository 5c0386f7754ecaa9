#pragma once
// Plays the interface without a pointer: Tab and the arrow keys (or a controller's d-pad) move
// a focus ring between the buttons and sliders of the screen on top, Enter (or the controller's
// south button) presses the button in focus, and the left and right keys move a slider in focus.
// (Escape, going back, is the game's own.)
//
// The screen on top is whatever a pointer would reach: a button or slider counts while a press
// at its centre would land on it, so a panel over the court or a screen that has slid away
// hides what lies under it. A button inside a scroll view counts while the scroll view can be
// reached, and the view scrolls to show it when it takes the focus.
//
// The ring shows from the first key of the menus on, and goes when the user presses with a
// finger or the mouse; while it shows, a screen that gives way to another hands the focus to
// the new one's first button (in reading order: top to bottom, left to right).

#include <optional>
#include <vector>

#include "platform/engine.hpp"
#include "platform/math.hpp"
#include "platform/weak_ref.hpp"

namespace platform {

class PointerRaycaster;
class Widget;

class FocusNavigator : public EngineSystem {
  public:
    enum class Direction { Up, Down, Left, Right };

    // A slider in focus moves by this share of its range per key press.
    static constexpr float kSliderStep = 0.05f;

    explicit FocusNavigator(Engine& engine) : engine_(engine) {}

    // The button or slider in focus, if any.
    static Widget* focused();
    // Where the ring is drawn, in pixels: the focus's rectangle, while the ring shows.
    static std::optional<Rect2> ringRect();
    // Whether the screen on top has buttons or sliders to move between: the menus then have the
    // arrow keys and Enter, which a match otherwise aims and kicks with.
    static bool HasTargets();

    // While a screen reads the keys itself (a control being rebound), the menus' keys do
    // nothing.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    // Whether the keys of this frame are such a screen's: it reads them now, or read them until
    // this frame (the key that ended a rebinding).
    bool keysTaken() const;

    // The steps the keys take, for the game and the tests alike.
    void Focus(Widget* widget);
    void Move(Direction direction);
    void Next(bool backwards);
    void Press();

    void BeginFrame() override;

  private:
    struct Target {
        Widget* widget;
        Rect2 rect;  // pixels
        Vec2 centre;
    };

    static FocusNavigator& Current();
    // The targets of this frame, gathered at the first ask.
    const std::vector<Target>& Targets();
    void Gather(const PointerRaycaster& raycaster, const SceneObject& object,
                std::vector<Target>& found) const;
    bool Reachable(const PointerRaycaster& raycaster, const Widget& widget, Rect2 rect) const;
    const Target* FocusedTarget();
    void ReadKeys();
    void ScrollIntoView(const Widget& widget);

    Engine& engine_;
    WeakRef<Widget> focus_;
    bool ringShown_ = false;
    bool paused_ = false;
    std::vector<Target> targets_;
    std::int64_t gatheredFrame_ = -1;
    std::int64_t releasedFrame_ = -1;
};

}  // namespace platform
