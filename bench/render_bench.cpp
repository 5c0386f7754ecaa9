// Cost of drawing one frame of a small match scene (court, net, two characters, ball, marker,
// a trail, a looping burst and the heads-up display), as a share of the 16.7 ms a frame has at
// 60 frames a second. Measured to the end of the GPU's work (glFinish), without the buffer
// swap. Needs a display; for the 1080 x 1920 case the screen must be at least that tall, e.g.
//   xvfb-run -a -s "-screen 0 1200x2000x24" ./kickrally_bench --benchmark_filter=Render

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "bench/frame_budget.hpp"
#include "platform/camera.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/particle_effect.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/renderer.hpp"
#include "platform/widgets.hpp"
#include "platform/window/window.hpp"

namespace {

using namespace platform;

// Position and scale are local, so with a parent they are multiplied by the parent's own scale;
// without one they are world values.
void AddMesh(Engine& engine, ProceduralMesh mesh, Vec3 at, Vec3 scale, Rgba color,
             SceneObject* parent = nullptr) {
    SceneObject& o = engine.CreateObject("Mesh", parent);
    o.SetLocalPosition(at);
    o.SetLocalScale(scale);
    auto& renderer = o.AddComponent<MeshRenderer>();
    renderer.mesh = mesh;
    renderer.SetColor(color);
    // Only parentless meshes above y = 0.2 cast shadows: the net at 1.2 does, while the ground
    // planes at 0 and the ring at 0.02 do not. The parts of a figure are left out too, which
    // leaves its body as the single caster.
    renderer.castShadows = parent == nullptr && at.y > 0.2f;
}

// A figure of a dozen parts, as the characters are built.
void AddFigure(Engine& engine, Vec3 feet, Rgba kit) {
    // `feet` becomes the position of the body's origin, and the parts hang above and below it.
    // Their offsets shrink with the body's scale: called with y = 1.1, the boxes at local y = -2.3
    // end up at 1.1 - 2.3 * 0.45 = 0.065, just over the ground.
    SceneObject& body = engine.CreateObject("Figure");
    body.SetPosition(feet);
    body.AddComponent<MeshRenderer>().castShadows = true;
    body.GetComponent<MeshRenderer>()->mesh = ProceduralMesh::Capsule();
    body.SetLocalScale({0.5f, 0.45f, 0.35f});
    AddMesh(engine, ProceduralMesh::Sphere(), {0, 2.6f, 0}, {0.8f, 1, 1}, {1, 0.8f, 0.6f, 1},
            &body);
    // Four parts per side, mirrored in x, make ten meshes with the body and the head.
    for (float side : {-1.0f, 1.0f}) {
        AddMesh(engine, ProceduralMesh::Capsule(), {side * 0.7f, 1, 0}, {0.35f, 0.6f, 0.4f}, kit,
                &body);
        AddMesh(engine, ProceduralMesh::Capsule(), {side * 0.35f, -1.6f, 0}, {0.4f, 0.7f, 0.5f},
                kit, &body);
        AddMesh(engine, ProceduralMesh::Box(), {side * 0.35f, -2.3f, 0.2f}, {0.4f, 0.2f, 0.8f},
                Rgba::White(), &body);
        AddMesh(engine, ProceduralMesh::Sphere(), {side * 0.8f, 0.2f, 0}, {0.3f, 0.3f, 0.3f},
                {1, 0.8f, 0.6f, 1}, &body);
    }
}

// Builds the scene from procedural meshes and fixed numbers, without the game's data files, so the
// load stays the same when the designers change the real match. No code here moves the objects
// between frames.
void BuildMatchScene(Engine& engine) {
    SceneObject& eye = engine.CreateObject("Camera");
    eye.SetPosition({0, 6, -13});
    eye.LookAt({0, 0.5f, 1});
    eye.AddComponent<Camera>();
    engine.CreateObject("Sun").AddComponent<Light>().gameObject().SetRotation(
        Quat::LookRotation({0.3f, -0.8f, 0.6f}));
    AddMesh(engine, ProceduralMesh::Plane(), {}, {40, 1, 60}, {0.25f, 0.55f, 0.3f, 1});
    AddMesh(engine, ProceduralMesh::Plane(), {}, {9, 1, 18}, {0.85f, 0.5f, 0.3f, 1});
    AddMesh(engine, ProceduralMesh::Grid(40, 6, 0.12f), {0, 1.2f, 0}, {9, 1, 1}, Rgba::White());
    // Raised by 0.02 so that the marker does not share a plane with the court at y = 0, where the
    // two would compete for the same depth.
    AddMesh(engine, ProceduralMesh::Ring(0.75f), {1, 0.02f, -4}, {1.2f, 1, 1.2f},
            {1, 0.3f, 0.3f, 1});
    AddFigure(engine, {-1, 1.1f, -6}, {0.2f, 0.4f, 0.9f, 1});
    AddFigure(engine, {1, 1.1f, 6}, {0.9f, 0.2f, 0.2f, 1});
    SceneObject& ball = engine.CreateObject("Ball");
    ball.SetPosition({0.5f, 3, -1});
    ball.SetLocalScale({0.3f, 0.3f, 0.3f});
    ball.AddComponent<MeshRenderer>().mesh = ProceduralMesh::Sphere();
    ball.GetComponent<MeshRenderer>()->castShadows = true;
    ball.AddComponent<Trail>().color = {1, 1, 0.6f, 0.8f};
    auto& fire = ball.AddComponent<ParticleEffect>();
    fire.kind = ParticleEffect::Kind::Fire;
    // Looping keeps the particles coming for the whole measurement; a single burst could run out
    // and leave later frames cheaper than the first.
    fire.loop = true;
    fire.particleCount = 60;
    fire.Play();
    SceneObject& canvas = engine.CreateObject("Hud");
    canvas.AddComponent<Canvas>();
    auto text = [&](Vec2 at, const std::string& words, float size) {
        SceneObject& o = engine.CreateObject("Label", &canvas);
        o.SetLocalPosition({at.x, at.y, 0});
        auto& label = o.AddComponent<Text>();
        label.text = words;
        label.fontSize = size;
        // The box grows with the font, at one and a half times its size: 180 high for the score at
        // 120.
        label.size = {900, size * 1.5f};
    };
    text({0, 820}, "12 - 7", 120);
    text({0, 300}, "Perfect!", 100);
    text({-300, 700}, "You", 60);
    text({300, 700}, "Rival", 60);
    SceneObject& bar = engine.CreateObject("Meter", &canvas);
    bar.SetLocalPosition({0, -820, 0});
    auto& fill = bar.AddComponent<Image>();
    fill.size = {700, 50};
    fill.fillAmount = 0.6f;
}

// Engine, window and renderer are declared in that order because locals are destroyed in reverse:
// the renderer goes while the window and the engine it was made for still exist.
void BM_RenderMatchFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    WindowOptions options;
    options.width = static_cast<int>(state.range(0));
    options.height = static_cast<int>(state.range(1));
    // With vsync on, a frame would wait for the display and the figure would show the refresh
    // rate, not the cost of drawing.
    options.vsync = false;
    options.fitToDisplay = false;
    options.resizable = false;
    std::string whyNot;
    auto window = Window::Open(engine, options, whyNot);
    if (!window) {
        state.SkipWithError(whyNot.c_str());
        return;
    }
    Vec2 drawable = window->drawableSize();
    // A smaller drawable would have fewer pixels to fill, so the result would not belong to the
    // size the case is named after.
    if (drawable.x < options.width || drawable.y < options.height) {
        state.SkipWithError("the screen is smaller than the window; use a larger virtual screen");
        return;
    }
    Renderer renderer(engine);
    BuildMatchScene(engine);
    // One frame is drawn and finished before measuring, so that work done only on first use, and
    // commands still queued, do not count towards the first iteration.
    engine.Frame();
    glFinish();
    bench::MeasureFrames(state, engine, [] { glFinish(); });
    state.counters["draw_calls"] = renderer.drawCalls();
    Log::SetConsoleEnabled(true);
}
// Real time is used because drawing may run on the GPU or on other threads, which the CPU time of
// the benchmark's thread would miss.
BENCHMARK(BM_RenderMatchFrame)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
