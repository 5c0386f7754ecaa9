#pragma once
// A named value of an animation controller that gameplay code sets to steer the character's
// animation ("serve", "attack", "walk"...), with the value it starts from.

#include <string>
#include <string_view>

namespace platform {

enum class AnimatorParameterKind { Trigger, Int, Bool, Float };

// The current value of one parameter. A trigger and a bool both keep theirs in `flag`.
struct AnimatorValue {
    bool flag = false;
    int integer = 0;
    float number = 0;

    bool operator==(const AnimatorValue&) const = default;
};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterKind kind = AnimatorParameterKind::Trigger;
    // Triggers always start unset.
    AnimatorValue initial;

    // "trigger", "int", "bool", "float": the words designers write.
    static std::string_view KindName(AnimatorParameterKind kind);
};

}  // namespace platform
