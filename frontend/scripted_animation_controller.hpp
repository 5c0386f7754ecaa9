#pragma once
// Flies one copy of a reward: it drifts out to a random nearby point, swoops into the target,
// shrinks away and reports that it has gone. A scene load ends its flight at once, and it still
// reports, so the animation as a whole always finishes.

#include <functional>
#include <memory>

#include "frontend/scripted_animation_config.hpp"
#include "platform/component.hpp"
#include "platform/math.hpp"

namespace platform {
class AudioSource;
}

namespace kickrally {

class ScriptedAnimationController : public platform::Component {
  public:
    platform::AudioSource* sfx = nullptr;
    platform::Vec3 midPoint;
    std::function<void()> callback;
    ScriptedAnimationConfig config;
    platform::SceneObject* target = nullptr;
    float duration = 2;

    // Phase 1 of the copy numbered `index`.
    void StartAnimation(const ScriptedAnimationConfig& config, int index);
    // Phase 2.
    void NextAnimation();
    void Destroythis();

    void Awake() override;
    void OnDestroy() override;

  private:
    // Shared with the scene-load listener, which outlives a copy that its scene took with it.
    struct Flight {
        std::function<void()> callback;
        bool reported = false;
        int listener = 0;
    };

    void Report();
    void OnSceneLoaded();

    std::shared_ptr<Flight> flight_ = std::make_shared<Flight>();
};

}  // namespace kickrally
