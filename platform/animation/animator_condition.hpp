#pragma once
// One test a transition between animation states waits for, written by designers as a short
// phrase: "serve" (the trigger is set), "doControl is true", "attack == 3", "attack != 2",
// "speedForward > 0.5", "speedForward < -0.5".

#include <cstddef>
#include <span>
#include <string_view>

#include "platform/animation/animator_parameter.hpp"

namespace platform {

struct AnimatorCondition {
    enum class Test { TriggerSet, BoolIs, IntEquals, IntNotEquals, FloatGreater, FloatLess };

    // Index into the controller's parameters.
    std::size_t parameter = 0;
    Test test = Test::TriggerSet;
    // The value compared with; only the part the test reads matters.
    AnimatorValue operand;

    // Reads one phrase against the declared parameters. A phrase that names no parameter, or
    // compares one the wrong way, throws std::invalid_argument with the reason.
    static AnimatorCondition Parse(std::string_view text,
                                   std::span<const AnimatorParameter> parameters);

    // `values` are the animator's current values, in the order of the parameters.
    bool Holds(std::span<const AnimatorValue> values) const { return HoldsFor(values[parameter]); }
    // Whether it holds with `value` as its parameter's.
    bool HoldsFor(const AnimatorValue& value) const;
};

}  // namespace platform
