/*
 * Builds delayed actions on two waits that poll a clock once a frame. The owner overload hands the
 * unstarted routine to a component, which runs it.
 */
#include "foundation/timed_routines.hpp"

#include "platform/engine.hpp"

namespace kickrally {

using platform::NextFrame;
using platform::Routine;
using platform::Time::realtimeSinceStartup;
using platform::Time::time;

platform::RoutineHandle TimedRoutines::DoAfterTime(float delay, std::function<void()> effect,
                                                   platform::Component& owner) {
    return owner.StartRoutine(DoAfterTime(delay, std::move(effect)));
}

Routine TimedRoutines::DoAfterTime(float delay, std::function<void()> effect) {
    co_await WaitGameTime(delay);
    // An empty function is allowed and makes this a plain delay; calling it would throw.
    if (effect) {
        effect();
    }
}

Routine TimedRoutines::DoAfterRealTime(float delay, std::function<void()> effect) {
    co_await WaitRealTime(delay);
    if (effect) {
        effect();
    }
}

Routine TimedRoutines::WaitGameTime(float seconds) {
    const float start = time();
    // Zero or negative seconds end the wait at once, without giving up a frame.
    while (time() < start + seconds) {
        co_await NextFrame{};
    }
}

Routine TimedRoutines::WaitRealTime(float seconds) {
    const float start = realtimeSinceStartup();
    while (realtimeSinceStartup() < start + seconds) {
        co_await NextFrame{};
    }
}

}  // namespace kickrally
