#pragma once
// The recent path of an object leaving a trail: where it was over the last `lifetime` seconds
// of game time, newest last. The ribbon is drawn along these samples.

#include <deque>

#include "platform/math.hpp"

namespace platform {

class TrailHistory {
  public:
    struct Sample {
        Vec3 position;
        float time;
    };

    // Adds where the object is now and forgets samples older than `lifetime`. A second sample
    // at the same time (the game is paused) moves the newest one instead of piling up.
    void Record(Vec3 position, float now, float lifetime);
    void Clear() { samples_.clear(); }
    const std::deque<Sample>& samples() const { return samples_; }

  private:
    std::deque<Sample> samples_;
};

}  // namespace platform
