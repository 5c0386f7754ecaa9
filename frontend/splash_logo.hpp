#pragma once
// One logo of the splash at the game's start: it fades in, holds, and fades out again.

#include "platform/component.hpp"
#include "platform/routine.hpp"

namespace platform {
class CanvasGroup;
}

namespace kickrally {

class SplashLogo : public platform::Component {
  public:
    platform::CanvasGroup* canvas = nullptr;
    float fadeDuration = 1;  // seconds of each fade
    float duration = 2;      // seconds held between the fades

    void Awake() override;
    // The whole showing, in game time; it leaves the logo invisible.
    platform::Routine Run();

  private:
    platform::Routine Fade(float from, float to);
};

}  // namespace kickrally
