/*
 * Turns a shape description into vertices and triangles. Build picks the shape; round ones list a
 * profile of radius, height and normal, which AddRevolution sweeps by way of AddRing, while boxes,
 * planes and grids are put together from quads. The order in which corners are listed does not
 * decide the winding: MeshData turns triangles to face the normal passed along.
 */
#include "platform/render/mesh_builder.hpp"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
constexpr float kHalf = 0.5f;
}  // namespace

MeshData MeshBuilder::Build(const ProceduralMesh& mesh, int detail) {
    switch (mesh.shape) {
        case MeshShape::Box:
            return Box();
        case MeshShape::Sphere:
            return Sphere(detail);
        case MeshShape::Capsule:
            return Capsule(detail);
        case MeshShape::Cylinder:
            return Cylinder(detail);
        case MeshShape::Plane:
            return Plane();
        case MeshShape::Ring:
            return Ring(mesh.innerRadius);
        case MeshShape::Grid:
            return Grid(mesh.columns, mesh.rows, mesh.barWidth);
    }
    return Box();
}

// The ring is swept too but counts as not round, since its segment count is fixed whatever the
// detail.
bool MeshBuilder::Round(MeshShape shape) {
    return shape == MeshShape::Sphere || shape == MeshShape::Capsule ||
           shape == MeshShape::Cylinder;
}

// Returns the index of the ring's first vertex; the rest follow it consecutively, so AddRevolution
// reaches vertex s as first + s.
std::uint32_t MeshBuilder::AddRing(MeshData& data, const ProfilePoint& p, int segments) {
    Vec3 axisNormal = Vec3::Up() * p.normalY;
    // On the axis the whole ring would fall on one point, so a single vertex stands for it, its
    // normal straight down for a negative normalY and straight up otherwise.
    if (p.radius <= 0) {
        return data.AddVertex(Vec3::Up() * p.y, Vec3::Up() * (p.normalY < 0 ? -1.0f : 1.0f));
    }
    std::uint32_t first = 0;
    for (int s = 0; s < segments; ++s) {
        float angle = 2 * mathf::kPi * s / segments;
        Vec3 radial{std::cos(angle), 0, std::sin(angle)};
        Vec3 normal = (radial * p.normalRadial + axisNormal).Normalized();
        std::uint32_t index = data.AddVertex(radial * p.radius + Vec3::Up() * p.y, normal);
        first = s == 0 ? index : first;
    }
    return first;
}

void MeshBuilder::AddRevolution(MeshData& data, const std::vector<ProfilePoint>& profile,
                                int segments) {
    auto size = [&](std::size_t k) { return profile[k].radius <= 0 ? 1 : segments; };
    std::uint32_t from = AddRing(data, profile[0], segments);
    for (std::size_t k = 1; k < profile.size(); ++k) {
        std::uint32_t to = AddRing(data, profile[k], segments);
        int fromSize = size(k - 1), toSize = size(k);
        for (int s = 0; s < segments; ++s) {
            // The last segment wraps to vertex 0, closing the seam without duplicate vertices; for
            // an end of size 1 the modulo below keeps its indices on the apex.
            int next = (s + 1) % segments;
            std::uint32_t v00 = from + s % fromSize, v01 = from + next % fromSize;
            std::uint32_t v10 = to + s % toSize, v11 = to + next % toSize;
            Vec3 outward = data.vertices[v00].normal + data.vertices[v01].normal +
                           data.vertices[v10].normal + data.vertices[v11].normal;
            // An end on the axis has v10 equal to v11, or v00 equal to v01, so one of the two
            // triangles would have no area and is left out. With 8 segments an apex band has 8
            // triangles, a full one 16.
            if (toSize > 1) {
                data.AddTriangle(v00, v10, v11, outward);
            }
            if (fromSize > 1) {
                data.AddTriangle(v00, v11, v01, outward);
            }
        }
        from = to;
    }
}

void MeshBuilder::AddHemisphere(std::vector<ProfilePoint>& profile, float centreY, bool upper,
                                int bands) {
    float side = upper ? 1.0f : -1.0f;
    // Upper: from the equator up to the pole; lower: from the pole up to the equator.
    for (int b = 0; b <= bands; ++b) {
        int step = upper ? b : bands - b;
        float t = mathf::kPi * 0.5f * step / bands;
        // Rounding may leave the cosine at the pole slightly off 0, so the radius is set outright
        // for AddRing to recognise the axis.
        float radius = step == bands ? 0 : kHalf * std::cos(t);
        profile.push_back(
            {radius, centreY + side * kHalf * std::sin(t), std::cos(t), side * std::sin(t)});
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

MeshData MeshBuilder::Sphere(int detail) {
    std::vector<ProfilePoint> profile;
    int bands = MeshDetail::HemisphereBands(detail);
    AddHemisphere(profile, 0, false, bands);
    profile.pop_back();  // the equator, which the upper half begins with
    AddHemisphere(profile, 0, true, bands);
    MeshData data;
    AddRevolution(data, profile, MeshDetail::RoundSegments(detail));
    return data;
}

MeshData MeshBuilder::Capsule(int detail) {
    std::vector<ProfilePoint> profile;
    int bands = MeshDetail::HemisphereBands(detail);
    // Both equators stay, at y = -0.5 and 0.5; the band between them is the straight side, making
    // the capsule 2 tall.
    AddHemisphere(profile, -kHalf, false, bands);
    AddHemisphere(profile, kHalf, true, bands);
    MeshData data;
    AddRevolution(data, profile, MeshDetail::RoundSegments(detail));
    return data;
}

MeshData MeshBuilder::Cylinder(int detail) {
    // The caps and the side meet at a sharp edge, so each has vertices of its own.
    int segments = MeshDetail::RoundSegments(detail);
    MeshData data;
    AddRevolution(data, {{0, -1, 0, -1}, {kHalf, -1, 0, -1}}, segments);
    AddRevolution(data, {{kHalf, -1, 1, 0}, {kHalf, 1, 1, 0}}, segments);
    AddRevolution(data, {{kHalf, 1, 0, 1}, {0, 1, 0, 1}}, segments);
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
    AddRevolution(data, {{inner, 0, 0, 1}, {kHalf, 0, 0, 1}}, kRingSegments);
    return data;
}

MeshData MeshBuilder::Grid(int columns, int rows, float barWidth) {
    MeshData data;
    // At least one cell each way, which also keeps the divisions below from dividing by 0.
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    auto bar = [&](float x0, float y0, float x1, float y1) {
        x0 = std::max(x0, -kHalf), x1 = std::min(x1, kHalf);
        y0 = std::max(y0, -kHalf), y1 = std::min(y1, kHalf);
        // Two quads back to back, so that the bar shows from both sides under back-face culling.
        for (float side : {-1.0f, 1.0f}) {
            data.AddQuad({x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0},
                         Vec3::Forward() * side);
        }
    };
    // barWidth is a share of a cell: 4 columns and 0.2 give cells 0.25 wide and bars 0.05 wide.
    // The outermost bars are centred on the edge and lose their outer half to the clamps in bar.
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
