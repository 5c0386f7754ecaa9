#pragma once
// The buttons of the game's screens, all made alike: a rounded face with a label that darkens
// and sinks while pressed, and a click when pressed.

#include <string>

#include "platform/math.hpp"

namespace platform {
class Button;
class SceneObject;
}  // namespace platform

namespace kickrally {

struct GameButtonLook {
    platform::Vec2 size{420, 130};
    platform::Rgba face{0.16f, 0.55f, 0.95f, 1};
    platform::Rgba labelColor = platform::Rgba::White();
    float fontSize = 52;
};

// A button centred `at` canvas units from its parent's centre.
platform::Button& BuildGameButton(platform::SceneObject& parent, const std::string& name,
                                  platform::Vec2 at, const std::string& label,
                                  const GameButtonLook& look = {});

// The pressed look and the click of the game's buttons, for an `object` that already carries its
// button and, below it, the pictures and labels that darken while pressed.
void AddGameButtonFeel(platform::SceneObject& object);

}  // namespace kickrally
