#include "platform/render/canvas_painter.hpp"

#include <cmath>

#include "platform/scene_object.hpp"

namespace platform {
namespace {

Rgba Faded(Rgba c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}

void SplitLines(std::string_view text, std::vector<std::string_view>& lines) {
    lines.clear();
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos;
         start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
}

}  // namespace

void CanvasPainter::Paint(const Canvas& canvas, const CanvasLayout& layout) {
    PaintObject(canvas.gameObject(), layout.Root(), 1);
}

void CanvasPainter::PaintObject(const SceneObject& object, const CanvasLayout::Placement& placement,
                                float alpha) {
    if (auto* group = object.GetComponent<CanvasGroup>(); group && group->isActiveAndEnabled()) {
        alpha *= mathf::Clamp01(group->alpha);
    }
    if (alpha <= 0) {
        return;
    }
    for (const auto& component : object.components()) {
        if (!component->isActiveAndEnabled()) {
            continue;
        }
        if (auto* image = dynamic_cast<const Image*>(component.get())) {
            PaintImage(*image, placement, alpha);
        } else if (auto* text = dynamic_cast<const Text*>(component.get())) {
            PaintText(*text, placement, alpha);
        }
    }
    for (const SceneObject* child : object.children()) {
        if (child->activeInHierarchy() && !child->GetComponent<Canvas>()) {
            PaintObject(*child, CanvasLayout::Child(placement, *child), alpha);
        }
    }
}

void CanvasPainter::PaintImage(const Image& image, const CanvasLayout::Placement& placement,
                               float alpha) {
    float fill = mathf::Clamp01(image.fillAmount);
    if (fill <= 0) {
        return;
    }
    Rect2 rect = CanvasLayout::RectOf(placement, image.size);
    Vec2 uv = solidUv_;
    AddQuad(
        {rect.xMin, rect.yMin, rect.xMin + rect.width * fill, rect.yMax(), uv.x, uv.y, uv.x, uv.y},
        Faded(image.color, alpha));
}

void CanvasPainter::PaintText(const Text& text, const CanvasLayout::Placement& placement,
                              float alpha) {
    if (!font_ || text.text.empty()) {
        return;
    }
    Rect2 rect = CanvasLayout::RectOf(placement, text.size);
    float size = text.fontSize * placement.scale.y;
    SplitLines(text.text, lines_);
    float ascent = font_->Ascent(size), lineHeight = font_->LineHeight(size);
    float blockHeight = ascent - font_->Descent(size) + lineHeight * (lines_.size() - 1);
    float baseline = placement.centre.y + blockHeight * 0.5f - ascent;
    glyphs_.clear();
    for (std::string_view line : lines_) {
        float width = font_->MeasureWidth(line, size);
        float x = text.align == TextAlign::Left    ? rect.xMin
                  : text.align == TextAlign::Right ? rect.xMax() - width
                                                   : placement.centre.x - width * 0.5f;
        // Whole pixels keep the glyphs sharp.
        font_->LayoutLine(line, {std::round(x), std::round(baseline)}, size, glyphs_);
        baseline -= lineHeight;
    }
    Rgba color = Faded(text.color, alpha);
    for (const GlyphQuad& glyph : glyphs_) {
        AddQuad(glyph, color);
    }
}

void CanvasPainter::AddQuad(const GlyphQuad& q, Rgba c) {
    auto vertex = [&](float x, float y, float u, float v) {
        batch_.Add({x, y, u, v, c.r, c.g, c.b, c.a});
    };
    vertex(q.x0, q.y0, q.u0, q.v0), vertex(q.x1, q.y0, q.u1, q.v0), vertex(q.x1, q.y1, q.u1, q.v1);
    vertex(q.x0, q.y0, q.u0, q.v0), vertex(q.x1, q.y1, q.u1, q.v1), vertex(q.x0, q.y1, q.u0, q.v1);
}

}  // namespace platform
