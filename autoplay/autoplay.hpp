#pragma once
// Headless autoplay: plays matches back to back at full speed on the virtual clock with the
// scripted user as the player, and reports each match and a summary (as text or JSON).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "scenes/game_assets.hpp"

namespace platform {
class Engine;
}

namespace kickrally {

struct AutoplayOptions {
    int matches = 1;
    // Display name or template name; empty plays the roster in order.
    std::string opponent;
    std::uint64_t seed = 0;
    bool json = false;
    bool progress = false;
};

struct MatchReport {
    std::string opponent;
    int playerScore = 0;
    int enemyScore = 0;
    bool playerWon = false;
    int rallies = 0;
    int playerKicks = 0;
    int enemyKicks = 0;
    int longestRally = 0;
};

// Plays the matches; the exit status: 0, or 1 when a match did not finish in time or a ball
// value stopped being a finite number (the message goes to stderr).
int RunAutoplay(platform::Engine& engine, GameAssets& assets, const AutoplayOptions& options);

// Plays one match to its end; nothing when it did not finish in time or went non-finite.
std::optional<MatchReport> PlayMatch(platform::Engine& engine, CharacterConfig& opponent,
                                     std::string& failure);

}  // namespace kickrally
