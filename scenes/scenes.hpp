#pragma once
// Registers every scene of the game with the engine, wired from the designer data.

#include <memory>

#include "platform/engine.hpp"
#include "scenes/game_assets.hpp"

namespace kickrally {

inline constexpr const char* kStartupScene = "Startup";

void RegisterScenes(platform::Engine& engine, std::shared_ptr<GameAssets> assets);

}  // namespace kickrally
