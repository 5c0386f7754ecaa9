#pragma once
// Delayed actions and waits on the game clock or on the real clock, used throughout the match
// for short delays.

#include <functional>

#include "platform/component.hpp"
#include "platform/routine.hpp"

namespace kickrally {

class TimedRoutines {
  public:
    // Starts on `owner` a routine that waits `time` seconds of game time, then calls `effect`.
    static platform::RoutineHandle DoAfterTime(float time, std::function<void()> effect,
                                               platform::Component& owner);
    // The same routine, not started.
    static platform::Routine DoAfterTime(float time, std::function<void()> effect);
    static platform::Routine DoAfterRealTime(float time, std::function<void()> effect);
    // Records the clock at its first step and ends at the first step at which it is at least
    // start + `seconds`; waits one frame between steps.
    static platform::Routine WaitGameTime(float seconds);
    static platform::Routine WaitRealTime(float seconds);
};

}  // namespace kickrally
