/*
 * Turns the pointer, wheel, key and controller events that arrive between frames into one steady
 * picture of the input per frame. The event methods pass each event to the tap, if there is one,
 * and queue it; BeginFrame clears what lasted one frame and replays the queue in order of arrival.
 * An event that would hide a change already made in this frame stays queued for the next, and so
 * does the rest of its stream. The static queries read the resulting state through the one engine,
 * so they need an engine to exist. Focus goes round the queue: hasFocus changes at once, while
 * focusLost is raised by the next BeginFrame.
 */
#include "platform/input.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>

namespace platform {
namespace {
// The first half of a Stream; the second half tells apart fingers, keys or a controller's codes
// within the family. The mouse has a single stream.
enum StreamFamily { kTouchStream, kMouseStream, kKeyStream, kGamepadStream };
// A controller's streams: one per button and axis, and one for its plugging in and out.
constexpr int kGamepadCodes = 64;
// Button codes count from 0 and axis codes follow from kGamepadButtonCount. Together they must
// stay below 63: an axis at 63 would share the plug stream, and one at 64 would fall into the next
// controller's range.
constexpr int kGamepadPlugCode = kGamepadCodes - 1;

// A touch in one of these phases stays in the list for the rest of its frame, so that the game can
// see it end; ForgetLastFrame then drops it.
bool Ending(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

// Guards the per-button arrays: a query for a button outside the range answers false, and an event
// for one is dropped.
bool ValidButton(int button) {
    return button >= 0 && button < kMouseButtonCount;
}
}  // namespace

Input& Input::Current() {
    return Engine::Get().input();
}

int Input::touchCount() {
    return static_cast<int>(Current().touches_.size());
}

// The index is a place in the list, not a finger id, and the same finger can move to a lower index
// once an earlier touch has ended and been dropped. Touches that ended this frame still count.
Touch Input::GetTouch(int index) {
    const auto& touches = Current().touches_;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        throw std::out_of_range("GetTouch(" + std::to_string(index) + ") with " +
                                std::to_string(touches.size()) + " touches on the screen");
    }
    return touches[index].touch;
}

bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && Current().mouseDown_[button];
}

bool Input::GetMouseButton(int button) {
    return ValidButton(button) && Current().mouseHeld_[button];
}

bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && Current().mouseUp_[button];
}

Vec2 Input::mousePosition() {
    return Current().mousePosition_;
}

Vec2 Input::mouseScrollDelta() {
    return Current().mouseScrollDelta_;
}

bool Input::GetKey(Key key) {
    return Current().keysHeld_[static_cast<int>(key)];
}

bool Input::GetKeyDown(Key key) {
    return Current().keysDown_[static_cast<int>(key)];
}

// Keyboard keys only; mouse and controller buttons are kept elsewhere and do not count.
bool Input::anyKeyDown() {
    return Current().keysDown_.any();
}

bool Input::anyKey() {
    const Input& input = Current();
    return input.keysHeld_.any() || input.keysDown_.any();
}

bool Input::hasFocus() {
    return Current().focused_;
}

// True for one frame after a loss, even if the focus is already back by then.
bool Input::focusLost() {
    return Current().focusLost_;
}

int Input::gamepadCount() {
    return static_cast<int>(Current().gamepads_.size());
}

bool Input::gamepadLost() {
    return Current().gamepadLost_;
}

// Controllers are not told apart: the button counts as held while at least one of them holds it.
bool Input::GetGamepadButton(GamepadButton button) {
    return std::ranges::any_of(Current().gamepads_, [&](const Gamepad& pad) {
        return pad.held[static_cast<int>(button)];
    });
}

bool Input::GetGamepadButtonDown(GamepadButton button) {
    return std::ranges::any_of(Current().gamepads_, [&](const Gamepad& pad) {
        return pad.down[static_cast<int>(button)];
    });
}

// Takes the value furthest from rest and keeps its sign: -0.8 on one controller and 0.5 on another
// give -0.8. On a tie the controller plugged in earlier wins, and with none the result is 0.
float Input::GetGamepadAxis(GamepadAxis axis) {
    float furthest = 0;
    for (const Gamepad& pad : Current().gamepads_) {
        float value = pad.axes[static_cast<int>(axis)];
        if (std::abs(value) > std::abs(furthest)) {
            furthest = value;
        }
    }
    return furthest;
}

