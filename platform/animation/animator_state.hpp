#pragma once
// One state of an animation controller: the clip it plays (its length, whether it loops, how
// fast), the moments in the clip that call gameplay code, the child objects the clip moves and
// the transitions that leave it.

#include <string>
#include <vector>

#include "platform/animation/animator_transition.hpp"
#include "platform/animation/clip_curve.hpp"

namespace platform {

// At `time` seconds into the clip, the entry point `function` of the animated object's
// components is called, once per pass of the clip over that moment.
struct ClipEvent {
    float time = 0;
    std::string function;
};

struct AnimatorState {
    std::string name;
    float length = 1;  // seconds of the clip at speed 1
    bool loop = false;
    float speed = 1;
    std::vector<ClipEvent> events;  // in increasing time
    std::vector<ClipCurve> curves;
    std::vector<AnimatorTransition> transitions;  // tried in order
};

}  // namespace platform
