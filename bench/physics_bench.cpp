// Cost of one physics step in a rally: the ball flying over the net, two characters running,
// ground, net and five pick-up triggers.

#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/physics/physics_world.hpp"

namespace {

using platform::BodyDesc;
using platform::BodyId;
using platform::BodyKind;
using platform::PhysicsWorld;
using platform::ShapeDesc;
using platform::Vec3;

// Plays a rally that never ends: Advance moves the two characters, steps the world, and serves
// again through Kick once the ball has touched the ground. The ball is thus in play however many
// iterations the benchmark asks for.
class Rally {
  public:
    Rally() {
        world.SetGravity({0, -40, 0});
        ground_ = Add(ShapeDesc::Box({6, 0.5f, 12}), {0, -0.5f, 0}, BodyKind::Static);
        Add(ShapeDesc::Box({6, 0.6f, 0.05f}), {0, 0.6f, 0}, BodyKind::Static);
        for (int i = 0; i < 5; ++i) {
            BodyDesc coin;
            coin.shape = ShapeDesc::Cylinder(0.3f, 0.1f);
            coin.trigger = true;
            // The five triggers stand at x = -4, -2, 0, 2 and 4, on alternating sides of the net:
            // z = -3 for even i, 3 for odd.
            coin.position = {-4.0f + 2.0f * i, 0.5f, 3.0f * (i % 2 ? 1 : -1)};
            world.AddBody(coin);
        }
        for (int i = 0; i < 2; ++i) {
            characters_[i] = Add(ShapeDesc::Capsule(0.3f, 1.8f), {0, 0.9f, i ? 8.0f : -8.0f},
                                 BodyKind::Kinematic);
        }
        ball_ = Add(ShapeDesc::Sphere(0.14f), {0, 1, -8}, BodyKind::Kinematic);
        Kick();
    }

    void Advance() {
        ++steps_;
        // Time comes from the step count, not from a clock, so each run moves the characters along
        // the same path, within 3 units of the centre.
        float t = steps_ * world.FixedStep();
        for (int i = 0; i < 2; ++i) {
            float side = i ? 8.0f : -8.0f;
            world.SetPose(characters_[i], {3 * std::sin(t * 2 + i), 0.9f, side}, {});
        }
        world.Step();
        // Contacts are read after the step that produced them. The ground is matched as `a` and
        // the ball as `b`, so the new serve relies on that order.
        for (const auto& contact : world.NewContacts()) {
            if (contact.a == ground_ && contact.b == ball_) {
                Kick();
            }
        }
    }

    PhysicsWorld world;

  private:
    BodyId Add(const ShapeDesc& shape, Vec3 at, BodyKind kind) {
        BodyDesc desc;
        desc.shape = shape;
        desc.kind = kind;
        desc.position = at;
        return world.AddBody(desc);
    }

    // The serve as the game does it: held, placed, released with the aimed velocity.
    void Kick() {
        world.SetBodyKind(ball_, BodyKind::Kinematic);
        world.SetPose(ball_, {0, 1, -8}, {});
        world.SetBodyKind(ball_, BodyKind::Dynamic);
        // Under gravity -40 the ball reaches the net (z = 0) after 8 / 16 = 0.5 s at about y = 1 +
        // 6.8 - 5 = 2.8, and lands near z = 3.8 after about 0.74 s.
        world.SetVelocity(ball_, {1.5f, 13.6f, 16});
    }

    BodyId ground_ = platform::kNoBody;
    BodyId ball_ = platform::kNoBody;
    BodyId characters_[2] = {};
    long steps_ = 0;
};

void BM_PhysicsStepDuringRally(benchmark::State& state) {
    Rally rally;
    for (auto _ : state) {
        rally.Advance();
        benchmark::DoNotOptimize(rally.world.NewContacts().data());
    }
}
BENCHMARK(BM_PhysicsStepDuringRally);

}  // namespace
