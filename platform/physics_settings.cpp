/*
 * Keeps one gravity vector for the whole process, created with the default on first use.
 */
#include "platform/physics_settings.hpp"

namespace platform {
namespace {
Vec3& Gravity() {
    static Vec3 gravity = Physics::kDefaultGravity;
    return gravity;
}
}  // namespace

Vec3 Physics::gravity() {
    return Gravity();
}

void Physics::SetGravity(Vec3 gravity) {
    Gravity() = gravity;
}

}  // namespace platform
