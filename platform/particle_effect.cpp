/*
 * Keeps play state as a flag and a start time, with no per-frame update: whether a burst has run
 * out is worked out from the clock when asked.
 */
#include "platform/particle_effect.hpp"

#include <bit>
#include <functional>
#include <string>

#include "platform/engine.hpp"

namespace platform {

void ParticleEffect::Play(bool withChildren) {
    playing_ = true;
    playStartTime_ = Time::time();
    playSeed_ = std::bit_cast<std::uint32_t>(playStartTime_) ^
                static_cast<std::uint32_t>(std::hash<std::string>{}(gameObject().name));
    if (withChildren) {
        for (SceneObject* child : gameObject().children()) {
            for (ParticleEffect* effect : child->GetComponentsInChildren<ParticleEffect>(true)) {
                // False, since these loops already go through the children; true would repeat that
                // from each effect found.
                effect->Play(false);
            }
        }
    }
}

void ParticleEffect::Stop(bool withChildren) {
    playing_ = false;
    if (withChildren) {
        for (SceneObject* child : gameObject().children()) {
            for (ParticleEffect* effect : child->GetComponentsInChildren<ParticleEffect>(true)) {
                effect->Stop(false);
            }
        }
    }
}

bool ParticleEffect::isPlaying() const {
    // playing_ stays true after a burst runs out; started at 2.0 with duration 0.5, this turns
    // false at 2.5.
    return playing_ && (loop || Time::time() < playStartTime_ + duration);
}

}  // namespace platform
