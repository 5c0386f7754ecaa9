/*
 * Runs an endless routine, started on enabling, that hands Light the next dot after each
 * half-second wait. One round takes 1.5 seconds plus a single frame.
 */
#include "frontend/loading_screen_animation.hpp"

#include "foundation/timed_routines.hpp"
#include "platform/scene_object.hpp"

namespace kickrally {
namespace {
constexpr float kStep = 0.5f;  // seconds each dot stays lit
}  // namespace

void LoadingScreenAnimation::OnEnable() {
    StartRoutine(Animate());
}

platform::Routine LoadingScreenAnimation::Animate() {
    // Nothing is lit here yet, so the dots keep the state they were left in for the first half
    // second.
    co_await TimedRoutines::WaitGameTime(kStep);
    Light(dot1);
    co_await TimedRoutines::WaitGameTime(kStep);
    while (true) {
        Light(dot2);
        co_await TimedRoutines::WaitGameTime(kStep);
        Light(dot3);
        co_await TimedRoutines::WaitGameTime(kStep);
        // One frame with no dot lit separates the third dot from the first.
        Light(nullptr);
        co_await platform::NextFrame{};
        Light(dot1);
        co_await TimedRoutines::WaitGameTime(kStep);
    }
}

// Only `dot` is shown (none for null).
void LoadingScreenAnimation::Light(platform::SceneObject* dot) {
    for (platform::SceneObject* each : {dot1, dot2, dot3}) {
        if (each) {
            each->SetActive(each == dot);
        }
    }
}

}  // namespace kickrally
