#pragma once
// Bends a few joints of a figure's pose so that one limb's end reaches a point: the contact poses
// of the strikes and of the juggling touches, solved once when a figure learns where the ball
// will be, never per frame.

#include <span>

#include "figure/figure_pose.hpp"
#include "figure/figure_skeleton.hpp"
#include "platform/math.hpp"

namespace kickrally {

// One value of the pose the reach may change, kept within the joint's comfortable range.
struct ReachValue {
    float* value;
    float min;
    float max;
};

class FigureReach {
  public:
    static constexpr int kMaxValues = 4;

    // Changes at most kMaxValues `values` (pointers into `pose`) to bring the limb's end to
    // `target` in the figure's frame; returns the distance left (0 when reached).
    static float Solve(FigurePose& pose, FigureLimb limb, FigureSide side, platform::Vec3 target,
                       std::span<const ReachValue> values);
};

}  // namespace kickrally
