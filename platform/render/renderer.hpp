#pragma once
// Draws the game each frame, as the engine's Render step: the world from the main camera, then
// every interface canvas on top.
//
// Order within a frame: solid meshes (lambert shading from the light, plus ambient) by render
// layer; see-through meshes from far to near; one batch of blob shadows, trail ribbons,
// particles and swipe lines; then the canvases by sort order, all in one interface batch.
// Without a main camera only the canvases draw, over black.
//
// The renderer needs the window's GL context to be current whenever it is made, driven or
// destroyed, and must be destroyed before the window. It joins the engine's systems when made
// and leaves them when destroyed; a run without a window simply has none.

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine.hpp"
#include "platform/render/font_atlas.hpp"
#include "platform/render/mat4.hpp"

namespace platform {

class Camera;
class Canvas;
class CoverageTexture;
class LineWidget;
class Light;
class MeshCache;
class MeshRenderer;
class ParticleEffect;
class ShaderProgram;
class StreamBuffer;
class Trail;
class WorldEffectsPainter;

// What the renderer loads when it is made.
struct RendererOptions {
    // The interface font (from the DejaVu fonts package).
    std::filesystem::path fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

class Renderer : public EngineSystem {
  public:
    explicit Renderer(Engine& engine, RendererOptions options = {});
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Render() override;

    // GL draw calls made by the last frame.
    int drawCalls() const { return drawCalls_; }
    // False when the font could not be loaded (the reason is logged); labels then do not draw.
    bool hasFont() const { return font_.has_value(); }

  private:
    // What one frame draws, gathered in a single pass over the components.
    struct FrameContents {
        std::vector<const MeshRenderer*> meshes;
        std::vector<const ParticleEffect*> particles;
        std::vector<const Trail*> trails;
        std::vector<const LineWidget*> lines;
        std::vector<const Canvas*> canvases;
        const Light* light = nullptr;
    };

    void Gather();
    void DrawMeshes(const Camera& camera, const Mat4& viewProjection);
    void DrawMesh(const MeshRenderer& renderer);
    void DrawWorldEffects(const Camera& camera, const Mat4& viewProjection);
    void DrawCanvases(Vec2 screen);

    Engine& engine_;
    std::optional<FontAtlas> font_;
    std::unique_ptr<CoverageTexture> atlas_;
    Vec2 solidUv_;
    std::unique_ptr<ShaderProgram> meshShader_;
    std::unique_ptr<ShaderProgram> effectShader_;
    std::unique_ptr<ShaderProgram> interfaceShader_;
    std::unique_ptr<MeshCache> meshes_;
    std::unique_ptr<StreamBuffer> effectBatch_;
    std::unique_ptr<StreamBuffer> interfaceBatch_;
    std::unique_ptr<WorldEffectsPainter> effects_;
    FrameContents frame_;
    int drawCalls_ = 0;
};

}  // namespace platform
