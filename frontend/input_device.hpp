#pragma once
// What the user plays with: a finger or the mouse, the keyboard, or a game controller, whichever
// was used last. The hints that tell how to kick name that device's way (a swipe, the kick key,
// the stick and the kick button). The watcher lives across scenes; before anything has been
// pressed the user is taken to play by swiping.

#include "foundation/game_memory.hpp"
#include "platform/component.hpp"

namespace kickrally {

enum class InputDevice { Pointer, Keyboard, Gamepad };

class InputDeviceWatcher : public platform::Component {
  public:
    // A stick tilted this far counts as the controller being used.
    static constexpr float kStickUse = 0.5f;

    static InputDevice current() { return current_; }

    void Update() override;

  private:
    static inline InputDevice current_ = InputDevice::Pointer;

    // The process-wide record of this class, forgotten when a game ends.
    static inline const GameMemory::Forgets forgets_{[] { current_ = InputDevice::Pointer; }};
};

}  // namespace kickrally
