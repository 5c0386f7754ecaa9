#pragma once
// Draws the interface canvases over the frame, by sort order: loads the font and icon atlas and
// keeps the pictures, paints every canvas into one batch and draws it in as few calls as its
// textures and clipping rectangles allow. Needs a current GL context for its whole life.

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/canvas_painter.hpp"
#include "platform/render/font_atlas.hpp"

namespace platform {

class CoverageTexture;
class RenderTargetCache;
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

    bool hasFont() const { return font_.has_value(); }
    bool hasIcons() const { return font_ && font_->hasIcons(); }

    // Draws `canvases` (sorted here) over a screen of `screen` pixels, and the menus' focus ring
    // around `ring` (pixels) over them all; returns the draw calls.
    int Draw(std::vector<const Canvas*>& canvases, Vec2 screen, const RenderTargetCache& targets,
             std::optional<Rect2> ring = std::nullopt);

  private:
    void DrawRuns(Vec2 screen);

    std::optional<FontAtlas> font_;
    std::unique_ptr<CoverageTexture> atlas_;
    Vec2 solidUv_;
    std::unique_ptr<ShaderProgram> shader_;
    std::unique_ptr<StreamBuffer> batch_;
    std::unique_ptr<TextureCache> pictures_;
    std::vector<CanvasDrawRun> runs_;
    // Kept from frame to frame, with the storage of its glyphs and text lines.
    std::unique_ptr<CanvasPainter> painter_;
};

}  // namespace platform
