#pragma once
// The engine's global random generator; seeded from the command line or by tests so that a
// headless run can be replayed exactly.

#include <cstdint>
#include <random>

namespace platform {

class Random {
  public:
    static void Seed(std::uint64_t seed);
    // Uniform in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform in [min, max].
    static float Range(float min, float max);
    // Uniform in [0, 1].
    static float Value();
    static std::mt19937_64& Generator();
};

}  // namespace platform
