#pragma once
// A way out of an animation state (or out of whatever plays, for an any-state transition): the
// state it leads to and what it waits for.

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "platform/animation/animator_condition.hpp"

namespace platform {

struct AnimatorTransition {
    std::size_t target = 0;  // index into the controller's states
    // All must hold; the triggers among them are consumed when the transition is taken.
    std::vector<AnimatorCondition> conditions;
    // When set, the transition waits until the state has played this fraction of its clip
    // (1 = the clip's end; more than 1 waits into further loops or holds the last pose).
    std::optional<float> exitTime;
    // Seconds the renderer cross-fades over; the state changes at once either way.
    float blend = 0;

    bool ConditionsHold(std::span<const AnimatorValue> values) const;
};

}  // namespace platform
