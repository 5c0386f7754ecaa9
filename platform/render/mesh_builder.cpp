#include "platform/render/mesh_builder.hpp"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
constexpr float kHalf = 0.5f;
}  // namespace

MeshData MeshBuilder::Build(const ProceduralMesh& mesh) {
    switch (mesh.shape) {
        case MeshShape::Box:
            return Box();
        case MeshShape::Sphere:
            return Sphere();
        case MeshShape::Capsule:
            return Capsule();
        case MeshShape::Cylinder:
            return Cylinder();
        case MeshShape::Plane:
            return Plane();
        case MeshShape::Ring:
            return Ring(mesh.innerRadius);
        case MeshShape::Grid:
            return Grid(mesh.columns, mesh.rows, mesh.barWidth);
    }
    return Box();
}

void MeshBuilder::AddBand(MeshData& data, ProfilePoint from, ProfilePoint to, int segments) {
    auto vertex = [&](const ProfilePoint& p, float angle) {
        Vec3 radial{std::cos(angle), 0, std::sin(angle)};
        Vec3 position = radial * p.radius + Vec3::Up() * p.y;
        Vec3 normal = (radial * p.normalRadial + Vec3::Up() * p.normalY).Normalized();
        return data.AddVertex(position, normal);
    };
    for (int s = 0; s < segments; ++s) {
        float a0 = 2 * mathf::kPi * s / segments;
        float a1 = 2 * mathf::kPi * (s + 1) / segments;
        std::uint32_t v00 = vertex(from, a0), v01 = vertex(from, a1);
        std::uint32_t v10 = vertex(to, a0), v11 = vertex(to, a1);
        Vec3 outward = data.vertices[v00].normal + data.vertices[v01].normal +
                       data.vertices[v10].normal + data.vertices[v11].normal;
        data.AddTriangle(v00, v10, v11, outward);
        data.AddTriangle(v00, v11, v01, outward);
    }
}

void MeshBuilder::AddHemisphere(MeshData& data, float centreY, bool upper) {
    int bands = kSphereBands / 2;
    float side = upper ? 1.0f : -1.0f;
    for (int b = 0; b < bands; ++b) {
        // From the equator towards the pole.
        float t0 = mathf::kPi * 0.5f * b / bands;
        float t1 = mathf::kPi * 0.5f * (b + 1) / bands;
        ProfilePoint from{kHalf * std::cos(t0), centreY + side * kHalf * std::sin(t0), std::cos(t0),
                          side * std::sin(t0)};
        ProfilePoint to{kHalf * std::cos(t1), centreY + side * kHalf * std::sin(t1), std::cos(t1),
                        side * std::sin(t1)};
        AddBand(data, from, to, kRoundSegments);
    }
}

MeshData MeshBuilder::Box() {
    MeshData data;
    const Vec3 axes[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};
    for (int axis = 0; axis < 3; ++axis) {
        Vec3 u = axes[(axis + 1) % 3] * kHalf, v = axes[(axis + 2) % 3] * kHalf;
        for (float side : {-1.0f, 1.0f}) {
            Vec3 normal = axes[axis] * side;
            Vec3 centre = normal * kHalf;
            data.AddQuad(centre - u - v, centre + u - v, centre + u + v, centre - u + v, normal);
        }
    }
    return data;
}

MeshData MeshBuilder::Sphere() {
    MeshData data;
    AddHemisphere(data, 0, true);
    AddHemisphere(data, 0, false);
    return data;
}

MeshData MeshBuilder::Capsule() {
    MeshData data;
    AddHemisphere(data, kHalf, true);
    AddHemisphere(data, -kHalf, false);
    AddBand(data, {kHalf, -kHalf, 1, 0}, {kHalf, kHalf, 1, 0}, kRoundSegments);
    return data;
}

MeshData MeshBuilder::Cylinder() {
    MeshData data;
    AddBand(data, {0, -1, 0, -1}, {kHalf, -1, 0, -1}, kRoundSegments);
    AddBand(data, {kHalf, -1, 1, 0}, {kHalf, 1, 1, 0}, kRoundSegments);
    AddBand(data, {kHalf, 1, 0, 1}, {0, 1, 0, 1}, kRoundSegments);
    return data;
}

MeshData MeshBuilder::Plane() {
    MeshData data;
    data.AddQuad({-kHalf, 0, -kHalf}, {kHalf, 0, -kHalf}, {kHalf, 0, kHalf}, {-kHalf, 0, kHalf},
                 Vec3::Up());
    return data;
}

MeshData MeshBuilder::Ring(float innerRadius) {
    MeshData data;
    float inner = kHalf * mathf::Clamp01(innerRadius);
    AddBand(data, {inner, 0, 0, 1}, {kHalf, 0, 0, 1}, kRingSegments);
    return data;
}

MeshData MeshBuilder::Grid(int columns, int rows, float barWidth) {
    MeshData data;
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    auto bar = [&](float x0, float y0, float x1, float y1) {
        x0 = std::max(x0, -kHalf), x1 = std::min(x1, kHalf);
        y0 = std::max(y0, -kHalf), y1 = std::min(y1, kHalf);
        for (float side : {-1.0f, 1.0f}) {
            data.AddQuad({x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0},
                         Vec3::Forward() * side);
        }
    };
    float halfColumnBar = 0.5f * barWidth / columns, halfRowBar = 0.5f * barWidth / rows;
    for (int c = 0; c <= columns; ++c) {
        float x = -kHalf + static_cast<float>(c) / columns;
        bar(x - halfColumnBar, -kHalf, x + halfColumnBar, kHalf);
    }
    for (int r = 0; r <= rows; ++r) {
        float y = -kHalf + static_cast<float>(r) / rows;
        bar(-kHalf, y - halfRowBar, kHalf, y + halfRowBar);
    }
    return data;
}

}  // namespace platform
