#pragma once
// The frame's input as game code reads it: the touches on the screen with their phases, the
// mouse buttons and position, and the keys. Raw events queue up through the InputDriver
// interface between frames and are applied at the start of the next frame, so that every
// component sees the same state for the whole frame.
//
// Phases: a touch is Began in the frame it went down, Moved when its position changed since the
// last frame, Stationary otherwise, Ended (or Canceled) in the frame it was lifted, and gone in
// the next. A press shorter than a frame is never lost: a touch, button or key that goes down and
// up between two frames is down in one frame and up in the next. A press shows where it went
// down: a touch or mouse that moves in the frame it went down shows the move in the next frame.
//
// Game controllers: one player holds them all, so a button is held while it is held on any
// controller, and an axis reads the controller that deflects it furthest.

#include <bitset>
#include <utility>
#include <vector>

#include "platform/engine.hpp"
#include "platform/input_driver.hpp"
#include "platform/math.hpp"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // pixels
    TouchPhase phase = TouchPhase::Began;
};

class Input : public EngineSystem, public InputDriver {
  public:
    // Touches in the order their fingers went down.
    static int touchCount();
    static Touch GetTouch(int index);
    static bool GetMouseButtonDown(int button);  // pressed this frame
    static bool GetMouseButton(int button);      // held
    static bool GetMouseButtonUp(int button);    // released this frame
    static Vec2 mousePosition();
    // Wheel notches turned this frame, summed (see InputDriver::MouseWheel).
    static Vec2 mouseScrollDelta();
    static bool GetKey(Key key);      // held
    static bool GetKeyDown(Key key);  // pressed this frame
    static bool anyKeyDown();         // whether any key was pressed this frame
    static bool anyKey();             // whether any key is held or was pressed this frame
    // Whether the game's window has the focus, and whether it lost it since the last frame.
    static bool hasFocus();
    static bool focusLost();
    // The controllers plugged in now, and whether one was unplugged since the last frame.
    static int gamepadCount();
    static bool gamepadLost();
    static bool GetGamepadButton(GamepadButton button);      // held
    static bool GetGamepadButtonDown(GamepadButton button);  // pressed this frame
    static float GetGamepadAxis(GamepadAxis axis);

    void TouchDown(int id, Vec2 position) override;
    void TouchMove(int id, Vec2 position) override;
    void TouchUp(int id, Vec2 position) override;
    void TouchCancel(int id, Vec2 position) override;
    void MouseDown(int button, Vec2 position) override;
    void MouseMove(Vec2 position) override;
    void MouseUp(int button, Vec2 position) override;
    void MouseWheel(Vec2 notches) override;
    void KeyDown(Key key) override;
    void KeyUp(Key key) override;
    void FocusChanged(bool focused) override;
    void GamepadAdded(int id) override;
    void GamepadRemoved(int id) override;
    void GamepadButtonDown(int id, GamepadButton button) override;
    void GamepadButtonUp(int id, GamepadButton button) override;
    void GamepadAxisMoved(int id, GamepadAxis axis, float value) override;

    void BeginFrame() override;

    // Also tells `tap` of every raw event as it arrives, before it is queued (a match being
    // recorded for its replay); null stops that.
    void SetTap(InputDriver* tap) { tap_ = tap; }

  private:
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        MouseDown,
        MouseMove,
        MouseUp,
        MouseWheel,
        KeyDown,
        KeyUp,
        PadAdded,
        PadRemoved,
        PadButtonDown,
        PadButtonUp,
        PadAxis
    };
    struct RawEvent {
        Kind kind;
        int id = 0;     // finger, mouse button, key or controller
        Vec2 position;  // pixels; notches for the wheel; an axis's value in x
        int code = 0;   // a controller's button or axis
    };
    struct Gamepad {
        int id = 0;
        std::bitset<kGamepadButtonCount> held, down, up;
        float axes[kGamepadAxisCount] = {};
    };
    struct TrackedTouch {
        Touch touch;
        Vec2 lastFramePosition;
    };
    // Events of one finger, of the mouse or of one key must be applied in order.
    using Stream = std::pair<int, int>;

    static Input& Current();
    static Stream StreamOf(const RawEvent& event);

    void ForgetLastFrame();
    // False when the event belongs to the next frame (it would undo this frame's press).
    bool Apply(const RawEvent& event);
    bool ApplyTouch(const RawEvent& event);
    bool ApplyMouse(const RawEvent& event);
    bool ApplyKey(const RawEvent& event);
    bool ApplyGamepad(const RawEvent& event);
    Gamepad* FindGamepad(int id);
    bool AnyButtonWentDown() const;
    void SettleTouchPhases();
    TrackedTouch* FindTouch(int id);

    std::vector<RawEvent> queue_;
    std::vector<TrackedTouch> touches_;
    bool mouseHeld_[kMouseButtonCount] = {};
    bool mouseDown_[kMouseButtonCount] = {};
    bool mouseUp_[kMouseButtonCount] = {};
    Vec2 mousePosition_;
    Vec2 mouseScrollDelta_;
    std::bitset<kKeyCount> keysHeld_, keysDown_, keysUp_;
    bool focused_ = true;
    bool focusLost_ = false;
    bool focusLostPending_ = false;
    std::vector<Gamepad> gamepads_;
    bool gamepadLost_ = false;
    InputDriver* tap_ = nullptr;
};

}  // namespace platform
