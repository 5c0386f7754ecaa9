#pragma once
// The named easings a tween can follow: how far along its change a value is at each moment.

namespace platform {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InSine,
    OutSine,
    InOutSine,
};

// The standard easing curves, each going from 0 at t = 0 to 1 at t = 1.
class Easing {
  public:
    // The eased progress for a linear progress t, which is clamped to 0..1 first.
    static float Evaluate(Ease ease, float t);
};

}  // namespace platform
