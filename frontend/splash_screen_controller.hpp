#pragma once
// The splash at the game's start: the game's logos one after the other, then the first game
// scene loaded behind it, over which the splash fades out before it goes.

#include <functional>
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/routine.hpp"

namespace platform {
class CanvasGroup;
}

namespace kickrally {

class SplashLogo;

class SplashScreenController : public platform::Component {
  public:
    using StartingLoad = std::function<void()>;

    std::vector<SplashLogo*> splashLogos;
    platform::CanvasGroup* mainCanvas = nullptr;
    float secondsToLoad = 0;  // extra wait before the load starts
    int startingSceneIndex = 1;
    std::string startingSceneName;  // loaded when startingSceneIndex is 0
    float fadeDuration = 1;
    // Starts the game's first load when it is more than a scene (the ladder's first match, with
    // its opponent announced once it is there); the splash fades once that load is done.
    // Without it the splash loads the starting scene itself.
    StartingLoad startingLoad;

    static inline SplashScreenController* instance = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    platform::Routine Show();
    platform::Routine LoadStartingScene();
    platform::Routine LoadOwnScene();
    platform::Routine AwaitGamesLoad();
    platform::Routine FadeOut();
};

}  // namespace kickrally
