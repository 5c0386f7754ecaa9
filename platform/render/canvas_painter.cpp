/*
 * Turns canvases into one stream of vertices and a list of draw runs, each a stretch of that
 * stream with one texture, clip and shading. Objects are walked parent first, so children are
 * drawn over their parents, with opacity and clips handed down. A drawing method first calls Use
 * to settle the run, then adds quads or triangles, which always go to the last run. Begin has to
 * come before a frame's painting, as it sets the screen size that decides what is visible. What
 * needs the font while there is none is left out or drawn plainer, and the wish for the font is
 * noted.
 */
#include "platform/render/canvas_painter.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/render/render_target_cache.hpp"
#include "platform/render/texture_cache.hpp"
#include "platform/scene_object.hpp"
#include "platform/translation.hpp"

namespace platform {
namespace {

Rgba Faded(Rgba c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}

// Rectangles that do not meet give a size of zero, never a negative one: 0 to 10 and 20 to 30 give
// a start of 20 and a width of 0.
Rect2 Intersection(Rect2 a, Rect2 b) {
    float x0 = std::max(a.xMin, b.xMin), y0 = std::max(a.yMin, b.yMin);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The uv of a point of `rect` when `uv` spans the whole rect.
Vec2 UvAt(Rect2 rect, Rect2 uv, Vec2 p) {
    return {uv.xMin + (p.x - rect.xMin) / rect.width * uv.width,
            uv.yMin + (p.y - rect.yMin) / rect.height * uv.height};
}

// The point of the rectangle's outline seen from its centre at `angle` clockwise from up.
// Pixels a plain quad must cover to be drawn apart from the texture reads around it: below it
// a draw call costs more than the reads it saves.
constexpr float kPlainRunArea = 64 * 64;

// Follows the ray from the centre to whichever side it meets first; a ray almost parallel to a
// side never meets it, hence kFar. In a rectangle of 200 by 100 at 45 degrees the sides are about
// 141 and 71 away, so the point is on the top edge, 50 right of the centre and 50 above it.
Vec2 OutlineAt(Rect2 rect, float angle) {
    constexpr float kFar = std::numeric_limits<float>::max();
    float dx = std::sin(angle), dy = std::cos(angle);
    float hw = rect.width * 0.5f, hh = rect.height * 0.5f;
    float reach = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : kFar,
                           std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : kFar);
    return {rect.xMin + hw + dx * reach, rect.yMin + hh + dy * reach};
}

}  // namespace

CanvasPainter::CanvasPainter(StreamBuffer& batch, std::vector<CanvasDrawRun>& runs,
                             const Sources& sources)
    : batch_(batch), runs_(runs), sources_(sources) {
    if (sources_.font) {
        textLayout_.emplace(*sources_.font);
    }
}

void CanvasPainter::UseFont(const FontAtlas& font, Vec2 solidUv) {
    sources_.font = &font;
    sources_.solidUv = solidUv;
    textLayout_.emplace(font);
}

// The cover and the shown pictures refer to vertex positions of one frame, so they are dropped
// here. The batch and the runs are not cleared: they belong to the caller.
void CanvasPainter::Begin(Vec2 screen, RenderTargetCache& targets) {
    screen_ = screen;
    wantedFont_ = false;
    sources_.targets = &targets;
    cover_.reset();
    shown_.clear();
}

void CanvasPainter::Paint(const Canvas& canvas, const CanvasLayout& layout) {
    clips_.clear();
    PaintObject(canvas.gameObject(), layout.Root(), 1);
}

void CanvasPainter::PaintRing(Rect2 rect, float thickness, Rgba color) {
    clips_.clear();
    Use(0);
    float u = sources_.solidUv.x, v = sources_.solidUv.y;
    float x0 = rect.xMin - thickness, y0 = rect.yMin - thickness;
    float x1 = rect.xMax() + thickness, y1 = rect.yMax() + thickness;
    // The bottom and top strips take the corners and the side strips fit between them, so no pixel
    // is blended twice when the colour is translucent.
    AddQuad({x0, y0, x1, rect.yMin, u, v, u, v}, color);
    AddQuad({x0, rect.yMax(), x1, y1, u, v, u, v}, color);
    AddQuad({x0, rect.yMin, rect.xMin, rect.yMax(), u, v, u, v}, color);
    AddQuad({rect.xMax(), rect.yMin, x1, rect.yMax(), u, v, u, v}, color);
}

void CanvasPainter::PaintObject(const SceneObject& object, const CanvasLayout::Placement& placement,
                                float alpha) {
    if (auto* group = object.GetComponent<CanvasGroup>(); group && group->isActiveAndEnabled()) {
        // Nested groups multiply: 0.5 inside 0.5 leaves 0.25. At zero the whole subtree is
        // skipped.
        alpha *= mathf::Clamp01(group->alpha);
    }
    if (alpha <= 0) {
        return;
    }
    const RectMask* mask = nullptr;
    for (const auto& component : object.components()) {
        if (!component->isActiveAndEnabled()) {
            continue;
        }
        if (auto* image = dynamic_cast<const Image*>(component.get())) {
            PaintImage(*image, placement, alpha);
        } else if (auto* text = dynamic_cast<const Text*>(component.get())) {
            PaintText(*text, placement, alpha);
        } else if (auto* raw = dynamic_cast<const RawImage*>(component.get())) {
            PaintRawImage(*raw, placement, alpha);
        } else if (auto* m = dynamic_cast<const RectMask*>(component.get())) {
            // Only remembered here and applied after the loop, so a mask clips the object's
            // children but not its own image or text, whatever the order of the components.
            mask = m;
        }
    }
    if (mask) {
        Rect2 rect = CanvasLayout::RectOf(placement, mask->size);
        clips_.push_back(clips_.empty() ? rect : Intersection(clips_.back(), rect));
    }
    if (clips_.empty() || (clips_.back().width > 0 && clips_.back().height > 0)) {
        for (const SceneObject* child : object.children()) {
            // A child with a canvas of its own is left out, since Paint starts each canvas from
            // the root placement with full opacity and no clip.
            if (child->activeInHierarchy() && !child->GetComponent<Canvas>()) {
                PaintObject(*child, CanvasLayout::Child(placement, *child), alpha);
            }
        }
    }
    if (mask) {
        clips_.pop_back();
    }
}

void CanvasPainter::PaintImage(const Image& image, const CanvasLayout::Placement& placement,
                               float alpha) {
    float fill = mathf::Clamp01(image.fillAmount);
    if (fill <= 0) {
        return;
    }
    Rect2 rect = CanvasLayout::RectOf(placement, image.size);
    Rgba color = Faded(image.color, alpha);
    // Icons and rounded corners come from the font's atlas. Until there is one, an icon is not
    // drawn and a rounded image without a sprite falls back to a square-cornered solid.
    if ((image.icon != Icon::None || image.cornerRadius > 0) && !sources_.font) {
        wantedFont_ = true;
    }
    if (image.icon != Icon::None) {
        GlyphQuad quad;
        if (sources_.font && sources_.font->IconQuad(image.icon, rect, quad)) {
            Use(0);
            AddQuad(quad, color, rect.xMin + rect.width * fill);
        }
        return;
    }
    Picture picture = PictureOf(image);
    Use(picture.texture);
    bool radial = image.fillMethod == FillMethod::Radial360;
    if (radial && fill < 1) {
        AddRadial(rect, picture.uv, fill, color);
        return;
    }
    // The x where a horizontal fill ends: a rectangle from 100, 200 wide and filled to 0.25, is
    // cut at 150. A full radial fill is not cut.
    float cutX = rect.xMin + rect.width * (radial ? 1 : fill);
    if (picture.texture == 0 && image.cornerRadius > 0 && sources_.font) {
        // Held to half of each side so that opposite corners do not overlap: a radius of 40 in a
        // rectangle of 100 by 60 becomes 30, and the middle row, then without height, is skipped.
        float radius = std::min(
            {image.cornerRadius * placement.scale.y, rect.width * 0.5f, rect.height * 0.5f});
        AddNineSlice(rect, radius, sources_.font->discUv(), cutX, color);
        return;
    }
    AddQuad({rect.xMin, rect.yMin, rect.xMax(), rect.yMax(), picture.uv.xMin, picture.uv.yMin,
             picture.uv.xMax(), picture.uv.yMax()},
            color, cutX);
}

CanvasPainter::Picture CanvasPainter::PictureOf(const Image& image) const {
    if (!image.sprite.empty() && sources_.pictures) {
        if (const Texture* texture = sources_.pictures->Get(image.sprite)) {
            // PNG rows run from the top.
            return {texture->id(), {0, 1, 1, -1}};
        }
    }
    // Also reached when the sprite has no texture to give. A partial radial fill stretches this
    // disc over the whole rectangle; other fills use the nine slices instead.
    if (image.cornerRadius > 0 && sources_.font) {
        return {0, sources_.font->discUv()};
    }
    return {0, {sources_.solidUv.x, sources_.solidUv.y, 0, 0}};
}

void CanvasPainter::PaintRawImage(const RawImage& image, const CanvasLayout::Placement& placement,
                                  float alpha) {
    const RenderTarget* target =
        image.texture && sources_.targets ? sources_.targets->For(image.texture) : nullptr;
    if (!target) {
        return;
    }
    Rect2 rect = CanvasLayout::RectOf(placement, image.size);
    Use(target->texture().id());
    Rgba color = Faded(image.color, alpha);
    // AddQuad would drop such a quad too, but the test is needed here so that a picture is noted
    // as shown only if its quad follows. Use has to come first, because Visible reads the last
    // run's clip.
    if (color.a <= 0 || !Visible(rect.xMin, rect.yMin, rect.xMax(), rect.yMax())) {
        return;
    }
    shown_.push_back({batch_.vertexCount(), image.texture.get(), rect, color, runs_.back().clip});
    // Frame buffer rows run from the bottom.
    AddQuad({rect.xMin, rect.yMin, rect.xMax(), rect.yMax(), 0, 0, 1, 1}, color);
}

void CanvasPainter::PaintText(const Text& text, const CanvasLayout::Placement& placement,
                              float alpha) {
    if (!textLayout_ || text.text.empty()) {
        wantedFont_ = wantedFont_ || !text.text.empty();
        return;
    }
    const FontAtlas& font = *sources_.font;
    Rect2 rect = CanvasLayout::RectOf(placement, text.size);
    float unit = placement.scale.y;
    std::string grouped;
    textLayout_->Arrange(Translation::Localize(text.text, grouped), {rect.width, rect.height},
                         {text.fontSize * unit, text.minFontSize * unit, text.wrap, text.bestFit});
    float size = textLayout_->fontSize(), ascent = font.Ascent(size);
    float blockHeight = textLayout_->BlockHeight();
    // With y up, the block hangs from its top: centred on 500 and 80 high it starts at 540, and an
    // ascent of 30 puts the first baseline at 510.
    float top = text.verticalAlign == VerticalAlign::Top ? rect.yMax()
                : text.verticalAlign == VerticalAlign::Bottom
                    ? rect.yMin + blockHeight
                    : placement.centre.y + blockHeight * 0.5f;
    float baseline = top - ascent;
    glyphs_.clear();
    for (const TextLayout::Line& line : textLayout_->lines()) {
        float x = text.align == TextAlign::Left    ? rect.xMin
                  : text.align == TextAlign::Right ? rect.xMax() - line.width
                                                   : placement.centre.x - line.width * 0.5f;
        // Whole pixels keep the glyphs sharp.
        font.LayoutLine(line.text, {std::round(x), std::round(baseline)}, size, glyphs_);
        // The running baseline stays unrounded so that errors do not add up: with a line height of
        // 20.4, baselines of 100, 79.6 and 59.2 are drawn at 100, 80 and 59.
        baseline -= font.LineHeight(size);
    }
    Use(0);
    Rgba color = Faded(text.color, alpha);
    for (const GlyphQuad& glyph : glyphs_) {
        AddQuad(glyph, color);
    }
}

// Corners from the disc's quarters at their true size, edges and middle stretched from the
// disc's centre lines.
void CanvasPainter::AddNineSlice(Rect2 rect, float radius, Rect2 uv, float cutX, Rgba color) {
    float uMid = uv.xMin + uv.width * 0.5f, vMid = uv.yMin + uv.height * 0.5f;
    float xs[4] = {rect.xMin, rect.xMin + radius, rect.xMax() - radius, rect.xMax()};
    float ys[4] = {rect.yMin, rect.yMin + radius, rect.yMax() - radius, rect.yMax()};
    float us[4] = {uv.xMin, uMid, uMid, uv.xMax()};
    float vs[4] = {uv.yMin, vMid, vMid, uv.yMax()};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (xs[column + 1] > xs[column] && ys[row + 1] > ys[row]) {
                GlyphQuad tile{xs[column], ys[row], xs[column + 1], ys[row + 1],
                               us[column], vs[row], us[column + 1], vs[row + 1]};
                // The middle is the disc's inside, as fully covered as the solid block.
                if (row == 1 && column == 1) {
                    // Reading the solid point also makes the tile count as plain, so that AddQuad
                    // can give a large one a run without texture reads.
                    tile.u0 = tile.u1 = sources_.solidUv.x;
                    tile.v0 = tile.v1 = sources_.solidUv.y;
                }
                AddQuad(tile, color, cutX);
            }
        }
    }
}

