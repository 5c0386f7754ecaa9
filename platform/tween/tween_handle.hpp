#pragma once
// Refers to a started tween: sets its easing, its clock and its completion callback, and stops
// it. Asking a handle after its tween ended is safe and does nothing.

#include <functional>
#include <memory>

#include "platform/tween/easing.hpp"

namespace platform {

class Tween;

class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

    TweenHandle& SetEase(Ease ease);
    // Unscaled time goes on through slow motion and a time scale of 0.
    TweenHandle& SetUnscaled(bool unscaled = true);
    TweenHandle& OnComplete(std::function<void()> callback);

    // Leaves the target where it is now; the completion callback never runs.
    void Stop();
    bool IsPlaying() const;

  private:
    std::weak_ptr<Tween> tween_;
};

}  // namespace platform
