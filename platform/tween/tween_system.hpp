#pragma once
// Advances every running tween once a frame, after the components' update and the frame's
// routines, so a tween started in this frame's update shows its first value in this frame.

#include <memory>
#include <vector>

#include "platform/clock.hpp"
#include "platform/engine.hpp"
#include "platform/tween/tween_handle.hpp"

namespace platform {

class Tween;

class TweenSystem : public EngineSystem {
  public:
    explicit TweenSystem(const Clock& clock) : clock_(clock) {}

    TweenHandle Add(std::shared_ptr<Tween> tween);
    void AfterUpdate() override;
    std::size_t PlayingCount() const;

  private:
    const Clock& clock_;
    std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace platform
