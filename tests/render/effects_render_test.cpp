// Blob shadows, particles, trails and swipe lines as they land on the screen.

#include "platform/particle_effect.hpp"
#include "render_fixture.hpp"

namespace render_test {
namespace {

class EffectsRender : public RenderFixture {
  protected:
    // Sums the three colour channels of the one pixel the world point projects to, so the result
    // runs from 0 to 765. The point has to be in view of the camera.
    float Brightness(const FrameCapture& frame, Vec3 world) const {
        Vec2 p = ScreenPoint(world);
        FrameCapture::Pixel px = frame.At(static_cast<int>(p.x), static_cast<int>(p.y));
        return px.r + px.g + px.b;
    }
};

TEST_F(EffectsRender, BlobShadowDarkensTheGroundUnderAFlaggedObject) {
    BuildCourt();
    // Both hang off the top of the screen, so only their shadows show.
    Add("Ball", MeshShape::Sphere, {-1.5f, 4, 1}, Vec3::One(), Rgba::White()).castShadows = true;
    // The control: same shape, size, height and depth as the ball, mirrored in x and without the
    // shadow flag.
    Add("Crate", MeshShape::Sphere, {1.5f, 4, 1}, Vec3::One(), Rgba::White());
    FrameCapture frame = DrawFrame();
    float underFlagged = Brightness(frame, {-1.5f, 0, 1});
    float underUnflagged = Brightness(frame, {1.5f, 0, 1});
    // A ratio keeps the check independent of the court's own brightness: if the unflagged spot
    // sums to 400, the flagged one must stay below 340.
    EXPECT_LT(underFlagged, underUnflagged * 0.85f);
}

TEST_F(EffectsRender, ParticleBurstShowsWhilePlayingAndNotAfter) {
    BuildCourt();
    SceneObject& hit = engine().CreateObject("Hit");
    hit.SetPosition({0, 1.5f, 0});
    auto& burst = hit.AddComponent<ParticleEffect>();
    burst.startColor = burst.tintColor = {1, 0, 1, 1};
    burst.particleCount = 200;
    burst.duration = 0.5f;
    auto magenta = [](FrameCapture::Pixel p) { return p.r > 150 && p.b > 150 && p.g < 100; };
    Rect2 everywhere{0, 0, kWidth, kHeight};
    // Drawn before Play, this shows that neither the court nor an idle effect counts as magenta,
    // so later hits come from the burst.
    EXPECT_EQ(Share(DrawFrame(), everywhere, magenta), 0);
    burst.Play();
    EXPECT_GT(Share(DrawFrame(), everywhere, magenta), 0.0002f);
    // Runs past the 0.5 duration, so the burst has ended.
    engine().RunFor(0.6);
    EXPECT_EQ(Share(DrawFrame(), everywhere, magenta), 0);
}

TEST_F(EffectsRender, TrailLeavesItsColourBehindAMovingObject) {
    BuildCourt();
    SceneObject& ball = engine().CreateObject("Ball");
    auto& trail = ball.AddComponent<Trail>();
    trail.color = {1, 1, 0, 1};
    trail.width = 0.4f;
    trail.time = 1;
    // Moves from x = -2 to -0.1 in steps of 0.1, passing the later sample point x = -1 at step 10.
    for (int frame = 0; frame < 20; ++frame) {
        ball.SetPosition({-2 + 0.1f * frame, 1.5f, 0});
        engine().Frame();
    }
    ball.SetPosition({0, 1.5f, 0});
    FrameCapture frame = DrawFrame();
    Vec2 behind = ScreenPoint({-1, 1.5f, 0});
    Vec2 ahead = ScreenPoint({1, 1.5f, 0});
    EXPECT_GT(Share(frame, {behind.x - 3, behind.y - 3, 6, 6}, Yellowish), 0.5f);
    // The ball never reached x = 1, so no trail may show there.
    EXPECT_EQ(Share(frame, {ahead.x - 3, ahead.y - 3, 6, 6}, Yellowish), 0);
}

TEST_F(EffectsRender, SwipeLineRunsBetweenItsPointsInItsEndColours) {
    BuildCourt();
    auto& line = engine().CreateObject("Swipe").AddComponent<LineWidget>();
    line.points[0] = {-2, 1, 0};
    line.points[1] = {2, 1, 0};
    line.width = 0.2f;
    line.startColor = {1, 0, 0, 1};
    line.endColor = {0, 0, 1, 1};
    FrameCapture frame = DrawFrame();
    // Sampled 0.1 inside each end, to land on the line itself. That is 2.5% of its length of 4,
    // where a linear blend still leaves about 249 of the near colour and 6 of the far one.
    Vec2 nearStart = ScreenPoint({-1.9f, 1, 0}), nearEnd = ScreenPoint({1.9f, 1, 0});
    FrameCapture::Pixel a = frame.At(static_cast<int>(nearStart.x), static_cast<int>(nearStart.y));
    FrameCapture::Pixel b = frame.At(static_cast<int>(nearEnd.x), static_cast<int>(nearEnd.y));
    EXPECT_GT(a.r, 200);
    EXPECT_LT(a.b, 40);
    EXPECT_GT(b.b, 200);
    EXPECT_LT(b.r, 40);
}

}  // namespace
}  // namespace render_test
