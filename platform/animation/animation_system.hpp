#pragma once
// Advances every active Animator once per frame, after the components' updates and the timed
// routines, so the parameters they set in a frame are seen in the same frame.

#include <vector>

#include "platform/clock.hpp"
#include "platform/engine.hpp"
#include "platform/weak_ref.hpp"

namespace platform {

class Animator;

class AnimationSystem : public EngineSystem {
  public:
    explicit AnimationSystem(const Clock& clock);

    void AfterUpdate() override;

    // Called by animators as they become active and inactive.
    void Add(Animator& animator);
    void Remove(Animator& animator);

  private:
    const Clock& clock_;
    std::vector<WeakRef<Animator>> animators_;
    std::vector<WeakRef<Animator>> playing_;  // the animators playing this frame
};

}  // namespace platform
