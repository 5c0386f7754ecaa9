#pragma once
// The way raw input enters the game: the window, a headless run's scripted user and the tests
// all report touches, mouse, keys and game controllers through this one interface, so a scripted
// player goes through the very path a person's fingers do. Positions are in pixels, origin
// bottom-left, y up.

#include "platform/math.hpp"

namespace platform {

// The keys the game, its menus and its debug cheats read.
enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Space,
    Escape,
    Return,
    Tab,
    Backspace,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    // The modifiers, each side apart: the developer cheats hold Left Control.
    LeftControl,
    RightControl,
    LeftShift,
    RightShift,
    LeftAlt,
    RightAlt
};

constexpr int kKeyCount = static_cast<int>(Key::RightAlt) + 1;

// Mouse buttons: 0 left, 1 right, 2 middle.
constexpr int kMouseButtonCount = 3;

// The buttons of a game controller, named by where they sit: South is the lower face button,
// East the right one, whatever the controller prints on them.
enum class GamepadButton {
    South,
    East,
    West,
    North,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight
};

constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::DpadRight) + 1;

// The sticks run from -1 to 1, x to the right and y away from the user (up); the triggers from
// 0 (released) to 1.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::RightTrigger) + 1;

class InputDriver {
  public:
    virtual ~InputDriver() = default;

    // A finger, known by its id while it stays on the screen.
    virtual void TouchDown(int id, Vec2 position) = 0;
    virtual void TouchMove(int id, Vec2 position) = 0;
    virtual void TouchUp(int id, Vec2 position) = 0;
    // The system took the touch away (a call, a gesture of the operating system).
    virtual void TouchCancel(int id, Vec2 position) = 0;

    virtual void MouseDown(int button, Vec2 position) = 0;
    virtual void MouseMove(Vec2 position) = 0;
    virtual void MouseUp(int button, Vec2 position) = 0;
    // A turn of the wheel in notches: y positive away from the user, x positive to the right.
    virtual void MouseWheel(Vec2 notches) = 0;

    virtual void KeyDown(Key key) = 0;
    virtual void KeyUp(Key key) = 0;

    // The game's window gained or lost the keyboard focus (the user switched to another window).
    virtual void FocusChanged(bool /*focused*/) {}

    // A game controller, known by its id while it stays plugged in.
    virtual void GamepadAdded(int /*id*/) {}
    virtual void GamepadRemoved(int /*id*/) {}
    virtual void GamepadButtonDown(int /*id*/, GamepadButton /*button*/) {}
    virtual void GamepadButtonUp(int /*id*/, GamepadButton /*button*/) {}
    virtual void GamepadAxisMoved(int /*id*/, GamepadAxis /*axis*/, float /*value*/) {}
};

}  // namespace platform
