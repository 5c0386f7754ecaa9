#pragma once
// A mesh on the CPU side: positions with normals and the triangles between them, before it is
// uploaded. Triangles wind so that (b - a) x (c - a) points along the outward normal.

#include <cstdint>
#include <vector>

#include "platform/math.hpp"

namespace platform {

// A corner of a triangle, with the surface's outward direction there.
struct MeshVertex {
    Vec3 position;
    Vec3 normal;
};

class MeshData {
  public:
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    std::uint32_t AddVertex(Vec3 position, Vec3 normal);
    // Adds the triangle, turned if need be so that it faces `outward`.
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, Vec3 outward);
    // A flat quad with corners in order around its edge, facing `normal`.
    void AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal);
};

}  // namespace platform
