#pragma once
// One entry of a tournament: whom the user plays and what kind of match it is.

#include <string>

namespace kickrally {

class CharacterConfig;

enum class MatchType : int { Normal = 0, Champion = 1, Bonus = 2 };

struct MatchConfig {
    // Position of the match within its tournament, counted from 0.
    int matchId = 0;
    // The opponent; its coins are the prize for beating it. None for a bonus stage.
    CharacterConfig* characterConfig = nullptr;
    // Pictures of the opponent on the progression bar, before and after it is beaten.
    std::string icon;
    std::string defeatedIcon;
    MatchType type = MatchType::Normal;
};

}  // namespace kickrally
