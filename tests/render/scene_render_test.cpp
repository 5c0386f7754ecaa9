// The world as the renderer draws it: the ground, a lit ball where the camera projects it,
// court lines kept over the ground, and see-through meshes.

#include "render_fixture.hpp"

namespace render_test {
namespace {

class SceneRender : public RenderFixture {};

TEST_F(SceneRender, GroundFillsMostOfTheLowerHalf) {
    BuildCourt();
    FrameCapture frame = DrawFrame();
    EXPECT_GT(Share(frame, {0, 0, kWidth, kHeight / 2.0f}, Greenish), 0.9f);
    EXPECT_LT(Share(frame, {0, kHeight * 0.9f, kWidth, kHeight * 0.1f}, Greenish), 0.01f);
}

TEST_F(SceneRender, BallShowsWhereTheCameraProjectsIt) {
    BuildCourt();
    Vec3 ball{1.5f, 1, 2};
    Add("Ball", MeshShape::Sphere, ball, Vec3::One(), {0.9f, 0.1f, 0.1f, 1});
    FrameCapture frame = DrawFrame();
    Vec2 centre = ScreenPoint(ball);
    EXPECT_GT(Share(frame, {centre.x - 5, centre.y - 5, 10, 10}, Reddish), 0.95f);
    Vec2 elsewhere = ScreenPoint({-1.5f, 1, 2});
    EXPECT_EQ(Share(frame, {elsewhere.x - 5, elsewhere.y - 5, 10, 10}, Reddish), 0);
}

// The face towards the camera is also towards the sun: with the winding or the culling wrong,
// the inside of the far side would show instead, lit by ambient only.
TEST_F(SceneRender, BallSideFacingTheSunIsLitBeyondAmbient) {
    BuildCourt();
    Vec3 ball{0, 1, 0};
    Add("Ball", MeshShape::Sphere, ball, Vec3::One() * 1.5f, {0.8f, 0, 0, 1});
    FrameCapture frame = DrawFrame();
    Vec2 centre = ScreenPoint(ball);
    EXPECT_GT(frame.At(static_cast<int>(centre.x), static_cast<int>(centre.y)).r, 170);
}

TEST_F(SceneRender, UnlitMaterialShowsItsColourUnshaded) {
    BuildCourt();
    Vec3 box{0, 1, 0};
    MeshRenderer& marker = Add("Marker", MeshShape::Box, box, Vec3::One(), {0.5f, 0.5f, 0.5f, 1});
    marker.material.lit = false;
    FrameCapture frame = DrawFrame();
    Vec2 centre = ScreenPoint(box + Vec3{0, 0, -0.5f});
    FrameCapture::Pixel p = frame.At(static_cast<int>(centre.x), static_cast<int>(centre.y));
    EXPECT_NEAR(p.r, 128, 3);
    EXPECT_NEAR(p.g, 128, 3);
}

TEST_F(SceneRender, HigherRenderLayerWinsOnTheSameSurface) {
    // Made before the ground it lies on, so creation order alone would bury it.
    MeshRenderer& line = Add("Baseline", MeshShape::Plane, {0, 0, 2}, {8, 1, 0.3f}, Rgba::White());
    line.renderLayer = 1;
    line.material.lit = false;
    BuildCourt();
    FrameCapture frame = DrawFrame();
    Vec2 centre = ScreenPoint({0, 0, 2});
    auto white = [](FrameCapture::Pixel p) { return p.r > 250 && p.g > 250 && p.b > 250; };
    EXPECT_GT(Share(frame, {centre.x - 100, centre.y - 1, 200, 3}, white), 0.99f);
}

TEST_F(SceneRender, RecolouredMaterialShowsInTheNextFrame) {
    BuildCourt();
    Vec3 ball{0, 1, 0};
    MeshRenderer& renderer = Add("Ball", MeshShape::Sphere, ball, Vec3::One(), {0.9f, 0, 0, 1});
    DrawFrame();
    renderer.SetMaterial(Material({0.9f, 0.9f, 0, 1}));
    FrameCapture frame = DrawFrame();
    Vec2 centre = ScreenPoint(ball);
    EXPECT_GT(Share(frame, {centre.x - 5, centre.y - 5, 10, 10}, Yellowish), 0.95f);
}

TEST_F(SceneRender, SeeThroughMeshBlendsWithWhatIsBehind) {
    BuildCourt();
    Vec3 pane{0, 1, -2};
    Add("Pane", MeshShape::Box, pane, {2, 2, 0.1f}, {1, 0, 0, 0.5f}).material.lit = false;
    FrameCapture frame = DrawFrame();
    Vec2 centre = ScreenPoint(pane);
    FrameCapture::Pixel p = frame.At(static_cast<int>(centre.x), static_cast<int>(centre.y));
    // Half red over the ground's green: both show.
    EXPECT_GT(p.r, 110);
    EXPECT_GT(p.g, 30);
}

TEST_F(SceneRender, InactiveObjectIsNotDrawn) {
    BuildCourt();
    Vec3 ball{0, 1, 0};
    Add("Ball", MeshShape::Sphere, ball, Vec3::One(), {0.9f, 0.1f, 0.1f, 1})
        .gameObject()
        .SetActive(false);
    FrameCapture frame = DrawFrame();
    Vec2 centre = ScreenPoint(ball);
    EXPECT_EQ(Share(frame, {centre.x - 5, centre.y - 5, 10, 10}, Reddish), 0);
}

TEST_F(SceneRender, WithoutCameraTheScreenIsClearedToBlack) {
    FrameCapture frame = DrawFrame();
    EXPECT_TRUE(frame.Uniform());
    EXPECT_EQ(frame.At(10, 10).r, 0);
}

}  // namespace
}  // namespace render_test
