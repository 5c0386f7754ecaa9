#pragma once
// The bones of a character's figure: where each joint sits on its parent, and where a limb's end
// is for a pose. The figure's scene objects are laid out from these numbers, and the contact
// poses of strikes are solved with them, so a solved pose puts the visible limb on the ball.
//
// The figure's frame is the character's: ground at y 0, facing +z, +x to its right.

#include "figure/figure_pose.hpp"
#include "platform/math.hpp"

namespace kickrally {

// The ends the figure reaches things with: the head's centre, a hand, a knee, a foot's centre.
enum class FigureLimb { Head, Hand, Knee, Foot };

class FigureSkeleton {
  public:
    // Standing hips height; the body (which the dive curve turns) pivots there.
    static constexpr float kHipHeight = 0.95f;
    // Offsets on the parent joint; sided ones are the right side's.
    static constexpr platform::Vec3 kSpine{0, 0.06f, 0};
    static constexpr platform::Vec3 kNeck{0, 0.5f, 0};
    static constexpr platform::Vec3 kHeadCentre{0, 0.15f, 0};
    static constexpr platform::Vec3 kShoulder{0.2f, 0.44f, 0};
    static constexpr platform::Vec3 kHipJoint{0.1f, -0.06f, 0};
    static constexpr platform::Vec3 kFootCentre{0, -0.02f, 0.05f};
    static constexpr float kUpperArm = 0.28f;
    static constexpr float kForearm = 0.27f;
    static constexpr float kThigh = 0.43f;
    static constexpr float kShin = 0.4f;

    // A right-side offset moved to `side`.
    static constexpr platform::Vec3 OnSide(platform::Vec3 right, FigureSide side) {
        return side == FigureSide::Right ? right : platform::Vec3{-right.x, right.y, right.z};
    }

    // Where the limb's end is in the figure's frame, with the body at rest.
    static platform::Vec3 LimbEnd(const FigurePose& pose, FigureLimb limb, FigureSide side);
};

}  // namespace kickrally