void Input::FocusChanged(bool focused) {
    if (tap_) {
        tap_->FocusChanged(focused);
    }
    // A loss and a regain between two frames still tell the game that the user went away.
    focusLostPending_ = focusLostPending_ || (focused_ && !focused);
    focused_ = focused;
}

// The tap hears of the event on arrival, whichever frame it is later applied in. The other event
// methods follow the same pattern.
void Input::TouchDown(int id, Vec2 position) {
    if (tap_) {
        tap_->TouchDown(id, position);
    }
    queue_.push_back({Kind::TouchDown, id, position});
}

void Input::TouchMove(int id, Vec2 position) {
    if (tap_) {
        tap_->TouchMove(id, position);
    }
    queue_.push_back({Kind::TouchMove, id, position});
}

void Input::TouchUp(int id, Vec2 position) {
    if (tap_) {
        tap_->TouchUp(id, position);
    }
    queue_.push_back({Kind::TouchUp, id, position});
}

void Input::TouchCancel(int id, Vec2 position) {
    if (tap_) {
        tap_->TouchCancel(id, position);
    }
    queue_.push_back({Kind::TouchCancel, id, position});
}

void Input::MouseDown(int button, Vec2 position) {
    if (tap_) {
        tap_->MouseDown(button, position);
    }
    queue_.push_back({Kind::MouseDown, button, position});
}

void Input::MouseMove(Vec2 position) {
    if (tap_) {
        tap_->MouseMove(position);
    }
    queue_.push_back({Kind::MouseMove, 0, position});
}

void Input::MouseUp(int button, Vec2 position) {
    if (tap_) {
        tap_->MouseUp(button, position);
    }
    queue_.push_back({Kind::MouseUp, button, position});
}

// The notches travel in the event's position field; ApplyMouse adds them up instead of taking them
// for a place on the screen.
void Input::MouseWheel(Vec2 notches) {
    if (tap_) {
        tap_->MouseWheel(notches);
    }
    queue_.push_back({Kind::MouseWheel, 0, notches});
}

void Input::KeyDown(Key key) {
    if (tap_) {
        tap_->KeyDown(key);
    }
    queue_.push_back({Kind::KeyDown, static_cast<int>(key), {}});
}

void Input::KeyUp(Key key) {
    if (tap_) {
        tap_->KeyUp(key);
    }
    queue_.push_back({Kind::KeyUp, static_cast<int>(key), {}});
}

void Input::GamepadAdded(int id) {
    if (tap_) {
        tap_->GamepadAdded(id);
    }
    queue_.push_back({Kind::PadAdded, id, {}, kGamepadPlugCode});
}

void Input::GamepadRemoved(int id) {
    if (tap_) {
        tap_->GamepadRemoved(id);
    }
    queue_.push_back({Kind::PadRemoved, id, {}, kGamepadPlugCode});
}

void Input::GamepadButtonDown(int id, GamepadButton button) {
    if (tap_) {
        tap_->GamepadButtonDown(id, button);
    }
    queue_.push_back({Kind::PadButtonDown, id, {}, static_cast<int>(button)});
}

void Input::GamepadButtonUp(int id, GamepadButton button) {
    if (tap_) {
        tap_->GamepadButtonUp(id, button);
    }
    queue_.push_back({Kind::PadButtonUp, id, {}, static_cast<int>(button)});
}

// The tap gets the value as it came; the queued one is held to -1..1 and travels in the position's
// x. The code is shifted past the buttons so that an axis never shares a stream with one.
void Input::GamepadAxisMoved(int id, GamepadAxis axis, float value) {
    if (tap_) {
        tap_->GamepadAxisMoved(id, axis, value);
    }
    queue_.push_back({Kind::PadAxis,
                      id,
                      {std::clamp(value, -1.0f, 1.0f), 0},
                      kGamepadButtonCount + static_cast<int>(axis)});
}

