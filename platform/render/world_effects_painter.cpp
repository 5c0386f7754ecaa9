/*
 * Turns shadows, trails, particles and lines into coloured triangles appended to the shared batch.
 * Begin stores the camera's axes and the time that the Add methods use, so it comes first in a
 * frame. End comes after the last AddTrail, since it erases the trails that were not marked as
 * drawn. Drawing and clearing the batch are left to its owner.
 */
#include "platform/render/world_effects_painter.hpp"

#include <algorithm>
#include <cmath>

#include "platform/camera.hpp"

namespace platform {
namespace {
constexpr int kShadowSegments = 20;
constexpr float kShadowDarkness = 0.4f;
// Above this height an object no longer darkens the ground.
constexpr float kShadowFadeHeight = 8;

Rgba WithAlpha(Rgba c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}
}  // namespace

void WorldEffectsPainter::Begin(const Camera& camera, float now) {
    const SceneObject& eye = camera.gameObject();
    cameraPosition_ = eye.position();
    cameraRight_ = eye.right();
    cameraUp_ = eye.up();
    now_ = now;
}

void WorldEffectsPainter::AddVertex(Vec3 p, Rgba c) {
    batch_.Add({p.x, p.y, p.z, c.r, c.g, c.b, c.a});
}

// The corners go round the quad in order, as it is split along the diagonal from a to c.
void WorldEffectsPainter::AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Rgba ca, Rgba cb, Rgba cc,
                                  Rgba cd) {
    AddVertex(a, ca), AddVertex(b, cb), AddVertex(c, cc);
    AddVertex(a, ca), AddVertex(c, cc), AddVertex(d, cd);
}

// The cross product is perpendicular to both the strip and the line of sight, so the strip shows
// its full width. A strip of no length, or one pointing straight at the camera, has no such
// direction, and the camera's right is used instead.
Vec3 WorldEffectsPainter::Across(Vec3 along, Vec3 at) const {
    Vec3 across = Vec3::Cross(along, cameraPosition_ - at).Normalized();
    return across.SqrMagnitude() > 0 ? across : cameraRight_;
}

// Draws a fan of triangles round the point below the object. For a horizontal scale of 1 at height
// 4, the alpha is 0.4 * (1 - 4/8) = 0.2 and the radius 0.5 * 1.6 = 0.8; higher up the shadow still
// fades but widens no more.
void WorldEffectsPainter::AddShadow(const MeshRenderer& renderer) {
    const SceneObject& o = renderer.gameObject();
    Vec3 position = o.position(), scale = o.lossyScale();
    float height = std::max(position.y, 0.0f);
    float darkness = kShadowDarkness * (1 - height / kShadowFadeHeight);
    if (darkness <= 0) {
        return;
    }
    // A higher object casts a wider, fainter shadow.
    float radius = 0.5f * std::max(std::fabs(scale.x), std::fabs(scale.z)) *
                   (1 + 0.15f * std::min(height, 4.0f));
    Vec3 centre{position.x, kShadowHeight, position.z};
    // Blending from dark at the centre to clear at the rim gives the disc its soft edge.
    Rgba dark{0, 0, 0, darkness}, clear{0, 0, 0, 0};
    for (int i = 0; i < kShadowSegments; ++i) {
        float a0 = 2 * mathf::kPi * i / kShadowSegments;
        float a1 = 2 * mathf::kPi * (i + 1) / kShadowSegments;
        AddVertex(centre, dark);
        AddVertex(centre + Vec3{std::cos(a0), 0, std::sin(a0)} * radius, clear);
        AddVertex(centre + Vec3{std::cos(a1), 0, std::sin(a1)} * radius, clear);
    }
}

void WorldEffectsPainter::AddTrail(const Trail& trail) {
    TrailEntry& entry = trails_[&trail];
    // A new trail can have the address of a destroyed one. The weak reference tells them apart,
    // and a mismatch starts the entry over with an empty history.
    if (entry.trail.get() != &trail) {
        entry = {trail.handleAs<Trail>(), {}, false};
    }
    entry.drawn = true;
    // The floor keeps the division by the lifetime below from being by zero.
    float lifetime = std::max(trail.time, 1e-3f);
    entry.history.Record(trail.gameObject().position(), now_, lifetime);
    const auto& samples = entry.history.samples();
    // Finds the ribbon's two edge points at sample k. The direction runs between the neighbouring
    // samples, or from the sample itself at either end. Width and alpha shrink with age: with a
    // lifetime of 2 seconds, a sample 0.5 seconds old keeps 0.75 of both.
    auto edge = [&](std::size_t k, Vec3& left, Vec3& right, Rgba& color) {
        std::size_t before = k > 0 ? k - 1 : k, after = std::min(k + 1, samples.size() - 1);
        Vec3 along = samples[after].position - samples[before].position;
        float fade = mathf::Clamp01(1 - (now_ - samples[k].time) / lifetime);
        Vec3 half = Across(along, samples[k].position) * (0.5f * trail.width * fade);
        left = samples[k].position - half;
        right = samples[k].position + half;
        color = WithAlpha(trail.color, trail.color.a * fade);
    };
    // A single sample makes no quad, so a trail first shows once it has two.
    for (std::size_t k = 0; k + 1 < samples.size(); ++k) {
        Vec3 l0, r0, l1, r1;
        Rgba c0, c1;
        edge(k, l0, r0, c0);
        edge(k + 1, l1, r1, c1);
        AddQuad(l0, r0, r1, l1, c0, c0, c1, c1);
    }
}

void WorldEffectsPainter::AddParticles(const ParticleEffect& effect) {
    particles_.clear();
    ParticleSimulation::Evaluate(effect, effect.gameObject().position(), now_, particles_);
    for (const Particle& p : particles_) {
        Vec3 r = cameraRight_ * (0.5f * p.size), u = cameraUp_ * (0.5f * p.size);
        Vec3 c = p.position;
        AddQuad(c - r - u, c + r - u, c + r + u, c - r + u, p.color, p.color, p.color, p.color);
    }
}

void WorldEffectsPainter::AddLine(const LineWidget& line) {
    Vec3 a = line.points[0], b = line.points[1];
    Vec3 half = Across(b - a, (a + b) * 0.5f) * (0.5f * line.width);
    AddQuad(a - half, a + half, b + half, b - half, line.startColor, line.startColor, line.endColor,
            line.endColor);
}

void WorldEffectsPainter::End() {
    for (auto it = trails_.begin(); it != trails_.end();) {
        if (it->second.drawn) {
            // Cleared for the next frame, in which AddTrail must set it again to keep the path.
            it->second.drawn = false;
            ++it;
        } else {
            it = trails_.erase(it);
        }
    }
}

}  // namespace platform
