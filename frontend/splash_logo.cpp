#include "frontend/splash_logo.hpp"

#include "foundation/timed_routines.hpp"
#include "platform/engine.hpp"
#include "platform/widgets.hpp"

namespace kickrally {

void SplashLogo::Awake() {
    if (canvas) {
        canvas->alpha = 0;
    }
}

platform::Routine SplashLogo::Run() {
    co_await Fade(0, 1);
    co_await TimedRoutines::WaitGameTime(duration);
    co_await Fade(1, 0);
}

platform::Routine SplashLogo::Fade(float from, float to) {
    for (float t = 0; t < 1; t += platform::Time::deltaTime() / fadeDuration) {
        if (canvas) {
            canvas->alpha = from + (to - from) * t;
        }
        co_await platform::NextFrame{};
    }
    // The last step of the fade falls short of its end: the hold is at full strength.
    if (canvas) {
        canvas->alpha = to;
    }
}

}  // namespace kickrally
