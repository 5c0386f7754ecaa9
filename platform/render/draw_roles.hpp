#pragma once
// What each kind of component is to the renderer (a mesh, particles, a trail, a line, a canvas,
// the light, a camera, or nothing), worked out once per component type rather than by a chain of
// casts for every component every frame. A type's role is what the casts would find, so components
// derived from the drawn ones are drawn as they are.

#include <typeinfo>
#include <utility>
#include <vector>

namespace platform {

class Component;

class DrawRoles {
  public:
    enum class Role { None, Mesh, Particles, Trail, Line, Canvas, Light, Camera };

    Role Of(const Component& component);

  private:
    static Role Classify(const Component& component);

    std::vector<std::pair<const std::type_info*, Role>> known_;
};

}  // namespace platform
