#pragma once
// Registers every scene of the game with the engine, wired from the designer data.

#include <memory>

#include "platform/engine.hpp"
#include "scenes/game_assets.hpp"

namespace kickrally {

inline constexpr const char* kStartupScene = "Startup";

void RegisterScenes(platform::Engine& engine, std::shared_ptr<GameAssets> assets);
// After the startup scene: the tournament ladder, which loads the user's next match at once and
// every match after it.
platform::SceneObject& StartLadder(platform::Engine& engine, GameAssets& assets);

}  // namespace kickrally
