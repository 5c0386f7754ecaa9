#pragma once
// The intro flight: when the user taps to play, a second camera that waits at its start pose
// takes over the view, holds still for a moment, then flies into the match camera's pose and
// hands the view back to it.

#include <functional>

#include "foundation/game_memory.hpp"
#include "platform/component.hpp"
#include "platform/tween/easing.hpp"

namespace platform {
class Camera;
}  // namespace platform

namespace kickrally {

class IntroCameraPlayer : public platform::Component {
  public:
    static inline IntroCameraPlayer* instance = nullptr;

    // Set in the scene, which holds their values.
    float freezeTime = 0;  // seconds at the start pose before the flight
    float introTime = 0;   // seconds of the flight
    platform::Ease ease = platform::Ease::OutQuad;
    platform::Camera* introCamera = nullptr;  // disabled until the flight
    platform::Camera* mainCamera = nullptr;   // the match camera; looked up when not set

    // Plays the flight of the scene's intro camera; `callback` runs when it has arrived. The
    // caller runs the callback itself when the scene has no intro camera (no instance).
    static void Play(std::function<void()> callback);

    void Awake() override;
    void OnDestroy() override;

  private:
    void PlayFlight(std::function<void()> callback);
    void Fly(std::function<void()> callback);

  private:
    // The process-wide records of this class, forgotten when a game ends.
    static inline const GameMemory::Forgets forgets_{[] { instance = nullptr; }};
};

}  // namespace kickrally
