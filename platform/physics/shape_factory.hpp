#pragma once
// Builds Bullet collision shapes from the game's shape descriptions, for the physics world.

#include <memory>
#include <string_view>

#include "platform/physics/physics_types.hpp"

class btCollisionShape;

namespace platform {

// Throws std::invalid_argument naming `where` and the field when the shape cannot be built.
void CheckShape(const ShapeDesc& shape, std::string_view where);

// The shape must have passed CheckShape.
std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& shape);

// Radius of the largest sphere centred in the shape: the swept test that keeps a fast ball from
// passing through the net moves this sphere along the ball's path.
float InnerRadius(const ShapeDesc& shape);

}  // namespace platform
