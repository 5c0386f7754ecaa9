#pragma once
// The versus screen, built once with the startup scene and kept across every match: the
// opponent's panel with its model stage, the progression bar and trophies, the upgrade cards.

#include "platform/engine.hpp"
#include "scenes/game_assets.hpp"

namespace kickrally {

void BuildVersusScreen(platform::Engine& engine, const GameAssets& assets);

}  // namespace kickrally
