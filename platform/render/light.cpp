/*
 * Reads the object's forward axis anew, normalised, on each call.
 */
#include "platform/render/light.hpp"

#include "platform/scene_object.hpp"

namespace platform {

Vec3 Light::direction() const {
    return gameObject().forward().Normalized();
}

}  // namespace platform