// A fan from the centre over the part of the outline swept so far.
void CanvasPainter::AddRadial(Rect2 rect, Rect2 uv, float fill, Rgba color) {
    constexpr float kTurn = 2 * std::numbers::pi_v<float>;
    float end = fill * kTurn;
    // The angle of the top right corner, clockwise from up; the other three mirror it. Sorted
    // together with the start and the end, they cut the sweep where the outline bends: a square
    // filled to 0.5 gets triangles from 0 to 45, 45 to 135 and 135 to 180 degrees.
    float corner = std::atan2(rect.width, rect.height);
    float angles[6] = {0,  corner, kTurn * 0.5f - corner, kTurn * 0.5f + corner, kTurn - corner,
                       end};
    std::sort(angles, angles + 6);
    Vec2 centre{rect.xMin + rect.width * 0.5f, rect.yMin + rect.height * 0.5f};
    Vec2 centreUv = UvAt(rect, uv, centre);
    // The vertices below bypass AddQuad, so the shading has to be chosen here.
    Shade(false);
    Vec2 previous = OutlineAt(rect, 0);
    for (int k = 1; k < 6 && angles[k - 1] < end; ++k) {
        Vec2 next = OutlineAt(rect, std::min(angles[k], end));
        Vec2 a = UvAt(rect, uv, previous), b = UvAt(rect, uv, next);
        AddVertex(centre.x, centre.y, centreUv.x, centreUv.y, color);
        AddVertex(previous.x, previous.y, a.x, a.y, color);
        AddVertex(next.x, next.y, b.x, b.y, color);
        previous = next;
    }
}

