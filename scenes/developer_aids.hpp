#pragma once
// The aids a developer uses while trying the game, kept across every scene: the frame-rate panel
// that F3 opens and closes for anyone, and, only when the game is started for development, the
// memory log, the keyboard cheats and the debug screen that F1 opens.

#include "platform/engine.hpp"
#include "platform/input_driver.hpp"

namespace kickrally {

inline constexpr platform::Key kFrameRatePanelKey = platform::Key::F3;
inline constexpr platform::Key kDebugScreenKey = platform::Key::F1;

void BuildDeveloperAids(platform::Engine& engine, bool developer);

}  // namespace kickrally
