#pragma once
// A window, an engine and a renderer for drawing one small scene and reading the frame back.
// Tests using it skip when there is no display to open a window on (run them under xvfb-run).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/camera.hpp"
#include "platform/engine.hpp"
#include "platform/render/frame_capture.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/renderer.hpp"
#include "platform/widgets.hpp"
#include "tests/support/engine_test.hpp"

namespace render_test {

using namespace platform;

constexpr int kWidth = test_support::kWindowWidth, kHeight = test_support::kWindowHeight;
constexpr Rgba kGround{0.2f, 0.6f, 0.25f, 1};
constexpr Rgba kSky{0.45f, 0.68f, 0.9f, 1};

inline bool Reddish(FrameCapture::Pixel p) {
    return p.r > 120 && p.g < 60 && p.b < 60;
}
inline bool Greenish(FrameCapture::Pixel p) {
    return p.g > p.r + 40 && p.g > p.b + 40;
}
inline bool Yellowish(FrameCapture::Pixel p) {
    return p.r > 200 && p.g > 200 && p.b < 90;
}

class RenderFixture : public test_support::EngineTest {
  protected:
    RenderFixture() : EngineTest({.dataFolder = false, .window = true}) {}

    void SetUp() override {
        EngineTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        renderer_ = std::make_unique<Renderer>(engine(), Options());
    }

    // What the renderer of a test loads.
    virtual RendererOptions Options() const { return {}; }

    void TearDown() override {
        renderer_.reset();
        EngineTest::TearDown();
    }

    // The camera behind the near baseline looking at the middle of the court, a sun behind it,
    // and a large ground plane.
    void BuildCourt() {
        SceneObject& eye = engine().CreateObject("Camera");
        eye.SetPosition({0, 3, -8});
        eye.LookAt({0, 0.5f, 0});
        camera_ = &eye.AddComponent<Camera>();
        camera_->backgroundColor = kSky;
        SceneObject& sun = engine().CreateObject("Sun");
        sun.SetRotation(Quat::LookRotation({0.1f, -0.6f, 1}));
        sun.AddComponent<Light>();
        ground_ = &Add("Ground", MeshShape::Plane, {0, 0, 0}, {40, 1, 40}, kGround);
    }

    MeshRenderer& Add(const std::string& name, MeshShape shape, Vec3 at, Vec3 scale, Rgba color) {
        SceneObject& o = engine().CreateObject(name);
        o.SetPosition(at);
        o.SetLocalScale(scale);
        auto& renderer = o.AddComponent<MeshRenderer>();
        renderer.mesh.shape = shape;
        renderer.SetColor(color);
        return renderer;
    }

    SceneObject& AddCanvas() {
        SceneObject& root = engine().CreateObject("Canvas");
        root.AddComponent<Canvas>();
        return root;
    }

    template <class W>
    W& AddWidget(SceneObject& parent, Vec2 centre, Vec2 size) {
        SceneObject& o = engine().CreateObject("Widget", &parent);
        o.SetLocalPosition({centre.x, centre.y, 0});
        auto& widget = o.AddComponent<W>();
        widget.size = size;
        return widget;
    }

    FrameCapture DrawFrame() {
        engine().Frame();
        return FrameCapture::ReadBackBuffer(kWidth, kHeight);
    }

    // Pixels of `frame` in the rectangle that pass `test`, as a share of the rectangle.
    static float Share(const FrameCapture& frame, Rect2 rect,
                       const std::function<bool(FrameCapture::Pixel)>& test) {
        int hits = 0, total = 0;
        for (int y = static_cast<int>(rect.yMin); y < static_cast<int>(rect.yMax()); ++y) {
            for (int x = static_cast<int>(rect.xMin); x < static_cast<int>(rect.xMax()); ++x) {
                ++total;
                hits += test(frame.At(x, y)) ? 1 : 0;
            }
        }
        return total ? static_cast<float>(hits) / total : 0;
    }

    Vec2 ScreenPoint(Vec3 world) const {
        Vec3 p = camera_->WorldToScreenPoint(world);
        return {p.x, p.y};
    }

    std::unique_ptr<Renderer> renderer_;
    Camera* camera_ = nullptr;
    MeshRenderer* ground_ = nullptr;
};

}  // namespace render_test
