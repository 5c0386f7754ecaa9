#pragma once
// One pose of a character's low-poly figure: how far the hips are moved from standing, and the
// angle of every joint. The figure's animation states are made of these, eased one into the next,
// and a change of state cross-fades from the pose on screen to the new state's.
//
// Angles are degrees, applied as scene objects take them (about z, then x, then y). With the
// figure facing +z and its limbs hanging down the joint's -y: a negative x swings a limb forward
// (a thigh lifting for a kick, an arm reaching), a positive x bends a knee back or leans the spine
// forward, and z swings a limb out sideways (outward for the right side when positive).

#include <array>

#include "platform/math.hpp"

namespace kickrally {

// Strikes and touches are written for the right side and mirrored for the left.
enum class FigureSide { Right = 0, Left = 1 };

struct FigurePose {
    platform::Vec3 hipsShift;  // world units, in the figure's frame
    platform::Vec3 hips, spine, head;
    // Indexed by FigureSide.
    std::array<platform::Vec3, 2> shoulder, elbow, hip, knee, ankle;

    static FigurePose Lerp(const FigurePose& a, const FigurePose& b, float t);
    // The same pose seen in a mirror: left and right swapped, sideways moves reversed.
    FigurePose Mirrored() const;

    static constexpr int Index(FigureSide side) { return static_cast<int>(side); }
    static constexpr FigureSide Other(FigureSide side) {
        return side == FigureSide::Right ? FigureSide::Left : FigureSide::Right;
    }
    // z (and y) angles that swing a limb of `side` outward when `outward` is positive.
    static constexpr float Outward(FigureSide side, float outward) {
        return side == FigureSide::Right ? outward : -outward;
    }
};

}  // namespace kickrally
