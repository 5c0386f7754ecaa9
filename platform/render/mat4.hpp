#pragma once
// A column-major 4x4 matrix, the layout GL uniforms take: object placement and the camera's
// view and projection for drawing the match.

#include "platform/math.hpp"

namespace platform {

class Mat4 {
  public:
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 FromColumnMajor(const float values[16]);
    // Scale, then rotate, then move: how a scene object places its mesh.
    static Mat4 FromTrs(Vec3 position, Quat rotation, Vec3 scale);

    // The 3x3 matrix that carries mesh normals into the world for a rotation and per-axis
    // scale: rotation times inverse scale, column-major (the inverse transpose of R * S).
    static void NormalMatrix(Quat rotation, Vec3 scale, float out[9]);

    Mat4 operator*(const Mat4& o) const;
    Vec3 TransformPoint(Vec3 p) const;
};

}  // namespace platform
