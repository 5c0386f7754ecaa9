#include "platform/math.hpp"

#include <algorithm>
#include <cstdio>

namespace platform {

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    // A quaternion stores half the angle: 90 degrees about y gives y = sin 45 = 0.707 and w = cos
    // 45 = 0.707.
    float half = degrees * mathf::kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(Vec3 degrees) {
    // Applied as z first, then x, then y: q = qy * qx * qz, multiplied out. The figures are
    // posed through here many times a frame.
    const float half = mathf::kDeg2Rad * 0.5f;
    // Most turns leave an axis or two at zero, whose sine (+0 or -0, as the angle) and cosine
    // (1) are exact without asking the library.
    auto sinCos = [half](float angle, float& s, float& c) {
        const float a = angle * half;
        if (a == 0) {
            s = a;
            c = 1;
        } else {
            s = std::sin(a);
            c = std::cos(a);
        }
    };
    float sx, cx, sy, cy, sz, cz;
    sinCos(degrees.x, sx, cx);
    sinCos(degrees.y, sy, cy);
    sinCos(degrees.z, sz, cz);
    return Quat{cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz,
                cy * cx * sz - sy * sx * cz, cy * cx * cz + sy * sx * sz}
        .Normalized();
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    // Normalized returns a zero vector for a very short input, so this catches a forward without a
    // direction.
    if (f.SqrMagnitude() < 1e-12f) {
        return Identity();
    }
    Vec3 r = Vec3::Cross(up, f).Normalized();
    // An up parallel to forward gives no sideways axis, so world forward stands in for it. With
    // the default up and f = (0, 1, 0), r becomes (-1, 0, 0) and u becomes (0, 0, 1).
    if (r.SqrMagnitude() < 1e-12f) {
        r = Vec3::Cross(Vec3::Forward(), f).Normalized();
    }
    Vec3 u = Vec3::Cross(f, r);
    // Rotation matrix with columns r, u, f, converted to a quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch solves first for a component that is large, and s is four times it, so the
    // divisions stay accurate. The trace plus 1 is 4w², so a positive trace means w is above 0.5.
    // A half turn about y has the diagonal -1, 1, -1 and takes the y branch, with s = 4 and y = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quat Quat::Nlerp(Quat a, Quat b, float t) {
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping one when the dot product is negative makes the
    // blend take the shorter arc.
    if (dot < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    Quat q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
           a.w + (b.w - a.w) * t};
    return q.Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (dot < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    // Nearly equal rotations would divide by a sine close to zero. At 0.9995 theta is about 1.8
    // degrees, where the linear blend is practically the same.
    if (dot > 0.9995f) {
        return Nlerp(a, b, t);
    }
    float theta = std::acos(std::min(dot, 1.0f));
    float sa = std::sin((1 - t) * theta) / std::sin(theta);
    float sb = std::sin(t * theta) / std::sin(theta);
    return Quat{a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb}
        .Normalized();
}

float Quat::Angle(Quat a, Quat b) {
    // The absolute value treats q and -q as equal. The dot product is the cosine of half the
    // angle: identity against a 90 degree turn gives 0.707, acos gives 45, and doubling gives 90.
    float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(dot, 1.0f)) * mathf::kRad2Deg;
}

Vec3 Quat::EulerAngles() const {
    return EulerAngles(EulerAxes{});
}

Vec3 Quat::EulerAngles(EulerAxes axes) const {
    // Inverse of Euler(): q = qy * qx * qz, i.e. the matrix R = Ry * Rx * Rz.
    float sinX = 2 * (w * x - y * z);
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ax = axes.x ? std::asin(sinX) : 0;
    float ay = 0, az = 0;
    // Only within a few hundredths of a degree of straight up or down is the roll folded into
    // the yaw; a wider band (0.9999 is 0.8 degrees) rebuilds the rotation up to 1.6 degrees off.
    if (std::fabs(sinX) < 0.9999999f) {
        if (axes.y) {
            ay = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
        }
        if (axes.z) {
            az = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
        }
    } else if (axes.y) {
        ay = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
    }
    auto wrap = [](float radians) {
        float d = radians * mathf::kRad2Deg;
        // asin and atan2 keep the angle within a turn, where fmod would hand it back unchanged.
        if (!(std::fabs(d) < 360.0f)) {
            d = std::fmod(d, 360.0f);
        }
        return d < 0 ? d + 360.0f : d;
    };
    return {wrap(ax), wrap(ay), wrap(az)};
}

Affine Affine::FromTrs(Vec3 position, Quat q, Vec3 scale) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Affine a;
    // The entries hold for a unit quaternion. Each scale component multiplies a whole column, so
    // it stretches along the object's own axis, before the rotation.
    a.m[0][0] = (1 - 2 * (yy + zz)) * scale.x;
    a.m[0][1] = 2 * (xy - wz) * scale.y;
    a.m[0][2] = 2 * (xz + wy) * scale.z;
    a.m[1][0] = 2 * (xy + wz) * scale.x;
    a.m[1][1] = (1 - 2 * (xx + zz)) * scale.y;
    a.m[1][2] = 2 * (yz - wx) * scale.z;
    a.m[2][0] = 2 * (xz - wy) * scale.x;
    a.m[2][1] = 2 * (yz + wx) * scale.y;
    a.m[2][2] = (1 - 2 * (xx + yy)) * scale.z;
    a.t = position;
    return a;
}

Affine Affine::operator*(const Affine& o) const {
    Affine a;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            a.m[r][c] = m[r][0] * o.m[0][c] + m[r][1] * o.m[1][c] + m[r][2] * o.m[2][c];
        }
    }
    // The right-hand operand acts first, so a parent's placement belongs on the left. Its point
    // operator also adds this placement's own translation.
    a.t = *this * o.t;
    return a;
}

std::string ToString(Vec2 v) {
    char text[64];
    // Very large values may not fit in the buffer; snprintf then cuts the text short and still
    // terminates it.
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", v.x, v.y);
    return text;
}

std::string ToString(Vec3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return text;
}

namespace mathf {
float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself prevents overshoot: with a step of 1 towards 10, 3 gives 4 and
    // 9.5 gives exactly 10.
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}
}  // namespace mathf

}  // namespace platform
