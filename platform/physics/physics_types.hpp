#pragma once
// The plain data the physics world takes and hands back: shapes, body descriptions and the
// contact events the match reacts to (ball landed, coin picked up).

#include <cstdint>

#include "platform/math.hpp"

namespace platform {

enum class ShapeKind { Sphere, Box, Capsule, Cylinder };

// Static bodies never move (ground, net), kinematic bodies follow the pose the game sets
// (characters, the ball while held), dynamic bodies fly under gravity and bounce (the kicked ball).
enum class BodyKind { Static, Kinematic, Dynamic };

using BodyId = std::uint32_t;
// Never handed out; ids of removed bodies are never reused either.
constexpr BodyId kNoBody = 0;

// A collision shape centred on its body. Capsules and cylinders stand along the body's y axis and
// `height` is their full length, a capsule's round caps included.
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Sphere;
    float radius = 0.5f;
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};
    float height = 1.0f;

    static ShapeDesc Sphere(float radius) { return {ShapeKind::Sphere, radius, {}, 0}; }
    static ShapeDesc Box(Vec3 halfExtents) { return {ShapeKind::Box, 0, halfExtents, 0}; }
    static ShapeDesc Capsule(float radius, float height) {
        return {ShapeKind::Capsule, radius, {}, height};
    }
    static ShapeDesc Cylinder(float radius, float height) {
        return {ShapeKind::Cylinder, radius, {}, height};
    }
};

struct BodyDesc {
    ShapeDesc shape;
    BodyKind kind = BodyKind::Static;
    // A trigger reports overlaps and pushes nothing (coin pick-ups, barrels).
    bool trigger = false;
    // Used while the body is dynamic; must then be above zero.
    float mass = 1.0f;
    Vec3 position;
    Quat rotation;
    // Bullet multiplies the values of the two bodies in contact, so a default ball on a default
    // ground keeps 0.64 of its speed at each bounce and rises to about 40% of its drop height.
    float restitution = 0.8f;
    float friction = 0.5f;
    // Handed back in contact events so the game can find its own object.
    std::uintptr_t user = 0;
    // False for a body that passes through static ones without touching them and is never
    // tested against them: a character the game walks itself, whose touches of the court, the
    // net and the coins nobody listens to.
    bool touchesStatic = true;
};

// Two bodies began touching (or, with `trigger`, began overlapping) during the last step.
struct ContactEvent {
    BodyId a = kNoBody;  // the lower id of the two
    BodyId b = kNoBody;
    std::uintptr_t userA = 0;
    std::uintptr_t userB = 0;
    bool trigger = false;
    // Where they touch, in world space.
    Vec3 point;
};

}  // namespace platform
