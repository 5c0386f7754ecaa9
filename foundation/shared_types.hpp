#pragma once
// Value types every part of the match shares: the sides, the match state and the upgrade
// bonuses, with the engine's vectors under their game names.

#include "platform/math.hpp"

namespace kickrally {

using platform::Quat;
using platform::Rect2;
using platform::Rgba;
using platform::Vec2;
using platform::Vec3;

enum class Character : int { Player = 0, Oponnent = 1 };

// End and Versus are declared and never entered.
enum class MatchState : int { Starting = 0, Serving = 1, Play = 2, End = 3, Versus = 4 };

// Bonuses of the bought upgrade levels, each a fraction added to 1 where it applies.
struct Upgrade {
    float speedIncreasePercentage = 0;
    float strengthIncreasePercentage = 0;
    float specialGainIncreasePercentage = 0;

    static constexpr Upgrade zero() { return {}; }
    constexpr bool operator==(const Upgrade&) const = default;
};

}  // namespace kickrally
