/*
 * One shared 64-bit Mersenne Twister feeds the draws; an empty range returns its lower bound
 * without drawing, so the sequence does not advance.
 */
#include "platform/random.hpp"

namespace platform {

std::mt19937_64& Random::Generator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

void Random::Seed(std::uint64_t seed) {
    Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // The distribution includes both ends, hence the minus one: Range(0, 3) draws 0, 1 or 2.
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(Generator());
}

float Random::Range(float min, float max) {
    if (max <= min) {
        return min;
    }
    std::uniform_real_distribution<float> dist(min, max);
    return dist(Generator());
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

}  // namespace platform
