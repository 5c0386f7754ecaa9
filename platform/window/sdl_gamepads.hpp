#pragma once
// The game controllers plugged into the machine, through SDL's game controller interface: while
// it lives, a controller plugged in (or already there when it starts) is opened and reported to
// the game's input, its buttons and sticks are passed on, and one pulled out is closed and
// reported. Sticks are passed on with y up, as the game reads them.

#include <SDL.h>

#include <map>
#include <optional>

#include "platform/input_driver.hpp"

namespace platform {

class SdlGamepads {
  public:
    // Starts SDL's controller subsystem; without it (the log says why) no controller is seen.
    SdlGamepads();
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    bool started() const { return started_; }
    // Passes the event on if it concerns a controller; true when it did.
    bool Handle(const SDL_Event& event, InputDriver& driver);

    static std::optional<GamepadButton> ButtonFor(Uint8 sdlButton);
    static std::optional<GamepadAxis> AxisFor(Uint8 sdlAxis);
    // An SDL axis reading as the game reads it: -1..1, y up; triggers 0..1.
    static float AxisValue(GamepadAxis axis, Sint16 value);

  private:
    bool Added(int deviceIndex, InputDriver& driver);
    bool Removed(SDL_JoystickID id, InputDriver& driver);

    bool started_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> open_;
};

}  // namespace platform