// Has to be called before anything is added, since Visible, Plain, Shade and AddVertex read the
// last run. Only that run is considered for reuse: joining an earlier one would change the order
// in which things are drawn over each other.
void CanvasPainter::Use(GLuint texture) {
    std::optional<Rect2> clip;
    if (!clips_.empty()) {
        clip = clips_.back();
    }
    // A run left empty (all it was opened for lay off the screen) goes, so that it does not part
    // the runs around it.
    if (!runs_.empty() && runs_.back().count == 0) {
        runs_.pop_back();
    }
    if (runs_.empty() || runs_.back().texture != texture || runs_.back().clip != clip) {
        runs_.push_back({texture, clip, batch_.vertexCount(), 0});
    }
}

bool CanvasPainter::Visible(float x0, float y0, float x1, float y1) const {
    Rect2 area{0, 0, screen_.x, screen_.y};
    if (const std::optional<Rect2>& clip = runs_.back().clip) {
        area = Intersection(area, *clip);
    }
    // A quad may come mirrored, with its first corner right of or above its second, so the sides
    // are sorted before comparing.
    const float left = std::min(x0, x1), right = std::max(x0, x1);
    const float bottom = std::min(y0, y1), top = std::max(y0, y1);
    return left < area.xMax() && right > area.xMin && bottom < area.yMax() && top > area.yMin &&
           right > left && top > bottom;
}

