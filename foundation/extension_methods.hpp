#pragma once
// Court-plane vector helpers, the quadratic formula behind the ball's flight queries, list
// helpers, and routines that move, turn or change the time scale smoothly.

#include <cstdint>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/math.hpp"
#include "platform/random.hpp"
#include "platform/routine.hpp"
#include "platform/scene_object.hpp"

namespace kickrally {

using platform::Quat;
using platform::Vec2;
using platform::Vec3;

class ExtensionMethods {
  public:
    // The position on the court plane: (x, z).
    static Vec2 ToVector2XZ(Vec3 v) { return {v.x, v.z}; }
    // Distance ignoring height.
    static float DistanceOnPlane(Vec3 a, Vec3 b);
    // Both roots of a t^2 + b t + c = 0 for (a, b, c): x = (-b + sqrt(d)) / 2a,
    // y = (-b - sqrt(d)) / 2a. No case analysis: a = 0 or a negative discriminant give
    // non-finite roots, which callers guard.
    static Vec2 QuadraticFormula(Vec3 equation);

    // Fisher-Yates from the end, with the helpers' own generator.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        auto n = list.size();
        while (n > 1) {
            std::uniform_int_distribution<std::size_t> pick(0, n - 1);
            std::size_t k = pick(ShuffleGenerator());
            --n;
            std::swap(list[k], list[n]);
        }
    }
    // A uniformly drawn element, from the engine's global generator. Callers pass configured
    // lists that hold at least one element; an empty one is a configuration fault.
    template <class T>
    static const T& GetRandom(const std::vector<T>& list) {
        if (list.empty()) {
            throw std::out_of_range("GetRandom of an empty list");
        }
        return list[platform::Random::Range(0, static_cast<int>(list.size()))];
    }
    // The shuffle generator starts from the clock; a replayed run seeds it.
    static void SeedShuffle(std::uint64_t seed) { ShuffleGenerator().seed(seed); }

    // Moves `object` to `position` over `duration` seconds of game time, eased 3f^2 - 2f^3.
    // The object must outlive the routine (it is normally the owner's own object).
    static platform::Routine SmoothMovement(platform::SceneObject* object, Vec3 position,
                                            float duration);
    static platform::Routine SmoothRotation(platform::SceneObject* object, Quat rotation,
                                            float duration);
    // Changes the global time scale over `realTimeDuration` seconds of unscaled time, so it
    // also completes while the time scale is 0.
    static platform::Routine LerpTimeScale(float newTimeScale, float realTimeDuration);

  private:
    static std::mt19937& ShuffleGenerator();
};

}  // namespace kickrally
