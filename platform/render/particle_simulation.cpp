/*
 * Turns one effect and a moment of time into a list of squares. Evaluate works out a delay, a life
 * and an age for each particle, gets six numbers for it from SeedsFor and hands both to the
 * function for the effect's kind. Those functions place the square relative to zero, and Evaluate
 * adds the origin before appending it.
 */
#include "platform/render/particle_simulation.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/scene_object.hpp"

namespace platform {
namespace {

// Every step can be undone on 32 bits, so different inputs give different results. Zero stays
// zero, but the constant added in SeedsFor keeps the inner call for particle 0 from starting
// there.
std::uint32_t Mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Distance travelled after `age` seconds starting at `v0` against linear drag `k`, pulled by
// `gravity`.
Vec3 DraggedTravel(Vec3 v0, Vec3 gravity, float k, float age) {
    // Under drag the velocity settles at gravity / k, and the rest of the starting velocity dies
    // away exponentially. `k` must not be zero. Confetti, with gravity -4 and drag 1.5, ends up
    // falling at about 2.67 per second.
    Vec3 terminal = gravity / k;
    return terminal * age + (v0 - terminal) * ((1 - std::exp(-k * age)) / k);
}

// The clamp lets callers pass a value that has run past the end of a fade, as Burst does with 1 -
// fade.
Rgba Faded(Rgba c, float alpha) {
    return {c.r, c.g, c.b, c.a * mathf::Clamp01(alpha)};
}

bool Staggered(ParticleEffect::Kind kind) {
    return kind == ParticleEffect::Kind::Fire || kind == ParticleEffect::Kind::Sparkle;
}

}  // namespace

void ParticleSimulation::Evaluate(const ParticleEffect& effect, Vec3 origin, float now,
                                  std::vector<Particle>& out) {
    // A duration of zero would make the fmod below return NaN.
    float duration = std::max(effect.duration, 1e-3f);
    float elapsed = now - effect.playStartTime();
    if (elapsed < 0) {
        return;
    }
    // A negative count becomes 0, so the loop, which divides by the count, does not run.
    int count = std::clamp(effect.particleCount, 0, kMaxParticles);
    for (int i = 0; i < count; ++i) {
        float share = static_cast<float>(i) / static_cast<float>(count);
        // With 10 particles over 2 seconds, particle 5 starts after 1 second when looping and
        // after 0.5 when not. The halving leaves even the last particle more than half the
        // duration to live.
        float delay = Staggered(effect.kind) ? share * duration * (effect.loop ? 1.0f : 0.5f) : 0;
        // Without a loop, late starters live shorter, so all end together when the duration is
        // over.
        float life = effect.loop ? duration : duration - delay;
        float age = elapsed - delay;
        if (effect.loop) {
            // Adding duration - delay keeps the dividend positive, where fmod would pass on a
            // negative sign. With duration 2, delay 1 and elapsed 0.5 the age is 1.5, so a loop
            // shows all its particles from the first moment.
            age = std::fmod(elapsed + (duration - delay), duration);
        } else if (age < 0 || age >= life) {
            continue;
        }
        Seeds seeds = SeedsFor(effect, i);
        Particle p;
        switch (effect.kind) {
            case ParticleEffect::Kind::Burst:
                p = Burst(effect, seeds, age, life);
                break;
            case ParticleEffect::Kind::Confetti:
                p = Confetti(effect, seeds, age, life);
                break;
            case ParticleEffect::Kind::Fire:
                p = Fire(effect, seeds, age, life);
                break;
            case ParticleEffect::Kind::Sparkle:
                p = Sparkle(effect, seeds, age, life);
                break;
        }
        p.position += origin;
        out.push_back(p);
    }
}

ParticleSimulation::Seeds ParticleSimulation::SeedsFor(const ParticleEffect& effect, int index) {
    std::uint32_t base = effect.playSeed();
    Seeds seeds;
    for (int k = 0; k < 6; ++k) {
        // Each particle owns six consecutive inputs: particle 2 uses 12 to 17.
        std::uint32_t h = Mix(base ^ Mix(static_cast<std::uint32_t>(index * 6 + k) + 0x9e3779b9U));
        // The top 24 bits fit a float exactly, so the result lies from 0 up to but not including
        // 1. Confetti's colour index depends on never reaching 1.
        seeds.r[k] = static_cast<float>(h >> 8) / static_cast<float>(1 << 24);
    }
    return seeds;
}

Particle ParticleSimulation::Burst(const ParticleEffect& effect, const Seeds& s, float age,
                                   float life) {
    // An even spread of heights and angles gives an even spread over the sphere, without crowding
    // at the poles.
    float z = s.r[0] * 2 - 1, angle = s.r[1] * 2 * mathf::kPi;
    float ring = std::sqrt(std::max(0.0f, 1 - z * z));
    Vec3 direction{ring * std::cos(angle), z, ring * std::sin(angle)};
    float speed = 3 + 3 * s.r[2];
    // Squares fade out at 60 to 100 percent of their life, each at its own moment.
    float fade = age / (life * (0.6f + 0.4f * s.r[3]));
    Vec3 travel = DraggedTravel(direction * speed, {}, 4, age);
    Rgba color = Rgba::Lerp(effect.startColor, effect.tintColor, mathf::Clamp01(fade));
    return {travel, 0.14f * (1 - 0.7f * mathf::Clamp01(fade)), Faded(color, 1 - fade)};
}

Particle ParticleSimulation::Confetti(const ParticleEffect& effect, const Seeds& s, float age,
                                      float life) {
    static constexpr Rgba kPaper[] = {
        {1, 0.25f, 0.3f, 1}, {1, 0.85f, 0.2f, 1}, {0.3f, 0.8f, 1, 1}, {0.5f, 1, 0.4f, 1}};
    Vec3 v0{2.5f * (s.r[0] * 2 - 1), 4 + 3 * s.r[1], 2.5f * (s.r[2] * 2 - 1)};
    Vec3 travel = DraggedTravel(v0, {0, -4, 0}, 1.5f, age);
    // The pick is 0 to 5: the effect's two colours, then the four papers. A number of 0.5 gives 3,
    // which is kPaper[1].
    int pick = static_cast<int>(s.r[3] * 6);
    Rgba color = pick == 0 ? effect.startColor : pick == 1 ? effect.tintColor : kPaper[pick - 2];
    float fadeStart = 0.7f * life;
    float alpha = age < fadeStart ? 1 : 1 - (age - fadeStart) / (life - fadeStart);
    // The flutter: a paper square turning edge-on and back.
    float flutter = 0.4f + 0.6f * std::fabs(std::sin(age * (6 + 6 * s.r[4]) + s.r[5] * 6));
    return {travel, 0.1f * flutter, Faded(color, alpha)};
}

Particle ParticleSimulation::Fire(const ParticleEffect& effect, const Seeds& s, float age,
                                  float life) {
    float t = age / life;
    Vec3 jitter{0.15f * (s.r[0] * 2 - 1), 0, 0.15f * (s.r[1] * 2 - 1)};
    float sway = 0.08f * std::sin(age * 9 + s.r[2] * 6);
    Vec3 rise{sway, 1.5f * age * (0.7f + 0.6f * s.r[3]), 0};
    Rgba color = Rgba::Lerp(effect.startColor, effect.tintColor, t);
    return {jitter + rise, 0.05f + 0.25f * (1 - t), Faded(color, 1 - t)};
}

Particle ParticleSimulation::Sparkle(const ParticleEffect& effect, const Seeds& s, float age,
                                     float life) {
    float z = s.r[0] * 2 - 1, angle = s.r[1] * 2 * mathf::kPi;
    float ring = std::sqrt(std::max(0.0f, 1 - z * z));
    // The square stays where it is, at most 0.5 from the origin.
    Vec3 place = Vec3{ring * std::cos(angle), z, ring * std::sin(angle)} * (0.5f * s.r[2]);
    // Half a sine wave: 0 at birth, 1 at mid-life and 0 at death, for both size and opacity.
    float twinkle = std::sin(mathf::kPi * age / life);
    return {place, 0.08f * twinkle, Faded(effect.startColor, twinkle)};
}

}  // namespace platform
