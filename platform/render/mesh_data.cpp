/*
 * Appends vertices and index triples, with AddQuad giving its four corners vertices of their own.
 */
#include "platform/render/mesh_data.hpp"

namespace platform {

std::uint32_t MeshData::AddVertex(Vec3 position, Vec3 normal) {
    vertices.push_back({position, normal});
    return static_cast<std::uint32_t>(vertices.size() - 1);
}

void MeshData::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, Vec3 outward) {
    Vec3 pa = vertices[a].position, pb = vertices[b].position, pc = vertices[c].position;
    // A negative dot product means a, b, c winds inward, so b and c swap places; a triangle
    // without area gives 0 and keeps its order.
    bool facesOutward = Vec3::Dot(Vec3::Cross(pb - pa, pc - pa), outward) >= 0;
    indices.insert(indices.end(), {a, facesOutward ? b : c, facesOutward ? c : b});
}

void MeshData::AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
    std::uint32_t ia = AddVertex(a, normal), ib = AddVertex(b, normal);
    std::uint32_t ic = AddVertex(c, normal), id = AddVertex(d, normal);
    AddTriangle(ia, ib, ic, normal);
    AddTriangle(ia, ic, id, normal);
}

}  // namespace platform
