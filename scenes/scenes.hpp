#pragma once
// Registers every scene of the game with the engine, wired from the designer data.

#include <memory>

#include "platform/engine.hpp"
#include "progression/scene_names.hpp"
#include "scenes/game_assets.hpp"

namespace kickrally {

class SplashScreenController;

void RegisterScenes(platform::Engine& engine, std::shared_ptr<GameAssets> assets);
// After the startup scene: the tournament ladder, which loads the user's next match at once and
// every match after it.
platform::SceneObject& StartLadder(platform::Engine& engine, GameAssets& assets);

// The splash over the first frames in the window; it loads the game's first scene behind it.
SplashScreenController& ShowSplashScreen(platform::Engine& engine);
// The dots and circle shown over any scene load longer than a frame; they live across loads.
void BuildLoadingScreen(platform::Engine& engine);

}  // namespace kickrally
