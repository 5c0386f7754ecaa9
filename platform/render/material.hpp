#pragma once
// How a mesh's surface looks: its colour (a colour below full alpha draws see-through, after the
// solid meshes) and whether the scene's light shades it. Game code recolours a renderer through
// SetColor or swaps the whole material (a character's kit, the highlighted ring).

#include "platform/math.hpp"

namespace platform {

class Material {
  public:
    Rgba color = Rgba::White();
    // Unlit surfaces show their colour as is (court lines, markers that must read clearly).
    bool lit = true;

    Material() = default;
    explicit Material(Rgba color_, bool lit_ = true) : color(color_), lit(lit_) {}

    void SetColor(Rgba c) { color = c; }
    bool transparent() const { return color.a < 1; }
    bool operator==(const Material&) const = default;
};

}  // namespace platform
