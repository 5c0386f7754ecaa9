#pragma once
// Turns a canvas's widgets into textured quads in one interface batch: pictures as coloured
// rectangles (cut from the left by their fill amount), labels as glyphs from the font atlas.
// Objects draw parent first, then children in order, so later siblings cover earlier ones.
// A canvas group's alpha multiplies down through everything under it. A canvas found under
// another canvas is left for its own pass. Labels break lines only at '\n' and may run past
// their rectangle; a picture's sprite name plays no part (the game's pictures are flat colour).

#include <string_view>
#include <vector>

#include "platform/render/canvas_layout.hpp"
#include "platform/render/font_atlas.hpp"
#include "platform/render/stream_buffer.hpp"
#include "platform/widgets.hpp"

namespace platform {

class CanvasPainter {
  public:
    // `solidUv` is a fully covered texel of the bound atlas. Without a font, labels are
    // skipped and everything else still draws.
    CanvasPainter(StreamBuffer& batch, const FontAtlas* font, Vec2 solidUv)
        : batch_(batch), font_(font), solidUv_(solidUv) {}

    void Paint(const Canvas& canvas, const CanvasLayout& layout);

  private:
    void PaintObject(const SceneObject& object, const CanvasLayout::Placement& placement,
                     float alpha);
    void PaintImage(const Image& image, const CanvasLayout::Placement& placement, float alpha);
    void PaintText(const Text& text, const CanvasLayout::Placement& placement, float alpha);
    void AddQuad(const GlyphQuad& quad, Rgba color);

    StreamBuffer& batch_;
    const FontAtlas* font_;
    Vec2 solidUv_;
    std::vector<GlyphQuad> glyphs_;
    std::vector<std::string_view> lines_;
};

}  // namespace platform
