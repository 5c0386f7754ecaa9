#pragma once
// What the interface tells a widget about a finger or a mouse button: which pointer it is,
// where it is now and where it went down. Positions are pixels from the bottom-left, y up.

#include "platform/math.hpp"

namespace platform {

struct PointerEventData {
    // A finger's id, or EventSystem::MousePointerId(button) for a mouse button.
    int pointerId = 0;
    // The mouse button (0 left, 1 right, 2 middle); 0 for a finger.
    int button = 0;
    Vec2 position;
    Vec2 pressPosition;
    // Wheel notches of a scroll notification (y away from the user).
    Vec2 scrollDelta;

    // The left mouse button or a finger: what presses buttons.
    bool primary() const { return button == 0; }
};

}  // namespace platform
