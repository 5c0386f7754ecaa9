// The built-in shapes: their documented sizes, and triangles that face outward so culling
// keeps the side the camera should see.

#include "platform/render/mesh_builder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>

namespace render_test {
namespace {

using namespace platform;

// Builds each procedural shape and checks its raw vertices and indices, with no drawing involved.
// The parameterised tests hold rules common to all the listed shapes: exact bounds, winding that
// agrees with the normals, and unit normals. The tests after them cover what is particular to some
// shapes, such as closed surfaces at each level of detail and the openings in rings and grids.
// Vertices are read through the index list, three indices to a triangle.
struct ShapeCase {
    std::string name;
    ProceduralMesh mesh;
    Vec3 min, max;
};

Vec3 Min(Vec3 a, Vec3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
Vec3 Max(Vec3 a, Vec3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

class MeshShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshShapes, FitTheirDocumentedUnitSize) {
    MeshData data = MeshBuilder::Build(GetParam().mesh);
    ASSERT_FALSE(data.vertices.empty());
    // The bounds start from a real vertex, not from zero: starting at zero would hide a shape
    // lying wholly to one side of the origin.
    Vec3 lo = data.vertices[0].position, hi = lo;
    for (const MeshVertex& v : data.vertices) {
        lo = Min(lo, v.position), hi = Max(hi, v.position);
    }
    // Comparing whole corners catches a shape that is too small as well as one that is too large.
    EXPECT_NEAR(Vec3::Distance(lo, GetParam().min), 0, 1e-4f);
    EXPECT_NEAR(Vec3::Distance(hi, GetParam().max), 0, 1e-4f);
}

TEST_P(MeshShapes, TrianglesWindTowardsTheirNormals) {
    MeshData data = MeshBuilder::Build(GetParam().mesh);
    ASSERT_EQ(data.indices.size() % 3, 0u);
    int facing = 0;
    for (std::size_t i = 0; i < data.indices.size(); i += 3) {
        // Checked before the vertices are read, since an index past the end would read outside the
        // array. The end pointer is exclusive, so the three indices of this triangle are covered.
        ASSERT_LT(*std::max_element(&data.indices[i], &data.indices[i] + 3), data.vertices.size());
        const MeshVertex &a = data.vertices[data.indices[i]],
                         &b = data.vertices[data.indices[i + 1]],
                         &c = data.vertices[data.indices[i + 2]];
        // The cross product of two edges points to the side from which a, b, c run anticlockwise.
        // Swapping any two indices would flip it and make the dot product below negative.
        Vec3 face = Vec3::Cross(b.position - a.position, c.position - a.position);
        // A triangle with two corners in one place has no area and so no direction to test.
        if (face.SqrMagnitude() < 1e-12f) {
            continue;  // the point of a pole
        }
        // The three normals are summed because on a round shape each leans a different way, and
        // their sum points roughly out of the middle of the triangle.
        EXPECT_GT(Vec3::Dot(face, a.normal + b.normal + c.normal), 0) << "triangle " << i / 3;
        ++facing;
    }
    // Fails if every triangle was skipped as having no area, which would otherwise pass unnoticed.
    EXPECT_GT(facing, 0);
}

TEST_P(MeshShapes, NormalsAreUnitLength) {
    for (const MeshVertex& v : MeshBuilder::Build(GetParam().mesh).vertices) {
        ASSERT_NEAR(v.normal.Magnitude(), 1, 1e-4f);
    }
}

// The bounds are full extents around the origin: capsules and cylinders are 2 high, planes and
// rings lie flat in y, and the grid stands upright, flat in z.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshShapes,
    ::testing::Values(
        ShapeCase{"Box", ProceduralMesh::Box(), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        ShapeCase{"Sphere", ProceduralMesh::Sphere(), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        ShapeCase{"Capsule", ProceduralMesh::Capsule(), {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        ShapeCase{"Cylinder", ProceduralMesh::Cylinder(), {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        ShapeCase{"Plane", ProceduralMesh::Plane(), {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
        ShapeCase{"Ring", ProceduralMesh::Ring(0.7f), {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
        ShapeCase{"Grid", ProceduralMesh::Grid(10, 4, 0.1f), {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}}),
    [](const auto& info) { return info.param.name; });

// Every edge of a closed round shape is shared by exactly two triangles, at every cut: no gap
// at a seam or a pole, and the vertices of neighbouring bands are shared rather than repeated.
TEST(MeshShapeDetails, RoundShapesAreClosedAtEveryLevel) {
    for (ProceduralMesh mesh :
         {ProceduralMesh::Sphere(), ProceduralMesh::Capsule(), ProceduralMesh::Cylinder()}) {
        for (int level = 0; level < MeshDetail::kLevels; ++level) {
            SCOPED_TRACE("shape " + std::to_string(static_cast<int>(mesh.shape)) + " level " +
                         std::to_string(level));
            MeshData data = MeshBuilder::Build(mesh, level);
            // The cylinder's caps meet its side at a sharp edge, so compare positions there.
            std::map<std::tuple<float, float, float>, int> place;
            // Gives each distinct position a number, in the order first met. Coordinates are
            // rounded to four decimals so that points differing only by float error count as one.
            // emplace leaves an existing entry alone and returns it, so a repeated position gets
            // its old number back.
            auto key = [&](std::uint32_t i) {
                Vec3 p = data.vertices[i].position;
                auto rounded = [](float v) { return std::round(v * 1e4f) / 1e4f; };
                return place
                    .emplace(std::make_tuple(rounded(p.x), rounded(p.y), rounded(p.z)),
                             static_cast<int>(place.size()))
                    .first->second;
            };
            std::map<std::pair<int, int>, int> edges;
            for (std::size_t i = 0; i < data.indices.size(); i += 3) {
                for (int k = 0; k < 3; ++k) {
                    int a = key(data.indices[i + k]), b = key(data.indices[i + (k + 1) % 3]);
                    // Putting the smaller number first makes the edge the same from both sides, as
                    // neighbouring triangles run along it in opposite directions.
                    ++edges[{std::min(a, b), std::max(a, b)}];
                }
            }
            for (const auto& [edge, count] : edges) {
                // A count of 1 is an open border, and 3 or more means surfaces that overlap or a
                // triangle collapsed onto an edge.
                ASSERT_EQ(count, 2) << "edge " << edge.first << "-" << edge.second;
            }
            // As many places as vertices means no position is stored twice. A cylinder has to
            // repeat its rims, because cap and side need different normals there.
            if (mesh.shape != MeshShape::Cylinder) {
                EXPECT_EQ(place.size(), data.vertices.size()) << "each point is one vertex";
            }
        }
    }
}

TEST(MeshShapeDetails, RingLeavesItsMiddleOpen) {
    for (const MeshVertex& v : MeshBuilder::Build(ProceduralMesh::Ring(0.7f)).vertices) {
        // The inner edge lies at 0.7 of the outer radius of 0.5, which is 0.35.
        EXPECT_GT(std::hypot(v.position.x, v.position.z), 0.35f - 1e-4f);
    }
}

TEST(MeshShapeDetails, GridIsSeenFromBothSidesOfTheNet) {
    MeshData data = MeshBuilder::Build(ProceduralMesh::Grid(10, 4, 0.1f));
    bool front = false, back = false;
    // Backface culling hides triangles turned away from the camera, so each side of the net needs
    // its own, with normals along both +z and -z.
    for (const MeshVertex& v : data.vertices) {
        front |= v.normal.z > 0.99f;
        back |= v.normal.z < -0.99f;
    }
    EXPECT_TRUE(front && back);
}

TEST(MeshShapeDetails, GridBarsCoverOnlyTheirShareOfEachCell) {
    // Bars a tenth of a cell wide: a point in the middle of a cell is open.
    MeshData data = MeshBuilder::Build(ProceduralMesh::Grid(10, 4, 0.1f));
    // Cells are 1/10 wide and 1/4 high. With ten columns and four rows, grid lines cross at the
    // origin, so the cell up and to the right of it has its middle at (0.05, 0.125).
    Vec2 open{0.05f, 0.125f};
    for (std::size_t i = 0; i < data.indices.size(); i += 3) {
        Vec3 a = data.vertices[data.indices[i]].position;
        Vec3 b = data.vertices[data.indices[i + 1]].position;
        Vec3 c = data.vertices[data.indices[i + 2]].position;
        float lox = std::min({a.x, b.x, c.x}), hix = std::max({a.x, b.x, c.x});
        float loy = std::min({a.y, b.y, c.y}), hiy = std::max({a.y, b.y, c.y});
        // Tests the triangle's bounding box, which is stricter than the triangle itself. That
        // suits straight bars, whose boxes stay within the bar, but a slanted triangle could fail
        // without covering the point.
        bool covers = lox <= open.x && open.x <= hix && loy <= open.y && open.y <= hiy;
        EXPECT_FALSE(covers) << "triangle " << i / 3;
    }
}

}  // namespace
}  // namespace render_test
