#include "frontend/splash_screen_controller.hpp"

#include "foundation/timed_routines.hpp"
#include "frontend/splash_logo.hpp"
#include "platform/engine.hpp"
#include "platform/scene_manager.hpp"
#include "platform/widgets.hpp"

namespace kickrally {
namespace {
// Progress at which a held-back load has done everything but replacing the scene.
constexpr float kActivationProgress = 0.9f;
// A moment more before the load, so that the last logo's final frame is shown.
constexpr float kLoadDelay = 0.1f;
}  // namespace

void SplashScreenController::Awake() {
    instance = this;
    engine().DontDestroyOnLoad(gameObject());
}

void SplashScreenController::Start() {
    StartRoutine(Show());
}

void SplashScreenController::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

platform::Routine SplashScreenController::Show() {
    co_await platform::NextFrame{};
    for (SplashLogo* logo : splashLogos) {
        co_await logo->Run();
    }
    co_await LoadStartingScene();
}

platform::Routine SplashScreenController::LoadStartingScene() {
    co_await TimedRoutines::WaitGameTime(secondsToLoad + kLoadDelay);
    if (startingLoad) {
        co_await AwaitGamesLoad();
    } else {
        co_await LoadOwnScene();
    }
    co_await FadeOut();
    engine().Destroy(gameObject());
}

platform::Routine SplashScreenController::LoadOwnScene() {
    platform::SceneManager& scenes = engine().scenes();
    std::shared_ptr<platform::SceneLoad> load = startingSceneIndex != 0
                                                    ? scenes.LoadSceneAsync(startingSceneIndex)
                                                    : scenes.LoadSceneAsync(startingSceneName);
    load->allowSceneActivation = false;
    while (load->progress < kActivationProgress && !load->isDone) {
        co_await platform::NextFrame{};
    }
    load->allowSceneActivation = true;
    // The scene comes in at the start of the next frame; the splash fades out over it.
    co_await platform::NextFrame{};
}

// The game's load comes in at the start of a frame; from that frame on the splash fades over it.
platform::Routine SplashScreenController::AwaitGamesLoad() {
    startingLoad();
    while (engine().scenes().loading()) {
        co_await platform::NextFrame{};
    }
}

platform::Routine SplashScreenController::FadeOut() {
    for (float t = 0; t < 1; t += platform::Time::deltaTime() / fadeDuration) {
        if (mainCanvas) {
            mainCanvas->alpha = 1 - t;
        }
        co_await platform::NextFrame{};
    }
}

}  // namespace kickrally
