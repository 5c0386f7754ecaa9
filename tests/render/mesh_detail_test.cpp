// How finely round shapes are cut for their size on screen: coarse where a corner could not be
// seen, the full cut up close, and never an outline that strays by more than half a pixel.

#include "platform/render/mesh_detail.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/math.hpp"
#include "platform/render/mesh_builder.hpp"

namespace render_test {
namespace {

using namespace platform;

// How far the polygon of `level` falls inside a circle `pixels` across.
float OutlineError(int level, float pixels) {
    return 0.5f * pixels * (1 - std::cos(mathf::kPi / MeshDetail::RoundSegments(level)));
}

TEST(MeshDetailLevels, SmallShapesGetTheCoarsestCutAndLargeOnesTheFull) {
    EXPECT_EQ(MeshDetail::ForScreenDiameter(0), 0);
    EXPECT_EQ(MeshDetail::ForScreenDiameter(6), 0);
    EXPECT_EQ(MeshDetail::ForScreenDiameter(400), MeshDetail::kFull);
    EXPECT_EQ(MeshDetail::ForScreenDiameter(1e6f), MeshDetail::kFull);
}

TEST(MeshDetailLevels, NoCoarserCutThanTheOutlineAllows) {
    int previous = 0;
    for (float pixels = 1; pixels < 300; pixels *= 1.1f) {
        int level = MeshDetail::ForScreenDiameter(pixels);
        EXPECT_GE(level, previous) << "a larger shape never gets a coarser cut, at " << pixels;
        if (level < MeshDetail::kFull) {
            EXPECT_LE(OutlineError(level, pixels), 0.5f) << pixels << " pixels across";
        }
        if (level > 0) {
            EXPECT_GT(OutlineError(level - 1, pixels), 0.5f) << "one level coarser would do";
        }
        previous = level;
    }
}

TEST(MeshDetailLevels, EachLevelHasMoreSegmentsThanTheOneBelow) {
    for (int level = 1; level < MeshDetail::kLevels; ++level) {
        EXPECT_GT(MeshDetail::RoundSegments(level), MeshDetail::RoundSegments(level - 1));
        EXPECT_GE(MeshDetail::HemisphereBands(level), MeshDetail::HemisphereBands(level - 1));
    }
    EXPECT_EQ(MeshDetail::RoundSegments(99), MeshDetail::RoundSegments(MeshDetail::kFull));
    EXPECT_EQ(MeshDetail::RoundSegments(-1), MeshDetail::RoundSegments(0));
}

TEST(MeshDetailScreenSize, ShrinksWithDistanceAndFillsTheScreenFromInside) {
    float near = MeshDetail::ScreenDiameter(0.5f, 5, 60, 960);
    float far = MeshDetail::ScreenDiameter(0.5f, 10.5f, 60, 960);
    // A ball of radius 0.5 at 4.5 m in front of a 60 degree camera on 960 pixels.
    EXPECT_NEAR(near, 0.5f * 960 / (4.5f * std::tan(30 * mathf::kDeg2Rad)), 0.01f);
    EXPECT_NEAR(far, near * 4.5f / 10, 0.01f);
    EXPECT_NEAR(MeshDetail::ScreenDiameter(0.5f, 5, 60, 1920), 2 * near, 0.01f);
    EXPECT_EQ(MeshDetail::ScreenDiameter(1, 0.5f, 60, 960), 960);
}

TEST(MeshDetailCuts, FewerTrianglesAtCoarserLevelsAndTodaysCutAtTheFull) {
    for (ProceduralMesh mesh :
         {ProceduralMesh::Sphere(), ProceduralMesh::Capsule(), ProceduralMesh::Cylinder()}) {
        std::size_t previous = 0;
        for (int level = 0; level < MeshDetail::kLevels; ++level) {
            std::size_t triangles = MeshBuilder::Build(mesh, level).indices.size() / 3;
            EXPECT_GT(triangles, previous) << "level " << level;
            previous = triangles;
        }
    }
    // 24 segments; a sphere of 8 bands a hemisphere, whose pole bands are fans.
    EXPECT_EQ(MeshBuilder::Build(ProceduralMesh::Sphere()).indices.size() / 3, 24u * 14 * 2 + 48);
    EXPECT_EQ(MeshBuilder::Build(ProceduralMesh::Sphere(), 0).indices.size() / 3, 8u * 2 * 2 + 16);
}

TEST(MeshDetailCuts, FlatShapesHaveOneCutWhateverTheLevel) {
    for (ProceduralMesh mesh : {ProceduralMesh::Box(), ProceduralMesh::Plane(),
                                ProceduralMesh::Ring(0.7f), ProceduralMesh::Grid(8, 3, 0.1f)}) {
        EXPECT_FALSE(MeshBuilder::Round(mesh.shape));
        EXPECT_EQ(MeshBuilder::Build(mesh, 0).indices, MeshBuilder::Build(mesh).indices);
    }
}

}  // namespace
}  // namespace render_test
