/*
 * Turns linear progress into eased progress. Evaluate clamps its input, then picks a curve; the
 * power curves share three helpers that differ only in the exponent, and the sine ones are
 * computed in place.
 */
#include "platform/tween/easing.hpp"

#include <cmath>

#include "platform/math.hpp"

namespace platform {

namespace {
float Power(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) {
        r *= t;
    }
    return r;
}

// Slow at the start; its mirror is slow at the end; the third is slow at both.
float InPower(float t, int n) {
    return Power(t, n);
}
float OutPower(float t, int n) {
    // With t = 0.25 and n = 2 this is 1 - 0.75 * 0.75 = 0.4375.
    return 1 - Power(1 - t, n);
}
float InOutPower(float t, int n) {
    // Each half covers half the range, and both meet at 0.5. For n = 2, t = 0.25 gives 0.125 and t
    // = 0.75 gives 0.875.
    return t < 0.5f ? Power(2 * t, n) / 2 : 1 - Power(-2 * t + 2, n) / 2;
}
}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    t = mathf::Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InSine:
            return 1 - std::cos(t * mathf::kPi / 2);
        case Ease::OutSine:
            return std::sin(t * mathf::kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(mathf::kPi * t) - 1) / 2;
    }
    // Reached only by a value outside the enum, which is treated as linear.
    return t;
}

}  // namespace platform