void CanvasPainter::Shade(bool plain) {
    CanvasDrawRun& run = runs_.back();
    if (run.plain == plain) {
        return;
    }
    if (run.count == 0) {
        run.plain = plain;
        return;
    }
    // Vertices already in the run keep their shading, so a new run with the same texture and clip
    // takes over. The reference `run` may dangle after this push.
    runs_.push_back({run.texture, run.clip, batch_.vertexCount(), 0, plain});
}

void CanvasPainter::AddQuad(GlyphQuad q, Rgba c, float cutX) {
    if (q.x0 >= cutX) {
        return;
    }
    if (q.x1 > cutX) {
        // The texture is cut in step with the quad instead of being squeezed: a quad from 0 to 100
        // with u from 0 to 1, cut at 25, ends at u = 0.25.
        q.u1 = q.u0 + (q.u1 - q.u0) * (cutX - q.x0) / (q.x1 - q.x0);
        q.x1 = cutX;
    }
    AddQuad(q, c);
}

void CanvasPainter::AddQuad(const GlyphQuad& q, Rgba c) {
    // Blended by its alpha, a quad without any changes no pixel; nor does one without area or
    // off the screen (a panel waiting to slide in, a label shrunk to nothing), which would only
    // cost a draw call.
    if (c.a <= 0 || !Visible(q.x0, q.y0, q.x1, q.y1)) {
        return;
    }
    // A small plain quad goes on in the run it finds, either way right; a large one is worth a
    // draw of its own without the texture reads.
    if (!Plain(q)) {
        Shade(false);
    } else if (std::fabs((q.x1 - q.x0) * (q.y1 - q.y0)) >= kPlainRunArea) {
        // The threshold is 4096 pixels: a quad of 100 by 30 covers 3000 and stays in the current
        // run, one of 100 by 50 covers 5000 and gets plain shading.
        Shade(true);
    }
    AddVertex(q.x0, q.y0, q.u0, q.v0, c), AddVertex(q.x1, q.y0, q.u1, q.v0, c);
    AddVertex(q.x1, q.y1, q.u1, q.v1, c), AddVertex(q.x0, q.y0, q.u0, q.v0, c);
    AddVertex(q.x1, q.y1, q.u1, q.v1, c), AddVertex(q.x0, q.y1, q.u0, q.v1, c);
    if (Covers(q, c)) {
        // The count is taken after the quad's own vertices, so all vertices before it lie under
        // this colour. A later cover replaces an earlier one.
        cover_ = Cover{batch_.vertexCount(), c};
    }
}

