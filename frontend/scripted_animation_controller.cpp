/*
 * Flies a copy in two tweened phases, StartAnimation and then NextAnimation, and ends in
 * Destroythis, which reports before it destroys the object. The flight record is shared with a
 * scene-load listener, so the report is made even if the controller is gone by then. Its reported
 * flag keeps the callback to one run per copy.
 */
#include "frontend/scripted_animation_controller.hpp"

#include "foundation/logger.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine.hpp"
#include "platform/random.hpp"
#include "platform/scene_manager.hpp"
#include "platform/tween/tween.hpp"

namespace kickrally {

using platform::Ease;
using platform::Random;
using platform::Tween;
using platform::Vec3;

namespace {
constexpr const char* kDestroyedOnLoad = "Destruindo no load";

}  // namespace

void ScriptedAnimationController::StartAnimation(const ScriptedAnimationConfig& config_,
                                                 int index) {
    config = config_;
    callback = config.callback;
    // The listener needs a callback of its own for the case where this controller no longer
    // exists.
    flight_->callback = callback;
    target = config.target;
    // A random factor from 0.75 to 1.25 keeps the copies from moving in step: a duration of 2
    // becomes 1.5 to 2.5 seconds.
    duration = config.duration * Random::Range(0.75f, 1.25f);

    float spread = config.spread;
    Vec3 drift{Random::Range(-spread, spread), Random::Range(-spread, spread), 0};
    gameObject().SetPosition(config.sourcePosition - drift);
    // The offset is taken from the scattered start, so with a spread of 50 the midpoint can lie up
    // to 100 from the source on either axis.
    midPoint = gameObject().position() +
               Vec3{Random::Range(-spread, spread), Random::Range(-spread, spread), 0};

    // The index staggers the copies in groups of ten: index 0 drifts for 0.5 of the duration,
    // index 5 for 0.75, and index 10 for 0.5 again.
    float phaseTime = duration * 0.5f + (static_cast<float>(index % 10) / 10) * duration * 0.5f;
    Tween::Move(gameObject(), midPoint, phaseTime).SetEase(Ease::OutQuart);
    Tween::Scale(gameObject(), Vec3::One() * config.scale, phaseTime)
        .SetEase(Ease::OutQuart)
        .OnComplete([this] { NextAnimation(); });
}

void ScriptedAnimationController::NextAnimation() {
    if (sfx) {
        sfx->Play();
    }
    float phaseTime = duration * 0.5f;
    // The landing point is read once, so a target that moves later is not followed. Without a
    // target the copy shrinks where it is.
    Vec3 landing = target ? target->position() : gameObject().position();
    Tween::Move(gameObject(), landing, phaseTime).SetEase(Ease::InQuad);
    Tween::Scale(gameObject(), {0.7f * config.scale, 0.7f * config.scale, config.scale}, phaseTime)
        .SetEase(Ease::InQuad)
        .OnComplete([this] { Destroythis(); });
}

void ScriptedAnimationController::Destroythis() {
    Report();
    if (sfx) {
        sfx->Stop();
    }
    engine().Destroy(gameObject());
}

void ScriptedAnimationController::Awake() {
    sfx = GetComponent<platform::AudioSource>();
    std::shared_ptr<Flight> flight = flight_;
    auto self = handleAs<ScriptedAnimationController>();
    flight->listener = engine().scenes().SubscribeLoaded([flight, self](const std::string&) {
        platform::Log::Info(kDestroyedOnLoad);
        if (auto* controller = self.get()) {
            controller->OnSceneLoaded();
            return;
        }
        // The copy went with the scene it flew over; its flight ends here all the same.
        platform::Engine::Get().scenes().UnsubscribeLoaded(flight->listener);
        flight->reported = true;
        if (flight->callback) {
            flight->callback();
        }
    });
}

void ScriptedAnimationController::OnDestroy() {
    // A copy that has not reported yet keeps listening until the load that removed it is done.
    if (flight_->reported) {
        engine().scenes().UnsubscribeLoaded(flight_->listener);
    }
}

void ScriptedAnimationController::Report() {
    if (flight_->reported) {
        return;
    }
    // Set before the callback runs, so a call that comes back here returns early and the shared
    // countdown drops by one per copy.
    flight_->reported = true;
    engine().scenes().UnsubscribeLoaded(flight_->listener);
    if (callback) {
        callback();
    }
}

void ScriptedAnimationController::OnSceneLoaded() {
    Destroythis();
}

}  // namespace kickrally