void Input::BeginFrame() {
    ForgetLastFrame();
    focusLost_ = focusLostPending_;
    focusLostPending_ = false;
    std::vector<RawEvent> pending;
    // Emptying the queue first lets the loop put waiting events back into it while it walks the
    // old ones. They keep their order and stand ahead of whatever arrives later.
    pending.swap(queue_);
    // Once one event of a stream waits for the next frame, the rest of that stream waits too.
    std::set<Stream> waiting;
    for (const RawEvent& event : pending) {
        Stream stream = StreamOf(event);
        // The waiting test comes first, so a later event of a held-up stream is not applied ahead
        // of its turn. A key's down, up, down queued together take three frames: down in the
        // first, up in the second, down again in the third.
        if (waiting.count(stream) > 0 || !Apply(event)) {
            waiting.insert(stream);
            queue_.push_back(event);
        }
    }
    // Runs after the whole queue, so several moves of a finger in one frame count as one.
    SettleTouchPhases();
}

Input::Stream Input::StreamOf(const RawEvent& event) {
    switch (event.kind) {
        case Kind::TouchDown:
        case Kind::TouchMove:
        case Kind::TouchUp:
        case Kind::TouchCancel:
            return {kTouchStream, event.id};
        case Kind::MouseDown:
        case Kind::MouseMove:
        case Kind::MouseUp:
        case Kind::MouseWheel:
            // Buttons, moves and wheel share one stream, so a click cannot overtake the move that
            // led to it.
            return {kMouseStream, 0};
        case Kind::PadAdded:
        case Kind::PadRemoved:
        case Kind::PadButtonDown:
        case Kind::PadButtonUp:
        case Kind::PadAxis:
            // One number per controller and code: button code 3 of controller 2 gives 2 * 64 + 3 =
            // 131. A button that waits therefore does not hold up the sticks.
            return {kGamepadStream, event.id * kGamepadCodes + event.code};
        case Kind::KeyDown:
        case Kind::KeyUp:
            break;
    }
    return {kKeyStream, event.id};
}

// Clears only what lasts a single frame. Held buttons and keys, positions and axis values carry
// over until an event changes them.
void Input::ForgetLastFrame() {
    std::erase_if(touches_, [](const TrackedTouch& t) { return Ending(t.touch.phase); });
    // Until an event or a change of position says otherwise, a touch has stayed where it was.
    for (TrackedTouch& t : touches_) {
        t.touch.phase = TouchPhase::Stationary;
    }
    for (int b = 0; b < kMouseButtonCount; ++b) {
        mouseDown_[b] = mouseUp_[b] = false;
    }
    mouseScrollDelta_ = {};
    keysDown_.reset();
    keysUp_.reset();
    for (Gamepad& pad : gamepads_) {
        pad.down.reset();
        pad.up.reset();
    }
    gamepadLost_ = false;
}

// False means the event must wait for the next frame. True means it is done with, which includes
// stray events that changed nothing.
bool Input::Apply(const RawEvent& event) {
    switch (StreamOf(event).first) {
        case kTouchStream:
            return ApplyTouch(event);
        case kMouseStream:
            return ApplyMouse(event);
        case kGamepadStream:
            return ApplyGamepad(event);
        default:
            return ApplyKey(event);
    }
}

bool Input::ApplyTouch(const RawEvent& event) {
    TrackedTouch* tracked = FindTouch(event.id);
    if (event.kind == Kind::TouchDown) {
        if (!tracked) {
            touches_.push_back({{event.id, event.position, TouchPhase::Began}, event.position});
            return true;
        }
        if (Ending(tracked->touch.phase)) {
            return false;  // the same finger id comes back: a new touch, next frame
        }
        // A second down for a finger already on the screen only moves it; no new touch begins.
        tracked->touch.position = event.position;
        return true;
    }
    if (!tracked || Ending(tracked->touch.phase)) {
        return true;  // nothing on the screen under that id: a stray event
    }
    if (tracked->touch.phase == TouchPhase::Began) {
        // Moved or lifted in the frame it went down: let this frame see it begin where it went
        // down, so that a swipe measures from there.
        return false;
    }
    // The phase is left to SettleTouchPhases, which compares where the finger ends up with where
    // it was last frame.
    if (event.kind == Kind::TouchMove) {
        tracked->touch.position = event.position;
        return true;
    }
    tracked->touch.position = event.position;
    // A tap that goes down and up between two frames reads Began in the first frame and Ended in
    // the next, since the lift was held back above.
    tracked->touch.phase = event.kind == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
    return true;
}