bool CanvasPainter::Plain(const GlyphQuad& q) const {
    const Vec2 solid = sources_.solidUv;
    // Exact comparison works because solid quads copy this point, and cutting a quad whose u
    // values are equal leaves them equal.
    return runs_.back().texture == 0 && q.u0 == solid.x && q.u1 == solid.x && q.v0 == solid.y &&
           q.v1 == solid.y;
}

// Only a plain quad qualifies, since a texture may have see-through parts of its own that the
// colour's alpha does not show.
bool CanvasPainter::Covers(const GlyphQuad& q, Rgba c) const {
    const CanvasDrawRun& run = runs_.back();
    const bool plain = Plain(q);
    const bool whole = std::min(q.x0, q.x1) <= 0 && std::max(q.x0, q.x1) >= screen_.x &&
                       std::min(q.y0, q.y1) <= 0 && std::max(q.y0, q.y1) >= screen_.y;
    const bool unclipped =
        !run.clip || (run.clip->xMin <= 0 && run.clip->yMin <= 0 && run.clip->xMax() >= screen_.x &&
                      run.clip->yMax() >= screen_.y);
    return plain && whole && unclipped && c.a >= 1;
}

// The stream and the run's count have to grow together: a run is a start and a count, so a vertex
// added elsewhere would shift every run after it.
void CanvasPainter::AddVertex(float x, float y, float u, float v, Rgba c) {
    batch_.Add({x, y, u, v, c.r, c.g, c.b, c.a});
    runs_.back().count += 1;
}

}  // namespace platform
