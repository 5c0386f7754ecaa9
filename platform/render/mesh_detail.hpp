#pragma once
// How finely the round shapes (spheres, capsules, cylinders) are cut, picked from how large
// they appear on screen: a hand across the court needs a handful of sides, the ball in front of
// the camera all of them. Each level keeps the outline within half a pixel of the true circle.

namespace platform {

class MeshDetail {
  public:
    static constexpr int kLevels = 4;
    static constexpr int kFull = kLevels - 1;

    // Segments around the axis at `level` (clamped to the levels there are).
    static int RoundSegments(int level);
    // Bands from the equator to the pole of a hemisphere at `level`.
    static int HemisphereBands(int level);
    // The coarsest level that draws a circle `pixels` across without a visible corner.
    static int ForScreenDiameter(float pixels);
    // How many pixels across a ball of `radius` appears at `distance` in front of a camera with
    // vertical field of view `fieldOfViewDegrees` on a screen `screenHeight` pixels tall.
    static float ScreenDiameter(float radius, float distance, float fieldOfViewDegrees,
                                float screenHeight);
};

}  // namespace platform
