#pragma once
// Headless autoplay: plays matches back to back at full speed on the virtual clock with the
// scripted user as the player, and reports each match and a summary (as text or JSON).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "scenes/game_assets.hpp"

namespace platform {
class Engine;
}

namespace kickrally {

struct AutoplayOptions {
    int matches = 1;
    // Display name or template name; empty plays the roster in order.
    std::string opponent;
    // The seed the run was played with, reported so that it can be replayed.
    std::uint64_t seed = 0;
    bool json = false;
    bool progress = false;
    // The autoplayed ladder buys the cheapest upgrade it can afford after each win.
    bool buyUpgrades = true;
    // Bonus stages instead of matches.
    bool bonus = false;
    // Worker processes the matches are spread over (see ParallelAutoplay).
    int jobs = 1;
    // The settings store the matches play with, in the data folder.
    std::string storeFile = "settings.db";
    // Values written into that store before each match (upgrade levels, say).
    std::vector<std::pair<std::string, int>> storeValues;
    // Each match's replay is kept among the player's last ones (not for the balance report's
    // thousands, which would push out the player's own).
    bool keepReplays = true;
    // Tournaments the user has won, for the rules that go by it (the slow motion before a
    // return); single matches are played as by a user who has won none.
    int tournamentsWon = 0;
};

struct PointEnds {
    int out = 0;
    int net = 0;
    int missed = 0;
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
    int frames = 0;  // frames simulated, the pause after the last point included
    // Game seconds from the start of play to the last point.
    float gameSeconds = 0;
    // How the points ended, by the side that lost them: a ball landing out, one played into
    // the net, a ball not returned; and the points the user's special kick won.
    PointEnds lostByPlayer;
    PointEnds lostByEnemy;
    int specialPoints = 0;
    // A bonus stage: the coins it paid, the barrels hit and the kicks that missed.
    bool bonus = false;
    int coins = 0;
    int barrelsHit = 0;
    int misses = 0;
};

// A match that did not end: its number in the run (from 1), the opponent and why.
struct MatchFailure {
    int match = 0;
    std::string opponent;
    std::string reason;
    // The match's replay file, when it was kept.
    std::string replay;
};

// Plays the matches and reports them, also when one fails (the report then ends with the
// failure, and the run stops there). The exit status: 0; 1 when a match did not finish in time
// or a ball value stopped being a finite number (also said in one line on stderr); 2 when no
// opponent has the name asked for.
int RunAutoplay(platform::Engine& engine, GameAssets& assets, const AutoplayOptions& options);

// Plays one bonus stage to its end, its coins collected; nothing when it did not finish in time.
std::optional<MatchReport> PlayBonusStage(platform::Engine& engine, std::string& failure);
// The run's report once its matches are played (up to a failure, which ends it); the exit
// status, as RunAutoplay's.
int ReportRun(const AutoplayOptions& options, const std::vector<MatchReport>& reports,
              const std::optional<MatchFailure>& failure);

// The opponents of a run in the order they are played; none when no opponent has the name.
std::vector<CharacterConfig*> Opponents(GameAssets& assets, const std::string& name);
// A played match's line in a text report; `number` counts from 1.
void PrintMatch(int number, const MatchReport& report);
// The progress bar on standard error's last line, and wiping it before a line is printed.
void ShowProgress(int done, int total);
void WipeProgress();

// Plays one match to its end; nothing when it did not finish in time or went non-finite.
// `thumbSeed` seeds the scripted user's own chance.
std::optional<MatchReport> PlayMatch(platform::Engine& engine, CharacterConfig& opponent,
                                     std::string& failure, std::uint64_t thumbSeed = 0);

}  // namespace kickrally
