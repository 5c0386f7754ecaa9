#pragma once
// Gathers the see-through world effects of a frame into one vertex-coloured batch, in drawing
// order: blob shadows on the ground, trail ribbons, particles, then swipe lines. Ribbons,
// particles and lines turn to face the camera. It remembers each trail's recent path between
// frames, and forgets it as soon as the trail stops being drawn.

#include <unordered_map>
#include <vector>

#include "platform/math.hpp"
#include "platform/particle_effect.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_simulation.hpp"
#include "platform/render/stream_buffer.hpp"
#include "platform/render/trail_history.hpp"
#include "platform/weak_ref.hpp"
#include "platform/widgets.hpp"

namespace platform {

class Camera;

class WorldEffectsPainter {
  public:
    // Height of the shadow discs over the ground: above the court, below anything standing on it.
    static constexpr float kShadowHeight = 0.01f;

    explicit WorldEffectsPainter(StreamBuffer& batch) : batch_(batch) {}

    void Begin(const Camera& camera, float now);
    void AddShadow(const MeshRenderer& renderer);
    void AddTrail(const Trail& trail);
    void AddParticles(const ParticleEffect& effect);
    void AddLine(const LineWidget& line);
    // Drops the paths of trails that were not drawn this frame.
    void End();

  private:
    struct TrailEntry {
        WeakRef<Trail> trail;
        TrailHistory history;
        bool drawn = false;
    };

    void AddVertex(Vec3 p, Rgba c);
    void AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Rgba ca, Rgba cb, Rgba cc, Rgba cd);
    // The unit vector across a strip running along `along` at `at`, as the camera sees it.
    Vec3 Across(Vec3 along, Vec3 at) const;

    StreamBuffer& batch_;
    Vec3 cameraPosition_, cameraRight_, cameraUp_;
    float now_ = 0;
    std::unordered_map<const Trail*, TrailEntry> trails_;
    std::vector<Particle> particles_;
};

}  // namespace platform
