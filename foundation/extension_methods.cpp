/*
 * Measures distances on the court plane, solves quadratics and runs three frame-by-frame
 * transitions. Each transition notes its clock and starting value once, writes a value between
 * start and target each frame, and finishes by writing the target itself. The two object
 * transitions follow game time with an eased fraction, while the time-scale one follows unscaled
 * time linearly, since the scale it changes would otherwise bend its own clock.
 */
#include "foundation/extension_methods.hpp"

#include <chrono>
#include <cmath>

#include "platform/engine.hpp"

namespace kickrally {

using platform::NextFrame;
using platform::Routine;
using platform::mathf::Clamp01;

namespace {
float Smooth(float f) {
    // Clamping keeps the cubic inside 0..1; a fraction of 0.25 gives 0.1875 - 0.03125 = 0.15625, a
    // slow start.
    f = Clamp01(f);
    return 3 * f * f - 2 * f * f * f;
}
}  // namespace

float ExtensionMethods::DistanceOnPlane(Vec3 a, Vec3 b) {
    return Vec2::Distance(ToVector2XZ(a), ToVector2XZ(b));
}

Vec2 ExtensionMethods::QuadraticFormula(Vec3 equation) {
    float a = equation.x, b = equation.y, c = equation.z;
    float root = std::sqrt(b * b - 4 * a * c);
    return {(-b + root) / (2 * a), (-b - root) / (2 * a)};
}

std::mt19937& ExtensionMethods::ShuffleGenerator() {
    static std::mt19937 generator{static_cast<std::mt19937::result_type>(
        std::chrono::steady_clock::now().time_since_epoch().count())};
    return generator;
}

Routine ExtensionMethods::SmoothMovement(platform::SceneObject* object, Vec3 position,
                                         float duration) {
    const float t0 = platform::Time::time();
    const Vec3 p0 = object->position();
    // A duration of 0 or less skips the loop, so the division below never sees zero and the object
    // goes straight to the target.
    while (platform::Time::time() < t0 + duration) {
        float f = (platform::Time::time() - t0) / duration;
        object->SetPosition(p0 + (position - p0) * Smooth(f));
        co_await NextFrame{};
    }
    object->SetPosition(position);
}

Routine ExtensionMethods::SmoothRotation(platform::SceneObject* object, Quat rotation,
                                         float duration) {
    const float t0 = platform::Time::time();
    const Quat r0 = object->rotation();
    while (platform::Time::time() < t0 + duration) {
        float f = (platform::Time::time() - t0) / duration;
        object->SetRotation(Quat::Nlerp(r0, rotation, Smooth(f)));
        co_await NextFrame{};
    }
    object->SetRotation(rotation);
}

Routine ExtensionMethods::LerpTimeScale(float newTimeScale, float realTimeDuration) {
    const float u0 = platform::Time::unscaledTime();
    const float s0 = platform::Time::timeScale();
    while (platform::Time::unscaledTime() < u0 + realTimeDuration) {
        float f = Clamp01((platform::Time::unscaledTime() - u0) / realTimeDuration);
        platform::Time::SetTimeScale(s0 + (newTimeScale - s0) * f);
        co_await NextFrame{};
    }
    // The last pass of the loop used a fraction below 1, so the exact scale is set here.
    platform::Time::SetTimeScale(newTimeScale);
}

}  // namespace kickrally
