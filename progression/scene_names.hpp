#pragma once
// The names the game's scenes are registered and loaded by: the start-up scene, the match on
// each court environment and the bonus stage.

#include "progression/tournament_config.hpp"

namespace kickrally {

inline constexpr const char* kStartupScene = "Startup";
inline constexpr const char* kMatchScene = "Match";
inline constexpr const char* kBonusScene = "PongMinigame";

// The scene name of each court environment.
const char* MatchSceneName(Scenes look);

}  // namespace kickrally
