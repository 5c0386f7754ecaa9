/*
 * Composes object placements and camera transforms as 16 floats, where row r of column c sits at
 * m[c * 4 + r] and points are column vectors, so a product applies its right-hand factor first.
 */
#include "platform/render/mat4.hpp"

namespace platform {

Mat4 Mat4::FromColumnMajor(const float values[16]) {
    Mat4 result;
    for (int i = 0; i < 16; ++i) {
        result.m[i] = values[i];
    }
    return result;
}

Mat4 Mat4::FromTrs(Vec3 position, Quat rotation, Vec3 scale) {
    Vec3 x = rotation * Vec3::Right() * scale.x;
    Vec3 y = rotation * Vec3::Up() * scale.y;
    Vec3 z = rotation * Vec3::Forward() * scale.z;
    float values[16] = {x.x, x.y, x.z, 0, y.x,        y.y,        y.z,        0,
                        z.x, z.y, z.z, 0, position.x, position.y, position.z, 1};
    return FromColumnMajor(values);
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 result;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                sum += m[k * 4 + row] * o.m[column * 4 + k];
            }
            result.m[column * 4 + row] = sum;
        }
    }
    return result;
}

Vec3 Mat4::TransformPoint(Vec3 p) const {
    float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
    float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    // A projection leaves w other than 1, which the division undoes; at w = 0 the undivided sums
    // are returned instead of infinities.
    return w != 0 ? Vec3{x / w, y / w, z / w} : Vec3{x, y, z};
}

void Mat4::NormalMatrix(Quat rotation, Vec3 scale, float out[9]) {
    // A flattened axis, scale 0, gets a zero column rather than a division by zero. A scale of (2,
    // 1, 1) gives a first column of length 0.5, so the normals come out unnormalised.
    auto inverse = [](float s) { return s != 0 ? 1 / s : 0.0f; };
    Vec3 x = rotation * Vec3::Right() * inverse(scale.x);
    Vec3 y = rotation * Vec3::Up() * inverse(scale.y);
    Vec3 z = rotation * Vec3::Forward() * inverse(scale.z);
    float values[9] = {x.x, x.y, x.z, y.x, y.y, y.z, z.x, z.y, z.z};
    for (int i = 0; i < 9; ++i) {
        out[i] = values[i];
    }
}

}  // namespace platform
