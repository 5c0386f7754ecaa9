#pragma once
// Value types every part of the match shares: the sides, the match state, the strike and
// ball-control kinds and the upgrade bonuses, with the engine's vectors under their game names.

#include <cstdint>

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

// Strike kinds. The value is also the animation integer "attack".
enum class Attacks : std::int32_t {
    Header = 0,
    Volley = 1,  // the user's special kick only
    Serve = 2,
    KickSoccerBall = 3,
    Kneeing = 4,
    strongKick = 5,  // never played by the opponent
    clutch = 6,
};

// Ball-control kinds. The value is also the animation integer "control".
enum class Controlls : std::int32_t { HighControl = 0, LowControl = 1, Control3 = 2 };

// Bonuses of the bought upgrade levels, each a fraction added to 1 where it applies.
struct Upgrade {
    float speedIncreasePercentage = 0;
    float strengthIncreasePercentage = 0;
    float specialGainIncreasePercentage = 0;

    static constexpr Upgrade zero() { return {}; }
    constexpr bool operator==(const Upgrade&) const = default;
};

}  // namespace kickrally
