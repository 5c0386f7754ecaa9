#pragma once
// Turns a canvas's widgets into textured triangles of the interface batch, in runs that share a
// texture and a clipping rectangle: pictures (a PNG tinted by the image's colour, or the plain
// colour, with rounded corners when asked), icons, labels (wrapped, aligned and fitted in their
// rectangles) and the views of cameras that draw into textures. Fill amounts cut pictures from
// the left or sweep them clockwise from twelve o'clock.
//
// Objects draw parent first, then children in order, so later siblings cover earlier ones. A
// canvas group's alpha multiplies down through everything under it; a rect mask clips
// everything under its object to its rectangle. A canvas found under another canvas is left
// for its own pass.
//
// Nothing is added for what cannot be seen: a quad with no alpha, no area or no pixel on the
// screen (within its clip) is left out, and the last
// plain, fully opaque quad that covers the whole screen (a screen's backdrop) is remembered, as
// everything drawn before it, the world included, is hidden.

#include <epoxy/gl.h>

#include <optional>
#include <vector>

#include "platform/render/canvas_layout.hpp"
#include "platform/render/font_atlas.hpp"
#include "platform/render/stream_buffer.hpp"
#include "platform/render/text_layout.hpp"
#include "platform/widgets.hpp"

namespace platform {

class RenderTargetCache;
class RenderTexture;
class TextureCache;

// Consecutive vertices of the batch drawn with one texture and one clipping rectangle.
struct CanvasDrawRun {
    GLuint texture = 0;  // 0: the font atlas, whose red channel is coverage
    std::optional<Rect2> clip;
    int first = 0;
    int count = 0;
    // Every vertex takes the atlas's fully covered texel: the colour alone, without a texture
    // read, shades the same pixels.
    bool plain = false;
};

class CanvasPainter {
  public:
    // The font atlas is bound for everything drawn with texture 0: `solidUv` is a fully
    // covered texel of it. Without a font, labels, icons and rounded corners are skipped and
    // everything else still draws.
    struct Sources {
        const FontAtlas* font = nullptr;
        Vec2 solidUv;
        TextureCache* pictures = nullptr;
        RenderTargetCache* targets = nullptr;
    };

    // A plain quad over the whole screen that hides everything drawn before it.
    struct Cover {
        int end = 0;  // the vertex after it
        Rgba color;
    };
    // A render texture a raw image shows: the vertex where its quad starts, and where and how
    // the quad lies on the screen (in pixels).
    struct Shown {
        int first = 0;
        const RenderTexture* texture = nullptr;
        Rect2 rect;
        Rgba color;
        std::optional<Rect2> clip;
    };

    CanvasPainter(StreamBuffer& batch, std::vector<CanvasDrawRun>& runs, const Sources& sources);

    // From now on labels, icons and rounded corners are drawn from `font`.
    void UseFont(const FontAtlas& font, Vec2 solidUv);
    // Starts a frame of `screen` pixels whose raw images show the render targets of `targets`
    // (made there on first sight).
    void Begin(Vec2 screen, RenderTargetCache& targets);

    void Paint(const Canvas& canvas, const CanvasLayout& layout);
    // A frame `thickness` pixels wide drawn just outside `rect` (the menus' focus ring).
    void PaintRing(Rect2 rect, float thickness, Rgba color);

    // Since Begin: the last cover, and the render textures shown, in painting order.
    const std::optional<Cover>& cover() const { return cover_; }
    const std::vector<Shown>& shown() const { return shown_; }
    // Whether something since Begin was left out for want of a font (a label, an icon, a
    // rounded corner).
    bool wantedFont() const { return wantedFont_; }

  private:
    // Where a picture's texels come from: the texture and the uv square over the whole
    // picture, bottom-left to top-right.
    struct Picture {
        GLuint texture;
        Rect2 uv;
    };

    void PaintObject(const SceneObject& object, const CanvasLayout::Placement& placement,
                     float alpha);
    void PaintImage(const Image& image, const CanvasLayout::Placement& placement, float alpha);
    void PaintRawImage(const RawImage& image, const CanvasLayout::Placement& placement,
                       float alpha);
    void PaintText(const Text& text, const CanvasLayout::Placement& placement, float alpha);
    Picture PictureOf(const Image& image) const;
    void AddNineSlice(Rect2 rect, float radius, Rect2 uv, float cutX, Rgba color);
    void AddRadial(Rect2 rect, Rect2 uv, float fill, Rgba color);
    void Use(GLuint texture);
    // Goes on in a plain run, or one that reads its texture.
    void Shade(bool plain);
    // A quad cut off at `cutX` on the right.
    void AddQuad(GlyphQuad quad, Rgba color, float cutX);
    void AddQuad(const GlyphQuad& quad, Rgba color);
    void AddVertex(float x, float y, float u, float v, Rgba color);
    // Whether any pixel of the rectangle lies on the screen, within the current run's clip.
    bool Visible(float x0, float y0, float x1, float y1) const;
    // Whether the quad takes the atlas's fully covered texel at every corner.
    bool Plain(const GlyphQuad& quad) const;
    // Whether the quad just added is plain, opaque and over the whole unclipped screen.
    bool Covers(const GlyphQuad& quad, Rgba color) const;

    StreamBuffer& batch_;
    std::vector<CanvasDrawRun>& runs_;
    Sources sources_;
    Vec2 screen_;
    std::optional<Cover> cover_;
    bool wantedFont_ = false;
    std::vector<Shown> shown_;
    std::vector<Rect2> clips_;
    std::vector<GlyphQuad> glyphs_;
    std::optional<TextLayout> textLayout_;
};

}  // namespace platform
