/*
 * Moves the view from the intro camera's pose to the match camera's, then runs the caller's
 * callback. Play forwards to the current instance, PlayFlight turns the intro camera on and waits
 * freezeTime, and Fly starts the tweens. Awake has to run first, as it registers the instance and
 * looks up a missing match camera.
 */
#include "match_aids/intro_camera_player.hpp"

#include "foundation/timed_routines.hpp"
#include "platform/camera.hpp"
#include "platform/log.hpp"
#include "platform/tween/tween.hpp"

namespace kickrally {

void IntroCameraPlayer::Awake() {
    instance = this;
    if (introCamera) {
        introCamera->SetEnabled(false);
    }
    if (!mainCamera) {
        mainCamera = platform::Camera::main();
    }
}

void IntroCameraPlayer::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void IntroCameraPlayer::Play(std::function<void()> callback) {
    if (instance) {
        instance->PlayFlight(std::move(callback));
    }
}

void IntroCameraPlayer::PlayFlight(std::function<void()> callback) {
    if (!introCamera || !mainCamera) {
        platform::Log::Error(
            "[IntroCameraPlayer] introCamera and mainCamera must be set in the scene; no flight");
        // The match waits for the flight's end to start, so it is called back all the same.
        if (callback) {
            callback();
        }
        return;
    }
    introCamera->SetEnabled(true);
    TimedRoutines::DoAfterTime(
        freezeTime, [this, callback = std::move(callback)] { Fly(callback); }, *this);
}

void IntroCameraPlayer::Fly(std::function<void()> callback) {
    platform::SceneObject& flying = introCamera->gameObject();
    const platform::SceneObject& match = mainCamera->gameObject();
    platform::Tween::Move(flying, match.position(), introTime)
        .SetEase(ease)
        .OnComplete([&flying, callback = std::move(callback)] {
            // Runs while the intro camera's object is still active; switching that off comes last.
            if (callback) {
                callback();
            }
            flying.SetActive(false);
        });
    // The same time and ease as the move keep turn and travel in step; the callback hangs on the
    // move alone.
    platform::Tween::Rotate(flying, match.rotation(), introTime).SetEase(ease);
}

}  // namespace kickrally
