#pragma once
// A particle effect on a scene object (hit bursts, confetti, the special kick's fire): its play
// state and colours. The renderer draws it from this state, so headless runs keep the same logic.

#include <cstdint>

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace platform {

class ParticleEffect : public Component {
  public:
    enum class Kind { Burst, Confetti, Fire, Sparkle };

    Kind kind = Kind::Burst;
    Rgba startColor = Rgba::White();
    Rgba tintColor = Rgba::White();  // the material's tint
    float duration = 0.6f;           // seconds of one burst; a looping effect repeats it
    bool loop = false;
    int particleCount = 24;

    // Starts (or restarts) the effect, and those of the child objects with `withChildren`.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    bool isPlaying() const;
    // Game time at which the last Play began.
    float playStartTime() const { return playStartTime_; }
    // What the particles' paths are hashed from: the last Play and the object's name then.
    std::uint32_t playSeed() const { return playSeed_; }

  private:
    bool playing_ = false;
    float playStartTime_ = 0;
    std::uint32_t playSeed_ = 0;
};

// A ribbon left behind a moving object over its last `time` seconds.
class Trail : public Component {
  public:
    Rgba color = Rgba::White();
    float time = 0.25f;
    float width = 0.2f;
};

}  // namespace platform
