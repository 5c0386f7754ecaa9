/*
 * Turns a frame's canvases into one vertex batch and a list of runs, then draws those runs over
 * the frame. Paint comes first in a frame: it refills the batch, the runs and the painter's
 * records, which backdrop, Shows and ShowInPlace then consult. ShowInPlace belongs between Paint
 * and Draw, because Paint empties its list and Draw splits the runs around the pictures on it.
 * Runs, listed pictures and the end of the backdrop are all positions in the same batch, counted
 * in vertices, so they compare directly.
 */
#include "platform/render/interface_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/log.hpp"
#include "platform/render/coverage_texture.hpp"
#include "platform/render/draw_state_cache.hpp"
#include "platform/render/render_target_cache.hpp"
#include "platform/render/shader_program.hpp"
#include "platform/render/shader_sources.hpp"
#include "platform/render/stream_buffer.hpp"
#include "platform/render/texture_cache.hpp"

namespace platform {
namespace {
constexpr int kFallbackAtlasSize = 4;
// The focus ring: a warm yellow frame, a few canvas units wide on any screen.
constexpr Rgba kRingColour{1, 0.85f, 0.1f, 1};
constexpr float kRingThickness = 7;
}  // namespace

InterfaceRenderer::InterfaceRenderer(const std::filesystem::path& fontFile,
                                     const std::filesystem::path& iconFile,
                                     const std::filesystem::path& pictureFolder)
    : shader_(std::make_unique<ShaderProgram>("interface", shader_sources::kInterfaceVertex,
                                              shader_sources::kInterfaceFragment)),
      plainShader_(std::make_unique<ShaderProgram>("plain interface",
                                                   shader_sources::kInterfaceVertex,
                                                   shader_sources::kPlainInterfaceFragment)),
      batch_(std::make_unique<StreamBuffer>(std::initializer_list<int>{2, 2, 4})),
      pictures_(std::make_unique<TextureCache>(pictureFolder)),
      fontFile_(fontFile),
      iconFile_(iconFile) {
    // Until a frame needs the font, its plain quads take a solid block of their own.
    std::vector<unsigned char> solid(kFallbackAtlasSize * kFallbackAtlasSize, 255);
    atlas_ =
        std::make_unique<CoverageTexture>(kFallbackAtlasSize, kFallbackAtlasSize, solid.data());
    // The whole block is 255, so its centre samples full coverage.
    solidUv_ = {0.5f, 0.5f};
    painter_ = std::make_unique<CanvasPainter>(
        *batch_, runs_, CanvasPainter::Sources{nullptr, solidUv_, pictures_.get(), nullptr});
}

void InterfaceRenderer::LoadFont() {
    if (fontTried_) {
        return;
    }
    // Set before the attempt, so that a font that fails to load is not tried again on each frame.
    fontTried_ = true;
    try {
        font_ = FontAtlas::Load(fontFile_, iconFile_);
        // The atlas, the solid spot inside it and the painter's font change together, since
        // texture coordinates for one atlas mean nothing in another. If FontAtlas::Load throws,
        // the solid block stays and plain quads still have a texture.
        atlas_ = std::make_unique<CoverageTexture>(font_->width(), font_->height(),
                                                   font_->pixels().data());
        solidUv_ = font_->solidUv();
        painter_->UseFont(*font_, solidUv_);
    } catch (const std::runtime_error& error) {
        Log::Error(std::string(error.what()) + "; interface labels will not be drawn");
    }
}

bool InterfaceRenderer::hasFont() {
    LoadFont();
    return font_.has_value();
}

bool InterfaceRenderer::hasIcons() {
    LoadFont();
    return font_ && font_->hasIcons();
}

// Defined here, where the types that the header only declares are complete, as unique_ptr needs to
// destroy them.
InterfaceRenderer::~InterfaceRenderer() = default;

void InterfaceRenderer::Paint(std::vector<const Canvas*>& canvases, Vec2 screen,
                              RenderTargetCache& targets, std::optional<Rect2> ring) {
    // Stable, so canvases of equal sortOrder keep the order the caller gave them, the later one on
    // top.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](auto* a, auto* b) { return a->sortOrder < b->sortOrder; });
    batch_->Clear();
    runs_.clear();
    inPlace_.clear();
    CanvasLayout layout(screen);
    // May run twice in one frame, so it starts by throwing away what an earlier run left.
    auto paint = [&] {
        batch_->Clear();
        runs_.clear();
        painter_->Begin(screen, targets);
        for (const Canvas* canvas : canvases) {
            painter_->Paint(*canvas, layout);
        }
        if (ring) {
            // Never thinner than two pixels: at a unit scale of 0.2 the ring would be 1.4 wide and
            // is drawn at 2, at 0.5 it is 3.5.
            painter_->PaintRing(*ring, std::max(2.0f, kRingThickness * layout.unitScale()),
                                kRingColour);
        }
    };
    paint();
    // The font atlas is built for the first frame that shows a label, an icon or a rounded
    // corner: the splash's first frame goes up without waiting for it.
    if (painter_->wantedFont() && !fontTried_) {
        // The vertices so far refer to the solid block, which a loaded font replaces, so the frame
        // is painted afresh. fontTried_ is never reset, so this second pass happens at most once.
        LoadFont();
        paint();
    }
    // What lies under the backdrop, and the backdrop itself, is not drawn.
    if (const auto& cover = painter_->cover()) {
        for (CanvasDrawRun& run : runs_) {
            // The end is taken before `first` moves. With the backdrop ending at vertex 12, a run
            // of 18 from vertex 6 becomes 12 from vertex 12, and a run of 6 from vertex 0 ends up
            // with none.
            int end = run.first + run.count;
            run.first = std::max(run.first, cover->end);
            run.count = std::max(0, end - run.first);
        }
    }
    std::erase_if(runs_, [](const CanvasDrawRun& run) { return run.count == 0; });
}

std::optional<Rgba> InterfaceRenderer::backdrop() const {
    if (const auto& cover = painter_->cover()) {
        return cover->color;
    }
    return std::nullopt;
}

bool InterfaceRenderer::Shows(const RenderTexture& texture) const {
    // Pictures whose vertices come before this one lie under the backdrop and do not count as
    // shown.
    const int from = painter_->cover() ? painter_->cover()->end : 0;
    return std::ranges::any_of(painter_->shown(), [&](const CanvasPainter::Shown& shown) {
        return shown.texture == &texture && shown.first >= from;
    });
}

bool InterfaceRenderer::ShowInPlace(const RenderTexture& texture, bool opaque) {
    const int from = painter_->cover() ? painter_->cover()->end : 0;
    const CanvasPainter::Shown* only = nullptr;
    for (const CanvasPainter::Shown& shown : painter_->shown()) {
        if (shown.texture == &texture && shown.first >= from) {
            // A second visible picture of the texture rules out drawing in place, so both stay in
            // the batch.
            if (only) {
                return false;
            }
            only = &shown;
        }
    }
    if (!only || !opaque) {
        return false;
    }
    const Rect2& r = only->rect;
    const Rgba& c = only->color;
    const bool untinted = c.r == 1 && c.g == 1 && c.b == 1 && c.a == 1;
    // A clip that contains the whole rectangle cuts nothing off, so it counts as no clip.
    const bool unclipped =
        !only->clip || (only->clip->xMin <= r.xMin && only->clip->yMin <= r.yMin &&
                        only->clip->xMax() >= r.xMax() && only->clip->yMax() >= r.yMax());
    if (!untinted || !unclipped || r.width < 1 || r.height < 1) {
        return false;
    }
    // Keeps the list ordered by first vertex, because DrawRuns walks it once alongside the runs.
    // The picture's vertices stay in the batch and are stepped over when drawing.
    auto at = std::upper_bound(
        inPlace_.begin(), inPlace_.end(), only->first,
        [](int first, const CanvasPainter::Shown& shown) { return first < shown.first; });
    inPlace_.insert(at, *only);
    return true;
}

int InterfaceRenderer::Draw(Vec2 screen, const ViewDrawer& drawView) {
    if (runs_.empty()) {
        return 0;
    }
    DrawRuns(screen, drawView);
    return static_cast<int>(runs_.size());
}

// Runs before the first run and again after each view drawn in place, which may have left other GL
// state behind.
void InterfaceRenderer::Prepare(Vec2 screen) {
    glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    DrawStateCache::SendBlending(true);
    glActiveTexture(GL_TEXTURE0);
}

void InterfaceRenderer::DrawRuns(Vec2 screen, const ViewDrawer& drawView) {
    Prepare(screen);
    // Uniforms belong to a program, so each one is made current to receive the screen size.
    // shader_ comes last and stays current, which is what inUse starts from.
    plainShader_->Use();
    plainShader_->SetVec2("uScreenSize", screen);
    shader_->Use();
    shader_->SetVec2("uScreenSize", screen);
    shader_->SetInt("uAtlas", 0);
    batch_->Upload();
    const ShaderProgram* inUse = shader_.get();
    // A name no bound texture is expected to have, so the first textured run binds its own.
    GLuint bound = ~GLuint{0};
    auto draw = [&](const CanvasDrawRun& run, int first, int count) {
        if (count <= 0) {
            return;
        }
        if (run.clip) {
            glEnable(GL_SCISSOR_TEST);
            Rect2 c = *run.clip;
            // Both edges are rounded and the size taken from them, so clips that share an edge
            // meet without a gap: 10.4 to 15.6 becomes 10 to 16, six pixels wide.
            GLint x0 = std::lround(c.xMin), y0 = std::lround(c.yMin);
            glScissor(x0, y0, std::lround(c.xMax()) - x0, std::lround(c.yMax()) - y0);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        const ShaderProgram* shader = run.plain ? plainShader_.get() : shader_.get();
        if (shader != inUse) {
            shader->Use();
            inUse = shader;
        }
        if (!run.plain) {
            // Texture 0 in a run stands for the atlas. uCoverage changes along with the binding,
            // so it needs sending only when the texture does.
            GLuint texture = run.texture == 0 ? atlas_->id() : run.texture;
            if (texture != bound) {
                shader_->SetInt("uCoverage", run.texture == 0 ? 1 : 0);
                glBindTexture(GL_TEXTURE_2D, texture);
                bound = texture;
            }
        }
        batch_->DrawRange(first, count);
    };
    auto view = inPlace_.begin();
    for (const CanvasDrawRun& run : runs_) {
        int from = run.first;
        const int end = run.first + run.count;
        // A picture drawn in place splits its run: what lies before it, the view, the rest.
        for (; view != inPlace_.end() && view->first < end; ++view) {
            if (view->first < from) {
                continue;
            }
            // For a run of vertices 0 to 30 with a picture at 12, this draws 0 to 12, then comes
            // the view, and 18 to 30 follow.
            draw(run, from, view->first - from);
            drawView(*view->texture, view->rect);
            Prepare(screen);
            // The view may have switched program and texture, so both are forgotten and the next
            // piece sets them again.
            inUse = nullptr;
            bound = ~GLuint{0};
            // Steps over the picture's quad, two triangles of three vertices, which would
            // otherwise cover the view.
            from = view->first + 6;
        }
        draw(run, from, end - from);
    }
    // The last run may have been clipped, and a scissor left on would also cut later draws and
    // clears.
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace platform
