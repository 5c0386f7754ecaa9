// Meshes drawn as instances and cut for their size on screen: each object keeps its own colour
// and place among others of its shape, and a ball filling much of the screen looks as it does
// at the finest cut. Skips without a display (run under xvfb-run).

#include <algorithm>
#include <cstdlib>

#include "tests/render/render_fixture.hpp"

namespace render_test {
namespace {

using MeshPassRender = RenderFixture;

bool Bluish(FrameCapture::Pixel p) {
    return p.b > 120 && p.r < 60 && p.g < 60;
}

// Pixels of `a` and `b` whose channels differ by more than a faint shading step.
int Differing(const FrameCapture& a, const FrameCapture& b) {
    int count = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            FrameCapture::Pixel p = a.At(x, y), q = b.At(x, y);
            count += std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > 32;
        }
    }
    return count;
}

TEST_F(MeshPassRender, ObjectsOfOneShapeKeepTheirOwnColourAndPlace) {
    BuildCourt();
    std::vector<Vec3> places;
    for (int i = 0; i < 6; ++i) {
        Vec3 at{-2.5f + i, 0.5f, 0};
        places.push_back(at);
        Add("Ball", MeshShape::Sphere, at, Vec3::One() * 0.6f,
            i % 2 ? Rgba{0.9f, 0.1f, 0.1f, 1} : Rgba{0.1f, 0.1f, 0.9f, 1})
            .material.lit = false;
    }
    FrameCapture frame = DrawFrame();
    EXPECT_LT(renderer_->drawCalls(), 6) << "the six balls go in fewer draws than one each";
    for (std::size_t i = 0; i < places.size(); ++i) {
        Vec2 at = ScreenPoint(places[i]);
        Rect2 spot{at.x - 3, at.y - 3, 6, 6};
        EXPECT_GT(Share(frame, spot, i % 2 ? Reddish : Bluish), 0.9f) << "ball " << i;
    }
}

// The floor is laid lowest first and then by layer, whatever order it was made in, with no
// depth kept: what stands on it shows over it, and the objects on it still hide each other by
// their distance.
TEST_F(MeshPassRender, FloorLiesUnderEverythingLowestFirst) {
    constexpr Rgba kRed{0.9f, 0.1f, 0.1f, 1}, kBlue{0.1f, 0.1f, 0.9f, 1};
    BuildCourt();
    ground_->floor = true;
    ground_->material.lit = false;
    // Made before the ground and the court below them.
    MeshRenderer& line = Add("Line", MeshShape::Plane, {-2, 0.004f, 0}, {0.5f, 1, 4}, kRed);
    line.floor = true;
    line.renderLayer = 2;
    line.material.lit = false;
    MeshRenderer& court = Add("Court", MeshShape::Plane, {-2, 0.004f, 0}, {3, 1, 4}, kBlue);
    court.floor = true;
    court.renderLayer = 1;
    court.material.lit = false;
    MeshRenderer& sea = Add("Sea", MeshShape::Plane, {0, -0.02f, 0}, {40, 1, 40}, kRed);
    sea.floor = true;
    // Two boxes on the ground, the nearer made first, the farther drawn after it behind it.
    Add("Near", MeshShape::Box, {2, 0.5f, 0}, {0.6f, 0.6f, 0.6f}, Rgba::White()).material.lit =
        false;
    Add("Far", MeshShape::Box, {2, 0.5f, 2}, Vec3::One(), kRed).material.lit = false;
    FrameCapture frame = DrawFrame();
    auto at = [&](Vec3 world) {
        Vec2 p = ScreenPoint(world);
        return Rect2{p.x - 2, p.y - 2, 4, 4};
    };
    auto groundColoured = [](FrameCapture::Pixel p) {
        return std::abs(p.r - kGround.r * 255) < 8 && std::abs(p.g - kGround.g * 255) < 8 &&
               std::abs(p.b - kGround.b * 255) < 8;
    };
    auto white = [](FrameCapture::Pixel p) { return p.r > 240 && p.g > 240 && p.b > 240; };
    EXPECT_GT(Share(frame, at({3, 0, -2}), groundColoured), 0.9f) << "the ground over the sea";
    EXPECT_GT(Share(frame, at({-3, 0.004f, 0}), Bluish), 0.9f) << "the court over the ground";
    EXPECT_GT(Share(frame, at({-2, 0.004f, 0}), Reddish), 0.9f) << "the line over the court";
    EXPECT_GT(Share(frame, at({2, 0.3f, 0}), white), 0.9f) << "the near box over the floor";
    EXPECT_GT(Share(frame, at({2, 0.9f, 2}), Reddish), 0.9f) << "the far box above the near";
}

TEST_F(MeshPassRender, ABallCloseUpLooksAsAtTheFinestCut) {
    BuildCourt();
    Add("Ball", MeshShape::Sphere, {0, 1.2f, -5.5f}, Vec3::One() * 1.2f, {0.9f, 0.8f, 0.2f, 1});
    Add("Post", MeshShape::Capsule, {1.5f, 1, -3}, {0.3f, 0.8f, 0.3f}, {0.8f, 0.3f, 0.2f, 1});
    FrameCapture cut = DrawFrame();
    RendererOptions full;
    full.fullDetail = true;
    {
        Renderer fine(engine(), full);
        fine.Render();
    }
    FrameCapture fine = FrameCapture::ReadBackBuffer(kWidth, kHeight);
    EXPECT_LT(Differing(cut, fine), 60) << "only stray outline pixels may differ";
}

}  // namespace
}  // namespace render_test
