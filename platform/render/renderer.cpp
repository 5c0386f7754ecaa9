/*
 * Turns the scene's components into one finished frame. Render gathers them by role, has the
 * interface painted from the canvases, then lets that layout decide which texture cameras are
 * drawn, skipped or put off to be drawn in place. The screen is cleared next, the main camera's
 * world drawn unless a backdrop covers it, and the interface drawn last. Each view goes through
 * DrawWorld, which refills the shared frame_ for its camera, so views must be drawn one at a time.
 */
#include "platform/render/renderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "platform/camera.hpp"
#include "platform/log.hpp"
#include "platform/particle_effect.hpp"
#include "platform/render/draw_state_cache.hpp"
#include "platform/render/interface_renderer.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_pass.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_target_cache.hpp"
#include "platform/render/shader_program.hpp"
#include "platform/render/shader_sources.hpp"
#include "platform/render/stream_buffer.hpp"
#include "platform/render/world_effects_painter.hpp"
#include "platform/ui/focus_navigator.hpp"
#include "platform/widgets.hpp"

namespace platform {
namespace {

// Without a light in the scene: sunlight from above, slanting away from a camera behind the
// near baseline.
constexpr Vec3 kDefaultLightDirection{-0.3f, -1, 0.45f};
constexpr Rgba kDefaultAmbient{0.4f, 0.42f, 0.48f, 1};

Vec3 ToVec3(Rgba c) {
    return {c.r, c.g, c.b};
}

}  // namespace

// effects_ is built from the batch, so effectBatch_ must stay declared ahead of it in the class.
// The 3 and 4 are the floats of position and colour that kEffectVertex reads.
Renderer::Renderer(Engine& engine, RendererOptions options)
    : engine_(engine),
      meshPass_(std::make_unique<MeshPass>(options.fullDetail)),
      effectShader_(std::make_unique<ShaderProgram>("world effects", shader_sources::kEffectVertex,
                                                    shader_sources::kEffectFragment)),
      effectBatch_(std::make_unique<StreamBuffer>(std::initializer_list<int>{3, 4})),
      effects_(std::make_unique<WorldEffectsPainter>(*effectBatch_)),
      interface_(std::make_unique<InterfaceRenderer>(options.fontFile, options.iconFile,
                                                     options.pictureFolder)),
      targets_(std::make_unique<RenderTargetCache>()) {
    // Joins the engine last: if making a member throws, no destructor runs, and the engine would
    // be left holding a renderer that does not exist.
    engine_.AddSystem(*this);
    engine_.SetDrawing(true);
}

Renderer::~Renderer() {
    engine_.SetDrawing(false);
    engine_.RemoveSystem(*this);
}

bool Renderer::hasFont() const {
    return interface_->hasFont();
}

bool Renderer::hasIcons() const {
    return interface_->hasIcons();
}

void Renderer::Render() {
    drawCalls_ = 0;
    triangles_ = 0;
    Vec2 screen = engine_.screenSize();
    if (screen.x < 1 || screen.y < 1) {
        return;
    }
    Gather();
    inPlaceCameras_.clear();
    // The interface is painted first: what it hides is then left out of the frame.
    targets_->Prune();
    interface_->Paint(gathered_.canvases, screen, *targets_, FocusNavigator::ringRect());
    DrawIntoTextures();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
    const Camera* camera = Camera::main();
    const std::optional<Rgba> backdrop = interface_->backdrop();
    Rgba background = backdrop ? *backdrop : camera ? camera->backgroundColor : Rgba::Black();
    glClearColor(background.r, background.g, background.b, 1);
    // Nothing is tested against the depth of a frame without the world.
    const bool world = camera && !backdrop;
    glDepthMask(GL_TRUE);
    glClear(world ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT);
    if (world) {
        DrawWorld(*camera);
    }
    // The interface calls back while it draws, with the rectangle of a picture shown in place.
    // Cameras are matched by the texture they draw into; if two share one, the later clears the
    // rectangle and covers the earlier.
    drawCalls_ += interface_->Draw(screen, [&](const RenderTexture& texture, Rect2 rect) {
        for (const Camera* c : inPlaceCameras_) {
            if (c->targetTexture.get() == &texture) {
                DrawInPlace(*c, rect);
            }
        }
    });
    glBindVertexArray(0);
}

void Renderer::DrawIntoTextures() {
    for (const Camera* camera : textureCameras_) {
        // A picture nobody sees this frame keeps what it last showed: it is drawn again before
        // it shows.
        if (!interface_->Shows(*camera->targetTexture)) {
            continue;
        }
        // An opaque picture shown once, as it is, is drawn straight onto the screen in its place:
        // no texture to fill and then read at every pixel.
        if (interface_->ShowInPlace(*camera->targetTexture, camera->backgroundColor.a >= 1)) {
            // Only noted here; Render's callback draws it while the interface is being drawn.
            inPlaceCameras_.push_back(camera);
            continue;
        }
        const RenderTarget* target = targets_->For(camera->targetTexture);
        if (!target) {
            continue;
        }
        target->Bind();
        Rgba background = camera->backgroundColor;
        glClearColor(background.r, background.g, background.b, background.a);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawWorld(*camera);
    }
}

void Renderer::DrawInPlace(const Camera& camera, Rect2 rect) {
    // The edges are rounded, not the size, so that pictures sharing an edge meet without a gap.
    // With xMin 10.4 and xMax 20.6 the picture runs from 10 to 21, 11 pixels wide, where rounding
    // the width of 10.2 would give 10.
    GLint x0 = std::lround(rect.xMin), y0 = std::lround(rect.yMin);
    GLsizei width = std::lround(rect.xMax()) - x0, height = std::lround(rect.yMax()) - y0;
    glViewport(x0, y0, width, height);
    // The viewport does not limit glClear; the scissor keeps the clearing of colour and depth
    // inside the picture.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, width, height);
    Rgba background = camera.backgroundColor;
    glClearColor(background.r, background.g, background.b, background.a);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Cut for the size the picture has on the screen, not the size of its texture.
    DrawWorld(camera, static_cast<float>(height));
    // Left on, it would also cut the next frame's clears.
    glDisable(GL_SCISSOR_TEST);
}

// See must come first, since both drawing steps read frame_. Meshes go before effects, which blend
// over the colours and are tested against the depth the meshes left.
void Renderer::DrawWorld(const Camera& camera, std::optional<float> pixelsHigh) {
    See(camera);
    float view[16], projection[16];
    camera.ViewMatrix(view);
    camera.ProjectionMatrix(projection);
    Mat4 viewProjection = Mat4::FromColumnMajor(projection) * Mat4::FromColumnMajor(view);
    DrawMeshes(camera, viewProjection, pixelsHigh.value_or(camera.screenSize().y));
    DrawWorldEffects(camera, viewProjection);
}

// Replaces the last camera's selection, keeping the order of gathering. The light is taken
// whatever its layer, and canvases are left out because Render passes them on straight from
// gathered_.
void Renderer::See(const Camera& camera) {
    auto seen = [&](const auto& all, auto& kept) {
        kept.clear();
        for (auto* c : all) {
            if (camera.Draws(c->gameObject().layer)) {
                kept.push_back(c);
            }
        }
    };
    seen(gathered_.meshes, frame_.meshes);
    seen(gathered_.particles, frame_.particles);
    seen(gathered_.trails, frame_.trails);
    seen(gathered_.lines, frame_.lines);
    frame_.light = gathered_.light;
}

void Renderer::Gather() {
    gathered_.Clear();
    textureCameras_.clear();
    // Only the components that draw are looked at each frame; they are picked from the scene
    // again only when components came or went.
    if (drawablesVersion_ != engine_.componentListVersion()) {
        // The list holds bare pointers, so it stays valid only while the version changes whenever
        // a component is removed. The field starts at the largest 64-bit value to make the first
        // frame pick the list.
        drawablesVersion_ = engine_.componentListVersion();
        drawables_.clear();
        for (const Component* c : engine_.allComponents()) {
            if (DrawRoles::Role role = roles_.Of(*c); role != DrawRoles::Role::None) {
                drawables_.emplace_back(c, role);
            }
        }
    }
    for (const auto& [c, role] : drawables_) {
        // Checked each frame and not when picking, so a disabled component keeps its place in the
        // list.
        if (c->isActiveAndEnabled()) {
            Gather(*c, role);
        }
    }
}

// The casts are unchecked: each relies on roles_ having named the component's real type.
void Renderer::Gather(const Component& c, DrawRoles::Role role) {
    switch (role) {
        case DrawRoles::Role::Mesh:
            gathered_.meshes.push_back(static_cast<const MeshRenderer*>(&c));
            break;
        case DrawRoles::Role::Particles:
            if (static_cast<const ParticleEffect&>(c).isPlaying()) {
                gathered_.particles.push_back(static_cast<const ParticleEffect*>(&c));
            }
            break;
        case DrawRoles::Role::Trail:
            gathered_.trails.push_back(static_cast<const Trail*>(&c));
            break;
        case DrawRoles::Role::Line:
            gathered_.lines.push_back(static_cast<const LineWidget*>(&c));
            break;
        case DrawRoles::Role::Canvas:
            gathered_.canvases.push_back(static_cast<const Canvas*>(&c));
            break;
        case DrawRoles::Role::Light:
            // The first active light in scene order is kept, and later ones are ignored.
            gathered_.light = gathered_.light ? gathered_.light : static_cast<const Light*>(&c);
            break;
        case DrawRoles::Role::Camera:
            if (static_cast<const Camera&>(c).targetTexture) {
                textureCameras_.push_back(static_cast<const Camera*>(&c));
            }
            break;
        case DrawRoles::Role::None:
            break;
    }
}

void Renderer::DrawMeshes(const Camera& camera, const Mat4& viewProjection, float pixelsHigh) {
    const Light* light = frame_.light;
    MeshLighting lighting;
    // The mesh shaders normalise the surface normal but not the light's direction, so the default
    // is brought to unit length here. As written it is about 1.137 long, which would light a
    // surface facing it some 14% too strongly.
    lighting.direction = light ? light->direction() : kDefaultLightDirection.Normalized();
    Rgba color = light ? light->color : Rgba::White();
    // Intensity scales the light's own colour, not the ambient. Without a light this is plain
    // white: ground facing up gets 0.4 + 0.88 = 1.28 in red, so a red of 0.5 shows as 0.64.
    lighting.color = ToVec3(color) * (light ? light->intensity : 1);
    lighting.ambient = ToVec3(light ? light->ambient : kDefaultAmbient);
    meshPass_->Draw(frame_.meshes, camera, viewProjection, lighting, pixelsHigh);
    drawCalls_ += meshPass_->drawCalls();
    triangles_ += meshPass_->triangles();
}

void Renderer::DrawWorldEffects(const Camera& camera, const Mat4& viewProjection) {
    effectBatch_->Clear();
    effects_->Begin(camera, Time::time());
    for (const MeshRenderer* mesh : frame_.meshes) {
        if (mesh->castShadows) {
            effects_->AddShadow(*mesh);
        }
    }
    for (const Trail* trail : frame_.trails) {
        effects_->AddTrail(*trail);
    }
    for (const ParticleEffect* effect : frame_.particles) {
        effects_->AddParticles(*effect);
    }
    for (const LineWidget* line : frame_.lines) {
        effects_->AddLine(*line);
    }
    effects_->End();
    // Effects are hidden by nearer solid things but write no depth, so see-through pieces do not
    // cut holes in one another. Culling is off so that a flat piece shows whichever way it faces.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    DrawStateCache::SendBlending(true);
    effectShader_->Use();
    effectShader_->SetMat4("uViewProjection", viewProjection.m);
    drawCalls_ += effectBatch_->Draw() ? 1 : 0;
    // Put back because glClear leaves the depth buffer alone while the mask is off.
    glDepthMask(GL_TRUE);
}

}  // namespace platform
