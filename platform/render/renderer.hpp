#pragma once
// Draws the game each frame, as the engine's Render step: first the world as seen by each
// camera that draws into a texture, then the world from the main camera, then every interface
// canvas on top. Each camera draws only the objects of the layers in its culling mask.
//
// Only what can be seen is drawn: the interface is laid out first, and under a screen's opaque
// backdrop the world is not drawn at all; a camera's texture is drawn only in the frames a
// raw image shows it.
//
// Order within a frame: solid meshes (lambert shading from the light, plus ambient) by render
// layer; see-through meshes from far to near; one batch of blob shadows, trail ribbons,
// particles and swipe lines; then the canvases by sort order, all in one interface batch.
// Without a main camera only the canvases draw, over black.
//
// The renderer needs the window's GL context to be current whenever it is made, driven or
// destroyed, and must be destroyed before the window. It joins the engine's systems when made
// and leaves them when destroyed; a run without a window simply has none.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/engine.hpp"
#include "platform/render/draw_roles.hpp"
#include "platform/render/mat4.hpp"

namespace platform {

class Camera;
class Canvas;
class InterfaceRenderer;
class LineWidget;
class Light;
class MeshPass;
class MeshRenderer;
class ParticleEffect;
class RenderTargetCache;
class ShaderProgram;
class StreamBuffer;
class Trail;
class WorldEffectsPainter;

// What the renderer loads when it is made.
struct RendererOptions {
    // The interface font (from the DejaVu fonts package).
    std::filesystem::path fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // The game's icons (from the Material Design icon font package).
    std::filesystem::path iconFile =
        "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";
    // Where the images' sprites are found, as PNG files (the game's data folder's "pictures").
    std::filesystem::path pictureFolder;
    // Every round shape at its finest cut, however small it appears (a picture to compare with).
    bool fullDetail = false;
};

class Renderer : public EngineSystem {
  public:
    explicit Renderer(Engine& engine, RendererOptions options = {});
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Render() override;

    // GL draw calls made by the last frame, and the mesh triangles it drew.
    int drawCalls() const { return drawCalls_; }
    long long triangles() const { return triangles_; }
    // False when the font could not be loaded (the reason is logged); labels then do not draw.
    bool hasFont() const;
    bool hasIcons() const;

  private:
    // What one frame draws, gathered in a single pass over the components.
    struct FrameContents {
        std::vector<const MeshRenderer*> meshes;
        std::vector<const ParticleEffect*> particles;
        std::vector<const Trail*> trails;
        std::vector<const LineWidget*> lines;
        std::vector<const Canvas*> canvases;
        const Light* light = nullptr;

        // Empties the lists but keeps their storage for the next frame.
        void Clear() {
            meshes.clear();
            particles.clear();
            trails.clear();
            lines.clear();
            canvases.clear();
            light = nullptr;
        }
    };

    void Gather();
    void Gather(const Component& component, DrawRoles::Role role);
    void DrawIntoTextures();
    // The camera's view drawn straight onto the screen over `rect` (pixels), in place of the
    // picture of its texture.
    void DrawInPlace(const Camera& camera, Rect2 rect);
    // `pixelsHigh`: the height of the camera's picture where it shows, by default its own.
    void DrawWorld(const Camera& camera, std::optional<float> pixelsHigh = std::nullopt);
    // Fills frame_ with the part of this frame's gathering that the camera sees.
    void See(const Camera& camera);
    void DrawMeshes(const Camera& camera, const Mat4& viewProjection, float pixelsHigh);
    void DrawWorldEffects(const Camera& camera, const Mat4& viewProjection);

    Engine& engine_;
    std::unique_ptr<MeshPass> meshPass_;
    std::unique_ptr<ShaderProgram> effectShader_;
    std::unique_ptr<StreamBuffer> effectBatch_;
    std::unique_ptr<WorldEffectsPainter> effects_;
    std::unique_ptr<InterfaceRenderer> interface_;
    std::unique_ptr<RenderTargetCache> targets_;
    DrawRoles roles_;
    // The components that draw, in the scene's order, each with its role, and the scene list
    // they were picked from.
    std::vector<std::pair<const Component*, DrawRoles::Role>> drawables_;
    std::uint64_t drawablesVersion_ = ~std::uint64_t{0};
    // Everything gathered this frame, and the part of it the camera being drawn sees.
    FrameContents gathered_;
    std::vector<const Camera*> textureCameras_;
    std::vector<const Camera*> inPlaceCameras_;
    FrameContents frame_;
    int drawCalls_ = 0;
    long long triangles_ = 0;
};

}  // namespace platform
