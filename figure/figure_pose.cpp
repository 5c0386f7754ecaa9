/*
 * Blends and mirrors poses joint by joint. Both functions list the fields by hand, so a new joint
 * must be added to each: Lerp would otherwise leave it at its default and Mirrored would copy it
 * unswapped.
 */
#include "figure/figure_pose.hpp"

namespace kickrally {

using platform::Vec3;

namespace {

// Mirroring in the figure's x: positions flip x; rotations keep their x angle and reverse y, z.
Vec3 MirrorAngles(Vec3 a) {
    return {a.x, -a.y, -a.z};
}

void MirrorPair(std::array<Vec3, 2>& pair) {
    // The copy is needed because pair[0] is overwritten first. A right shoulder of {-20, 0, 42}
    // becomes a left one of {-20, 0, -42}.
    Vec3 right = pair[0];
    pair[0] = MirrorAngles(pair[1]);
    pair[1] = MirrorAngles(right);
}

}  // namespace

FigurePose FigurePose::Lerp(const FigurePose& a, const FigurePose& b, float t) {
    FigurePose p;
    // Angles blend as plain numbers, not the shortest way round: 150 to -150 passes through 0.
    p.hipsShift = Vec3::Lerp(a.hipsShift, b.hipsShift, t);
    p.hips = Vec3::Lerp(a.hips, b.hips, t);
    p.spine = Vec3::Lerp(a.spine, b.spine, t);
    p.head = Vec3::Lerp(a.head, b.head, t);
    for (int i = 0; i < 2; ++i) {
        p.shoulder[i] = Vec3::Lerp(a.shoulder[i], b.shoulder[i], t);
        p.elbow[i] = Vec3::Lerp(a.elbow[i], b.elbow[i], t);
        p.hip[i] = Vec3::Lerp(a.hip[i], b.hip[i], t);
        p.knee[i] = Vec3::Lerp(a.knee[i], b.knee[i], t);
        p.ankle[i] = Vec3::Lerp(a.ankle[i], b.ankle[i], t);
    }
    return p;
}

FigurePose FigurePose::Mirrored() const {
    FigurePose p = *this;
    p.hipsShift.x = -hipsShift.x;
    p.hips = MirrorAngles(hips);
    p.spine = MirrorAngles(spine);
    p.head = MirrorAngles(head);
    MirrorPair(p.shoulder);
    MirrorPair(p.elbow);
    MirrorPair(p.hip);
    MirrorPair(p.knee);
    MirrorPair(p.ankle);
    return p;
}

}  // namespace kickrally
