/*
 * Supplies the two resting stances and the helpers that shape legs, arms and hip height. Stances
 * are posed first and grounded last, using the skeleton's foot positions, and callers get copies
 * they may edit.
 */
#include "figure/figure_stances.hpp"

#include <algorithm>

#include "figure/figure_skeleton.hpp"

namespace kickrally::figure_stances {

using platform::Vec3;

namespace {

constexpr int kRight = FigurePose::Index(FigureSide::Right);
constexpr int kLeft = FigurePose::Index(FigureSide::Left);

// The height of a foot's centre standing upright.
float FootRestHeight() {
    // With every angle zero this is 0.95 - 0.06 - 0.43 - 0.4 - 0.02 = 0.04.
    static const float height = FigureSkeleton::LimbEnd({}, FigureLimb::Foot, FigureSide::Right).y;
    return height;
}

}  // namespace

void BendLeg(FigurePose& pose, FigureSide side, float degrees) {
    const int i = FigurePose::Index(side);
    // The three angles cancel, as in -17 + 34 - 17, which keeps the foot level while the hips are
    // not tilted. Only x is written, so sideways spread survives.
    pose.hip[i].x = -degrees / 2;
    pose.knee[i].x = degrees;
    pose.ankle[i].x = -degrees / 2;
}

void Arms(FigurePose& pose, Vec3 shoulder, Vec3 elbow) {
    pose.shoulder[kRight] = shoulder;
    pose.elbow[kRight] = elbow;
    pose.shoulder[kLeft] = {shoulder.x, -shoulder.y, -shoulder.z};
    pose.elbow[kLeft] = {elbow.x, -elbow.y, -elbow.z};
}

// The two stances never change, and every idle frame starts from one: they are worked out once.
FigurePose Stand() {
    static const FigurePose stand = [] {
        FigurePose p;
        Arms(p, {2, 0, 7}, {-12, 0, 0});
        BendLeg(p, FigureSide::Right, 4);
        BendLeg(p, FigureSide::Left, 4);
        return Grounded(p);
    }();
    return stand;
}

FigurePose Ready() {
    static const FigurePose ready = [] {
        FigurePose p;
        p.spine.x = 12;
        p.head.x = -10;
        Arms(p, {-22, 0, 18}, {-65, 0, 0});
        BendLeg(p, FigureSide::Right, 34);
        BendLeg(p, FigureSide::Left, 34);
        p.hip[kRight].z = 4;
        p.hip[kLeft].z = -4;
        return Grounded(p);
    }();
    return ready;
}

FigurePose Grounded(FigurePose pose) {
    float right = FigureSkeleton::LimbEnd(pose, FigureLimb::Foot, FigureSide::Right).y;
    float left = FigureSkeleton::LimbEnd(pose, FigureLimb::Foot, FigureSide::Left).y;
    // The lower foot decides, so neither sinks. With it at 0.1 the hips drop by 0.06. Feet are
    // measured with the current shift included, so grounding twice changes nothing more.
    pose.hipsShift.y += FootRestHeight() - std::min(right, left);
    return pose;
}

}  // namespace kickrally::figure_stances
