/*
 * Forwards options and queries to a tween the handle does not keep alive. Once the tween is gone,
 * the setters and Stop do nothing and IsPlaying is false.
 */
#include "platform/tween/tween_handle.hpp"

#include "platform/tween/tween.hpp"

namespace platform {

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto tween = tween_.lock()) {
        tween->ease = ease;
    }
    return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    if (auto tween = tween_.lock()) {
        tween->unscaled = unscaled;
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto tween = tween_.lock()) {
        tween->onComplete = std::move(callback);
    }
    return *this;
}

// Leaves the target at its last value, and onComplete does not run.
void TweenHandle::Stop() {
    if (auto tween = tween_.lock()) {
        tween->Stop();
    }
}

bool TweenHandle::IsPlaying() const {
    auto tween = tween_.lock();
    return tween && tween->playing();
}

}  // namespace platform
