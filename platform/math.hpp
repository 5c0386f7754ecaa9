#pragma once
// Small value types shared by the engine and the game: vectors, rotations, rectangles, colours.
// World axes: x across the court, z along it, y up.

#include <cmath>
#include <string>

namespace platform {

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float k) const { return {x * k, y * k}; }
    constexpr Vec2 operator/(float k) const { return {x / k, y / k}; }
    constexpr bool operator==(const Vec2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float k) const { return {x * k, y * k, z * k}; }
    constexpr Vec3 operator/(float k) const { return {x / k, y / k, z / k}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    Vec3& operator*=(float k) { return *this = *this * k; }
    constexpr bool operator==(const Vec3&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const {
        float m = Magnitude();
        return m > 1e-6f ? *this / m : Vec3{};
    }
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
};

constexpr Vec3 operator*(float k, Vec3 v) {
    return v * k;
}

// A rotation as a unit quaternion.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat Identity() { return {}; }
    static Quat AngleAxis(float degrees, Vec3 axis);
    // Rotation about z, then x, then y, each in degrees.
    static Quat Euler(Vec3 degrees);
    static Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
    // Rotation whose forward (+z) looks along `forward`, keeping `up` as close to up as possible.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    // Normalised linear blend, the shortest way round.
    static Quat Nlerp(Quat a, Quat b, float t);
    static Quat Slerp(Quat a, Quat b, float t);
    static float Angle(Quat a, Quat b);

    Quat Normalized() const {
        float m = std::sqrt(x * x + y * y + z * z + w * w);
        if (m < 1e-9f) {
            return Identity();
        }
        return {x / m, y / m, z / m, w / m};
    }
    Quat Inverse() const { return {-x, -y, -z, w}; }
    // Euler angles in degrees, each in 0..360, such that Euler(EulerAngles()) is this rotation.
    Vec3 EulerAngles() const;
    // The same angles, working out only the axes asked for and leaving the others at 0: the
    // library's arc functions are most of the cost, and a frame needs many of these.
    struct EulerAxes {
        bool x = true, y = true, z = true;
    };
    Vec3 EulerAngles(EulerAxes axes) const;

    Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vec3 operator*(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = Vec3::Cross(u, v) * 2.0f;
        return v + t * w + Vec3::Cross(u, t);
    }
};

// A placement in space: rotation and per-axis scale as a 3x3 matrix, then a translation. Kept
// by scene objects for their world transform, so that a query does not climb the hierarchy.
struct Affine {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // m[row][column]
    Vec3 t;

    // Scales by `scale`, rotates by `rotation`, then moves by `position`.
    static Affine FromTrs(Vec3 position, Quat rotation, Vec3 scale);
    Affine operator*(const Affine& o) const;
    Vec3 operator*(Vec3 point) const {
        return {m[0][0] * point.x + m[0][1] * point.y + m[0][2] * point.z + t.x,
                m[1][0] * point.x + m[1][1] * point.y + m[1][2] * point.z + t.y,
                m[2][0] * point.x + m[2][1] * point.y + m[2][2] * point.z + t.z};
    }
};

// An axis-aligned rectangle; Contains holds on the minimum edges and not on the maximum ones.
struct Rect2 {
    float xMin = 0, yMin = 0, width = 0, height = 0;

    constexpr Rect2() = default;
    constexpr Rect2(float x, float y, float w, float h) : xMin(x), yMin(y), width(w), height(h) {}

    constexpr float xMax() const { return xMin + width; }
    constexpr float yMax() const { return yMin + height; }
    constexpr bool Contains(Vec2 p) const {
        return xMin <= p.x && p.x < xMax() && yMin <= p.y && p.y < yMax();
    }
    constexpr bool operator==(const Rect2&) const = default;
};

struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Rgba() = default;
    constexpr Rgba(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Rgba&) const = default;

    static constexpr Rgba White() { return {1, 1, 1, 1}; }
    static constexpr Rgba Black() { return {0, 0, 0, 1}; }
    static constexpr Rgba Clear() { return {0, 0, 0, 0}; }
    static constexpr Rgba Lerp(Rgba a, Rgba b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
};

// "(x, y)" and "(x, y, z)" with two decimals, as the game's log lines show positions.
std::string ToString(Vec2 v);
std::string ToString(Vec3 v);

namespace mathf {
constexpr float kPi = 3.14159265358979f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

constexpr float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
// Where v lies between a and b, clamped to 0..1.
constexpr float InverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
float MoveTowards(float current, float target, float maxDelta);
}  // namespace mathf

}  // namespace platform
