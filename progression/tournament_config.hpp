#pragma once
// One tournament of the ladder: its court, its matches in play order and the trophy it awards.

#include <vector>

#include "progression/match_config.hpp"

namespace kickrally {

// The court environments a tournament's matches are played in.
enum class Scenes : int {
    Normal = 0,
    Stadium = 1,
    StadiumGrass = 2,
    StadiumTennis = 3,
    StadiumTennisSand = 4
};

struct TournamentConfig {
    // Position of the tournament in the ladder, counted from 0.
    int tournamentId = 0;
    Scenes scene = Scenes::Normal;
    std::vector<MatchConfig> matches;
    // The trophy this tournament awards.
    int trophy = 0;
};

}  // namespace kickrally
