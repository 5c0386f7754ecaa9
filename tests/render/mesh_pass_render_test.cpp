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
