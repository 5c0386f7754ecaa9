#pragma once
// Headless play of the tournament ladder: from the user's stored place, the scripted user plays
// the way a person would (start screen, matches, prize, next or retry) at full speed on the
// virtual clock, and the run is reported per match and as a summary (text or JSON).

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "autoplay/autoplay.hpp"

namespace kickrally {

class LadderPlayer;

// Plays options.matches matches of the ladder (retries count). The exit status: 0; 1 when a
// match did not finish in time or a ball value stopped being a finite number (said in one line
// on stderr, and the report ends with the failure).
int RunTournament(platform::Engine& engine, GameAssets& assets, const AutoplayOptions& options);

// Frames until `player` has written down `count` matches, calling `afterEach` (if any) once
// after each; the reason when a match cannot finish.
std::optional<std::string> PlayUntil(platform::Engine& engine, LadderPlayer& player,
                                     std::size_t count, const std::function<void()>& afterEach);

}  // namespace kickrally
