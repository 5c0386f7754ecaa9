#pragma once
// Builds the triangles of each built-in shape (see procedural_mesh.hpp for their sizes).
// Round shapes are surfaces of revolution about y: a profile of bands swept around the axis.

#include "platform/render/mesh_data.hpp"
#include "platform/render/procedural_mesh.hpp"

namespace platform {

class MeshBuilder {
  public:
    // Segments around the axis of the round shapes; low-poly, as the game looks.
    static constexpr int kRoundSegments = 24;
    static constexpr int kRingSegments = 48;
    static constexpr int kSphereBands = 16;

    static MeshData Build(const ProceduralMesh& mesh);

  private:
    // A point of a revolution profile: distance from the axis, height, and normal in that plane.
    struct ProfilePoint {
        float radius;
        float y;
        float normalRadial;
        float normalY;
    };

    static void AddBand(MeshData& data, ProfilePoint from, ProfilePoint to, int segments);
    static void AddHemisphere(MeshData& data, float centreY, bool upper);
    static MeshData Box();
    static MeshData Sphere();
    static MeshData Capsule();
    static MeshData Cylinder();
    static MeshData Plane();
    static MeshData Ring(float innerRadius);
    static MeshData Grid(int columns, int rows, float barWidth);
};

}  // namespace platform
