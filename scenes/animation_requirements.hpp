#pragma once
// What the game waits for in the designers' animation controllers: the states it sends its
// objects into and the clip events it then waits for (the curtain's "OnTransitionEnd" before
// the next serve, a strike's contact, the end of a control). A controller without them loads
// and then holds a match still for ever, so they are checked when the game data is loaded.

#include "scenes/game_assets.hpp"

namespace kickrally {

class AnimationRequirements {
  public:
    // Throws platform::DataError naming the controller file, the JSON path and what is missing.
    static void Check(const GameAssets& assets);
};

}  // namespace kickrally
