/*
 * Shares ownership of each added tween, steps it once per AfterUpdate and drops it when it stops
 * playing, while callers hold only a weak handle.
 */
#include "platform/tween/tween_system.hpp"

#include <algorithm>

#include "platform/tween/tween.hpp"

namespace platform {

TweenHandle TweenSystem::Add(std::shared_ptr<Tween> tween) {
    TweenHandle handle{tween};
    tweens_.push_back(std::move(tween));
    return handle;
}

void TweenSystem::AfterUpdate() {
    // Tweens added by a completion callback wait for the next frame.
    std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied, because a completion callback may call Add and reallocate the vector during
        // Advance.
        std::shared_ptr<Tween> tween = tweens_[i];
        tween->Advance(clock_);
    }
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return !t->playing(); });
}

std::size_t TweenSystem::PlayingCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(),
                      [](const std::shared_ptr<Tween>& t) { return t->playing(); }));
}

}  // namespace platform
