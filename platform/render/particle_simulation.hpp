#pragma once
// Where the particles of an effect are at a moment of game time. Each particle's path is a
// closed-form function of its age and a few numbers hashed from its index and the effect's last
// Play, so nothing is stored between frames and a replayed run shows the same burst.
//
// Burst and Confetti throw every particle at once; Fire and Sparkle send them out one after
// another over the effect's duration. A looping effect starts each particle again when it dies.

#include <vector>

#include "platform/math.hpp"
#include "platform/particle_effect.hpp"

namespace platform {

// One square of an effect, facing the camera when drawn.
struct Particle {
    Vec3 position;
    float size;  // edge of the square, metres
    Rgba color;
};

class ParticleSimulation {
  public:
    static constexpr int kMaxParticles = 2000;

    // Appends the living particles of `effect` at game time `now`, around `origin`.
    static void Evaluate(const ParticleEffect& effect, Vec3 origin, float now,
                         std::vector<Particle>& out);

  private:
    struct Seeds {
        float r[6];
    };
    static Seeds SeedsFor(const ParticleEffect& effect, int index);
    static Particle Burst(const ParticleEffect& effect, const Seeds& s, float age, float life);
    static Particle Confetti(const ParticleEffect& effect, const Seeds& s, float age, float life);
    static Particle Fire(const ParticleEffect& effect, const Seeds& s, float age, float life);
    static Particle Sparkle(const ParticleEffect& effect, const Seeds& s, float age, float life);
};

}  // namespace platform
