#pragma once
// The physics world's global settings, which the game may change at any moment (the ball sets
// the gravity at every kick); a change applies from the next physics step.

#include "platform/math.hpp"

namespace platform {

class Physics {
  public:
    static constexpr Vec3 kDefaultGravity{0, -9.81f, 0};

    static Vec3 gravity();
    static void SetGravity(Vec3 gravity);
};

}  // namespace platform
