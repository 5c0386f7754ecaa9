/*
 * Finds a limb's end by walking the joints outward from the hips, each frame built from its
 * parent's, so a turn of the hips or spine carries everything beyond it.
 */
#include "figure/figure_skeleton.hpp"

namespace kickrally {

using platform::Quat;
using platform::Vec3;

namespace {

// A joint's place and turn in the figure's frame.
struct Frame {
    Vec3 position;
    Quat rotation;

    // The offset turns with the parent only; the joint's own angles affect just what hangs from
    // it.
    Frame Child(Vec3 offset, Vec3 angles) const {
        return {position + rotation * offset, rotation * Quat::Euler(angles)};
    }
    Vec3 Point(Vec3 offset) const { return position + rotation * offset; }
};

Vec3 Down(float length) {
    return {0, -length, 0};
}

}  // namespace

Vec3 FigureSkeleton::LimbEnd(const FigurePose& pose, FigureLimb limb, FigureSide side) {
    const int i = FigurePose::Index(side);
    Frame hips{Vec3{0, kHipHeight, 0} + pose.hipsShift, Quat::Euler(pose.hips)};
    if (limb == FigureLimb::Knee || limb == FigureLimb::Foot) {
        Frame thigh = hips.Child(OnSide(kHipJoint, side), pose.hip[i]);
        Frame shin = thigh.Child(Down(kThigh), pose.knee[i]);
        if (limb == FigureLimb::Knee) {
            // The knee is where the shin begins, so the knee's own angles cannot move it.
            return shin.position;
        }
        return shin.Child(Down(kShin), pose.ankle[i]).Point(kFootCentre);
    }
    Frame spine = hips.Child(kSpine, pose.spine);
    // The head has no sides, so `side` makes no difference here.
    if (limb == FigureLimb::Head) {
        return spine.Child(kNeck, pose.head).Point(kHeadCentre);
    }
    Frame arm = spine.Child(OnSide(kShoulder, side), pose.shoulder[i]);
    return arm.Child(Down(kUpperArm), pose.elbow[i]).Point(Down(kForearm));
}

}  // namespace kickrally
