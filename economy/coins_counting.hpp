#pragma once
// The count a coin label runs through on its way to a new balance, as both coin counters show
// it: from `from` to `to` over `duration` seconds of game time, rounded to whole coins.

#include "platform/routine.hpp"

namespace platform {
class Text;
}

namespace kickrally {

platform::Routine CountCoins(platform::Text& label, int from, int to, float duration);

}  // namespace kickrally
