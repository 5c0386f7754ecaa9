/*
 * Finds a component's role by the address of its dynamic type's type_info in a short linear list,
 * and falls back to a chain of casts whose result, None included, is appended for the next lookup.
 * The stored pointers stay valid because type_info objects live until the program ends.
 */
#include "platform/render/draw_roles.hpp"

#include "platform/camera.hpp"
#include "platform/component.hpp"
#include "platform/particle_effect.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/widgets.hpp"

namespace platform {

DrawRoles::Role DrawRoles::Of(const Component& component) {
    const std::type_info* type = &typeid(component);
    for (const auto& [known, role] : known_) {
        if (known == type) {
            return role;
        }
    }
    Role role = Classify(component);
    known_.emplace_back(type, role);
    return role;
}

// The first cast that succeeds decides, so a type matching two of them takes the earlier role.
DrawRoles::Role DrawRoles::Classify(const Component& component) {
    if (dynamic_cast<const MeshRenderer*>(&component)) {
        return Role::Mesh;
    }
    if (dynamic_cast<const ParticleEffect*>(&component)) {
        return Role::Particles;
    }
    if (dynamic_cast<const Trail*>(&component)) {
        return Role::Trail;
    }
    if (dynamic_cast<const LineWidget*>(&component)) {
        return Role::Line;
    }
    if (dynamic_cast<const Canvas*>(&component)) {
        return Role::Canvas;
    }
    if (dynamic_cast<const Light*>(&component)) {
        return Role::Light;
    }
    if (dynamic_cast<const Camera*>(&component)) {
        return Role::Camera;
    }
    return Role::None;
}

}  // namespace platform
