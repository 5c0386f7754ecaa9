#pragma once
// Builds the triangles of each built-in shape (see procedural_mesh.hpp for their sizes).
// Round shapes are surfaces of revolution about y: a profile of rings swept around the axis,
// each ring's vertices shared by the bands on both sides of it, and cut as finely as the
// detail level asks (see mesh_detail.hpp).

#include "platform/render/mesh_data.hpp"
#include "platform/render/mesh_detail.hpp"
#include "platform/render/procedural_mesh.hpp"

namespace platform {

class MeshBuilder {
  public:
    // Segments around the landing marker; it lies flat and thin, so it keeps them all.
    static constexpr int kRingSegments = 48;

    static MeshData Build(const ProceduralMesh& mesh, int detail = MeshDetail::kFull);
    // Whether the shape's cut depends on the detail level.
    static bool Round(MeshShape shape);

  private:
    // A point of a revolution profile: distance from the axis, height, and normal in that plane.
    struct ProfilePoint {
        float radius;
        float y;
        float normalRadial;
        float normalY;
    };

    // Sweeps the profile around the axis; each point of it becomes one ring of vertices (a single
    // vertex on the axis), joined to the next by a band of triangles.
    static void AddRevolution(MeshData& data, const std::vector<ProfilePoint>& profile,
                              int segments);
    static std::uint32_t AddRing(MeshData& data, const ProfilePoint& p, int segments);
    static void AddHemisphere(std::vector<ProfilePoint>& profile, float centreY, bool upper,
                              int bands);
    static MeshData Box();
    static MeshData Sphere(int detail);
    static MeshData Capsule(int detail);
    static MeshData Cylinder(int detail);
    static MeshData Plane();
    static MeshData Ring(float innerRadius);
    static MeshData Grid(int columns, int rows, float barWidth);
};

}  // namespace platform
