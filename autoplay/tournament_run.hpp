#pragma once
// Headless play of the tournament ladder: from the user's stored place, the scripted user plays
// the way a person would (start screen, matches, prize, next or retry) at full speed on the
// virtual clock, and the run is reported per match and as a summary (text or JSON).

#include "autoplay/autoplay.hpp"

namespace kickrally {

// Plays options.matches matches of the ladder (retries count). The exit status: 0; 1 when a
// match did not finish in time or a ball value stopped being a finite number (said in one line
// on stderr, and the report ends with the failure).
int RunTournament(platform::Engine& engine, GameAssets& assets, const AutoplayOptions& options);

}  // namespace kickrally
