#pragma once
// Draws the interface canvases over the frame, by sort order: loads the font and icon atlas and
// keeps the pictures, paints every canvas into one batch and draws it in as few calls as its
// textures and clipping rectangles allow. Needs a current GL context for its whole life.
//
// A frame is painted before anything is drawn, so that the renderer can leave out what the
// interface hides: under a screen's opaque backdrop neither the world nor the canvases below
// are drawn (the backdrop itself becomes the screen's clear colour), and a camera's texture is
// drawn only while a raw image shows it.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/canvas_painter.hpp"
#include "platform/render/font_atlas.hpp"

namespace platform {

class CoverageTexture;
class RenderTargetCache;
class RenderTexture;
class ShaderProgram;
class StreamBuffer;
class TextureCache;

class InterfaceRenderer {
  public:
    InterfaceRenderer(const std::filesystem::path& fontFile, const std::filesystem::path& iconFile,
                      const std::filesystem::path& pictureFolder);
    ~InterfaceRenderer();
    InterfaceRenderer(const InterfaceRenderer&) = delete;
    InterfaceRenderer& operator=(const InterfaceRenderer&) = delete;

    // Whether the font (and its icons) could be loaded; loads it if no frame has needed it yet.
    bool hasFont();
    bool hasIcons();

    // Paints `canvases` (sorted here) for a screen of `screen` pixels, and the menus' focus ring
    // around `ring` (pixels) over them all; nothing is drawn yet.
    void Paint(std::vector<const Canvas*>& canvases, Vec2 screen, RenderTargetCache& targets,
               std::optional<Rect2> ring = std::nullopt);
    // The colour of the opaque backdrop painted over the whole screen, when there is one:
    // nothing painted before it shows, and Draw leaves it to the screen's clear.
    std::optional<Rgba> backdrop() const;
    // Whether what Draw draws shows the texture.
    bool Shows(const RenderTexture& texture) const;
    // Takes the texture's one opaque, untinted, unclipped picture out of the batch, for its
    // camera to draw straight onto the screen in its place (`opaque`: the camera's background
    // hides what lies behind). False, and the picture stays, when it is not such a picture.
    bool ShowInPlace(const RenderTexture& texture, bool opaque);
    // Draws what Paint painted over the frame, from the backdrop on, calling `drawView` where a
    // picture taken by ShowInPlace lies, with its rectangle in pixels; returns the draw calls.
    using ViewDrawer = std::function<void(const RenderTexture&, Rect2)>;
    int Draw(Vec2 screen, const ViewDrawer& drawView);

  private:
    // Builds the font atlas, once; a font that cannot be loaded is logged and left out.
    void LoadFont();
    // Sends the interface's GL state and programs, as after a view drawn in its place.
    void Prepare(Vec2 screen);
    void DrawRuns(Vec2 screen, const ViewDrawer& drawView);

    std::optional<FontAtlas> font_;
    std::unique_ptr<CoverageTexture> atlas_;
    Vec2 solidUv_;
    std::unique_ptr<ShaderProgram> shader_;
    std::unique_ptr<ShaderProgram> plainShader_;
    std::unique_ptr<StreamBuffer> batch_;
    std::unique_ptr<TextureCache> pictures_;
    std::vector<CanvasDrawRun> runs_;
    // The pictures taken out for their cameras to draw in place, by their first vertex.
    std::vector<CanvasPainter::Shown> inPlace_;
    // Kept from frame to frame, with the storage of its glyphs and text lines.
    std::unique_ptr<CanvasPainter> painter_;
    std::filesystem::path fontFile_;
    std::filesystem::path iconFile_;
    bool fontTried_ = false;
};

}  // namespace platform
