/*
 * Tests a transition's conditions against the current values, stopping at the first that fails; an
 * empty list holds, and exitTime is not looked at.
 */
#include "platform/animation/animator_transition.hpp"

#include <algorithm>

namespace platform {

bool AnimatorTransition::ConditionsHold(std::span<const AnimatorValue> values) const {
    return std::all_of(conditions.begin(), conditions.end(),
                       [&](const AnimatorCondition& c) { return c.Holds(values); });
}

}  // namespace platform
