/*
 * Turns a shape description into a Bullet collision shape in two steps that callers run in order:
 * CheckShape throws on sizes that cannot be built, and MakeShape then builds without checking
 * again. InnerRadius works from the same description. All three switch on the shape kind and read
 * only the fields that kind uses, so the remaining fields may hold anything.
 */
#include "platform/physics/shape_factory.hpp"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/physics/bullet_convert.hpp"

namespace platform {
namespace {

// Bullet rounds box and cylinder edges by this margin; thinner shapes get a thinner margin so
// their outer size stays what the game asked for.
constexpr float kEdgeMargin = 0.04f;

void RequirePositive(float value, std::string_view where, const char* field) {
    // Infinity would pass the comparison alone, so finiteness is tested as well; NaN fails both
    // tests.
    if (!(std::isfinite(value) && value > 0)) {
        throw std::invalid_argument(std::string(where) + ": " + field +
                                    " must be a finite number above zero, got " +
                                    std::to_string(value));
    }
}

template <typename Shape>
std::unique_ptr<btCollisionShape> WithMargin(std::unique_ptr<Shape> shape, float thinnest) {
    // The margin is at most half the thinnest half extent: 0.05 gives min(0.04, 0.025) = 0.025,
    // while 1 keeps the full 0.04.
    shape->setMargin(std::min(kEdgeMargin, thinnest * 0.5f));
    return shape;
}

}  // namespace

void CheckShape(const ShapeDesc& shape, std::string_view where) {
    switch (shape.kind) {
        case ShapeKind::Sphere:
            RequirePositive(shape.radius, where, "shape.radius");
            return;
        case ShapeKind::Box:
            RequirePositive(shape.halfExtents.x, where, "shape.halfExtents.x");
            RequirePositive(shape.halfExtents.y, where, "shape.halfExtents.y");
            RequirePositive(shape.halfExtents.z, where, "shape.halfExtents.z");
            return;
        case ShapeKind::Capsule:
        case ShapeKind::Cylinder:
            RequirePositive(shape.radius, where, "shape.radius");
            RequirePositive(shape.height, where, "shape.height");
            // The height counts both caps. Exactly twice the radius is allowed and leaves no
            // straight part, which makes the capsule a sphere.
            if (shape.kind == ShapeKind::Capsule && shape.height < 2 * shape.radius) {
                throw std::invalid_argument(std::string(where) +
                                            ": shape.height of a capsule must be at least twice "
                                            "its radius (the two caps), got " +
                                            std::to_string(shape.height));
            }
            return;
    }
    // Each listed kind returns above, so only a value outside the enumeration gets here.
    throw std::invalid_argument(std::string(where) + ": shape.kind is not a known shape");
}

std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& shape) {
    switch (shape.kind) {
        case ShapeKind::Sphere:
            return std::make_unique<btSphereShape>(shape.radius);
        case ShapeKind::Box: {
            Vec3 h = shape.halfExtents;
            return WithMargin(std::make_unique<btBoxShape>(ToBullet(h)), std::min({h.x, h.y, h.z}));
        }
        case ShapeKind::Capsule:
            // Bullet takes the distance between the cap centres, not the full height: height 2
            // with radius 0.5 becomes 1. CheckShape keeps this from going negative.
            return std::make_unique<btCapsuleShape>(shape.radius, shape.height - 2 * shape.radius);
        case ShapeKind::Cylinder: {
            // Bullet wants half extents, with the cylinder's axis along y.
            btVector3 half(shape.radius, shape.height * 0.5f, shape.radius);
            return WithMargin(std::make_unique<btCylinderShape>(half),
                              std::min(shape.radius, shape.height * 0.5f));
        }
    }
    return nullptr;
}

float InnerRadius(const ShapeDesc& shape) {
    switch (shape.kind) {
        case ShapeKind::Sphere:
        case ShapeKind::Capsule:
            return shape.radius;
        case ShapeKind::Box:
            return std::min({shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z});
        case ShapeKind::Cylinder:
            // A flat cylinder is limited by its height: radius 0.5 and height 0.4 give 0.2.
            return std::min(shape.radius, shape.height * 0.5f);
    }
    return 0;
}

}  // namespace platform
