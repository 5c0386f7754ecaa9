// The user's character's own effects: the aura that announces a special kick and the sparkles
// of a won match.

#include "characters/player_behaviour.hpp"
#include "platform/engine.hpp"
#include "platform/particle_effect.hpp"
#include "scenes/match_scene.hpp"

namespace kickrally::match_scene {

using platform::ParticleEffect;
using platform::SceneObject;

namespace {
SceneObject& Effect(PlayerBehaviour& player, const char* name, ParticleEffect::Kind kind,
                    Rgba color, int count, Vec3 offset) {
    SceneObject& object = player.engine().CreateObject(name, &player.gameObject());
    object.SetLocalPosition(offset);
    object.AddComponentWith<ParticleEffect>([&](ParticleEffect& e) {
        e.kind = kind;
        e.startColor = color;
        e.tintColor = color;
        e.particleCount = count;
        e.loop = true;
    });
    object.SetActive(false);
    return object;
}
}  // namespace

void BuildPlayerEffects(PlayerBehaviour& player) {
    // Flames licking up around the body while the next kick is the special one.
    player.specialAura = &Effect(player, "SpecialAura", ParticleEffect::Kind::Fire,
                                 {1, 0.55f, 0.1f, 1}, 40, {0, 0.9f, 0});
    player.victoryParticle = &Effect(player, "VictoryParticle", ParticleEffect::Kind::Sparkle,
                                     {1, 0.85f, 0.2f, 1}, 60, {0, 1.2f, 0});
}

}  // namespace kickrally::match_scene
