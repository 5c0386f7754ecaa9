#pragma once
// Shows one built-in shape on its scene object, placed by the object's world transform and
// coloured by its material.

#include "platform/component.hpp"
#include "platform/render/material.hpp"
#include "platform/render/procedural_mesh.hpp"

namespace platform {

class MeshRenderer : public Component {
  public:
    ProceduralMesh mesh;
    Material material;
    // A soft round shadow on the ground under the object (the ball, the characters' feet).
    bool castShadows = false;
    // A higher layer is pulled towards the camera and wins on the same surface, so court lines
    // on the ground plane never flicker through it.
    int renderLayer = 0;
    // Part of the floor the scene stands on (the ground, the court and its lines, the sea): an
    // opaque surface facing up that nothing drawn goes under. Floors are drawn before
    // everything else, the lowest first and then by layer, each over the one below it, with no
    // depth to test or keep: whatever stands on them is drawn over them.
    bool floor = false;

    void SetColor(Rgba color) { material.SetColor(color); }
    void SetMaterial(const Material& m) { material = m; }
};

}  // namespace platform
