#pragma once
// Registers every scene of the game with the engine, wired from the designer data.

#include "platform/engine.hpp"
#include "scenes/game_assets.hpp"

namespace kickrally {

inline constexpr const char* kStartupScene = "Startup";

void RegisterScenes(platform::Engine& engine, const GameAssets& assets);

}  // namespace kickrally
