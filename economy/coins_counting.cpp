/*
 * Rewrites the label once a frame from the share of the duration that has passed; the label must
 * outlive the routine.
 */
#include "economy/coins_counting.hpp"

#include <cmath>
#include <string>

#include "platform/engine.hpp"
#include "platform/widgets.hpp"

namespace kickrally {

// Counting from 100 to 200 over 1 second shows 140 at 0.4 seconds. The last frame may fall short
// of `to`, so callers write the final number themselves.
platform::Routine CountCoins(platform::Text& label, int from, int to, float duration) {
    float start = platform::Time::time();
    while (platform::Time::time() <= start + duration) {
        float t = platform::mathf::Clamp01((platform::Time::time() - start) / duration);
        double shown = from + static_cast<double>(to - from) * t;
        label.text = std::to_string(static_cast<long long>(std::llround(shown)));
        co_await platform::NextFrame{};
    }
}

}  // namespace kickrally
