#pragma once
// The sun over the court: one directional light, shining along its object's forward axis, and
// the ambient light that keeps the shaded sides readable. The first active one is used; with
// none, the renderer lights the scene from above and in front.

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace platform {

class Light : public Component {
  public:
    Rgba color = Rgba::White();
    float intensity = 1;
    Rgba ambient{0.4f, 0.42f, 0.48f, 1};

    // The way the light travels, unit length.
    Vec3 direction() const;
};

}  // namespace platform