bool Input::ApplyMouse(const RawEvent& event) {
    if (event.kind == Kind::MouseMove) {
        if (AnyButtonWentDown()) {
            return false;  // the press frame shows where the button went down
        }
        mousePosition_ = event.position;
        return true;
    }
    if (event.kind == Kind::MouseWheel) {
        mouseScrollDelta_ = mouseScrollDelta_ + event.position;
        return true;
    }
    int b = event.id;
    if (!ValidButton(b)) {
        return true;
    }
    bool pressing = event.kind == Kind::MouseDown;
    if (pressing ? mouseUp_[b] : mouseDown_[b]) {
        return false;  // the opposite change already happened this frame
    }
    mousePosition_ = event.position;
    // A repeated down or up still moves the pointer but does not count as another press or
    // release.
    if (mouseHeld_[b] != pressing) {
        mouseHeld_[b] = pressing;
        (pressing ? mouseDown_ : mouseUp_)[b] = true;
    }
    return true;
}

bool Input::ApplyKey(const RawEvent& event) {
    int k = event.id;
    bool pressing = event.kind == Kind::KeyDown;
    // A tap shorter than a frame still shows as a press in one frame and a release in the next.
    if (pressing ? keysUp_[k] : keysDown_[k]) {
        return false;
    }
    // A key held down repeats its down event; only the first one is a press.
    if (keysHeld_[k] != pressing) {
        keysHeld_[k] = pressing;
        (pressing ? keysDown_ : keysUp_)[k] = true;
    }
    return true;
}

bool Input::ApplyGamepad(const RawEvent& event) {
    Gamepad* pad = FindGamepad(event.id);
    if (event.kind == Kind::PadAdded) {
        // Adding a controller that is already known keeps its held buttons and axes.
        if (!pad) {
            Gamepad added;
            added.id = event.id;
            gamepads_.push_back(added);
        }
        return true;
    }
    if (!pad) {
        return true;  // a controller that is not plugged in: a stray event
    }
    if (event.kind == Kind::PadRemoved) {
        // Its held buttons and axes go with it, so no release is reported for them; gamepadLost is
        // the sign to watch. The pad pointer must not be used after this line.
        std::erase_if(gamepads_, [&](const Gamepad& p) { return p.id == event.id; });
        gamepadLost_ = true;
        return true;
    }
    if (event.kind == Kind::PadAxis) {
        // Takes off the shift added in GamepadAxisMoved. Axis events never wait, so the last value
        // of the frame wins.
        pad->axes[event.code - kGamepadButtonCount] = event.position.x;
        return true;
    }
    int b = event.code;
    bool pressing = event.kind == Kind::PadButtonDown;
    if (pressing ? pad->up[b] : pad->down[b]) {
        return false;
    }
    if (pad->held[b] != pressing) {
        pad->held[b] = pressing;
        (pressing ? pad->down : pad->up)[b] = true;
    }
    return true;
}

// The pointer leads into the list itself and holds only until a controller is added or removed.
Input::Gamepad* Input::FindGamepad(int id) {
    for (Gamepad& pad : gamepads_) {
        if (pad.id == id) {
            return &pad;
        }
    }
    return nullptr;
}

bool Input::AnyButtonWentDown() const {
    return std::ranges::any_of(mouseDown_, [](bool down) { return down; });
}

void Input::SettleTouchPhases() {
    for (TrackedTouch& t : touches_) {
        // Began, Ended and Canceled outrank Moved, so only a touch still marked Stationary is
        // looked at. A finger that moves away and back within one frame stays Stationary.
        if (t.touch.phase == TouchPhase::Stationary && !(t.touch.position == t.lastFramePosition)) {
            t.touch.phase = TouchPhase::Moved;
        }
        t.lastFramePosition = t.touch.position;
    }
}

// Also finds a touch that ended this frame, which is how ApplyTouch notices a finger id coming
// back too soon.
Input::TrackedTouch* Input::FindTouch(int id) {
    for (TrackedTouch& t : touches_) {
        if (t.touch.fingerId == id) {
            return &t;
        }
    }
    return nullptr;
}

}  // namespace platform
