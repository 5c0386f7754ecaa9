#pragma once
// The balance report for designers: the scripted user plays every opponent of the roster, the
// middle opponent again with each upgrade at level 10, and the ladder from a fresh store, and
// the figures come back as one table per part (or one JSON object, and an SVG chart). A seed
// reports the same whatever the number of worker processes.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "autoplay/autoplay.hpp"
#include "platform/engine.hpp"

namespace kickrally {

struct BalanceOptions {
    // Matches against each opponent, and for each upgrade; also the length of the ladder run.
    int matches = 100;
    int jobs = 1;
    std::uint64_t seed = 0;
    bool json = false;
    bool progress = false;
    // Where the SVG chart goes; none without it.
    std::string chart;
};

// Wins out of matches, with the win rate and its standard error in per cent.
struct WinRate {
    int matches = 0;
    int won = 0;
    double percent() const;
    double standardError() const;
};

struct RosterRow {
    std::string opponent;
    int prize = 0;
    // The tournaments won when the ladder first brings this opponent, and the slow motion
    // before a return that goes with it.
    int tournamentsWon = 0;
    float slowMotion = 1;
    WinRate wins;
    double kicksPerRally = 0;
    double meanSeconds = 0;
    double medianSeconds = 0;
    int points = 0;
    PointEnds lostByPlayer;
    PointEnds lostByEnemy;
    int specialPoints = 0;
};

struct UpgradeRow {
    std::string upgrade;
    int level = 0;
    WinRate wins;
};

// One pass through a tournament (the last one is played again and again).
struct LadderPass {
    int tournament = 0;
    int matches = 0;
    int retries = 0;
    bool completed = false;
    int prizes = 0;
    int pickups = 0;
    int bonus = 0;
};

// The match of the ladder after which the coins first covered something, or none.
struct Affordable {
    std::string name;
    int level = 0;  // the upgrade level; 0 for a shop item
    int price = 0;
    std::optional<int> match;
};

struct LadderRun {
    int played = 0;
    std::vector<LadderPass> passes;
    // The balance after each match.
    std::vector<int> balance;
    std::vector<Affordable> upgrades;
    std::vector<Affordable> items;
    std::vector<std::string> lockedItems;
    std::optional<std::string> failure;
};

struct BalanceReport {
    std::uint64_t seed = 0;
    int matches = 0;
    std::vector<RosterRow> roster;
    std::string upgradeOpponent;
    WinRate upgradeBaseline;
    std::vector<UpgradeRow> upgrades;
    LadderRun ladder;
    std::optional<MatchFailure> failure;
};

// Plays the report's matches; the data folder holds its own stores, never the user's progress.
BalanceReport PlayBalance(std::shared_ptr<GameAssets> assets,
                          const platform::EngineOptions& engineOptions,
                          const BalanceOptions& options);

nlohmann::ordered_json ToJson(const BalanceReport& report);
void PrintBalance(const BalanceReport& report);

// Plays and reports; the exit status: 0, or 1 when a match failed or the chart could not be
// written (said on stderr).
int RunBalance(std::shared_ptr<GameAssets> assets, const platform::EngineOptions& engineOptions,
               const BalanceOptions& options);

}  // namespace kickrally
