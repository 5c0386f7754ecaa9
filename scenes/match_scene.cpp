/*
 * Builds the physical side of a match: the ground and net the ball bounces off, the match manager,
 * and the ball with its body, look, trails and effects. The target marker and the confetti are
 * registered as templates, which the ball's behaviour receives ready to use. BuildCourt has to run
 * before BuildBall, because the ball finds the net's reference point by name. The net height
 * constant is shared by the net's collider and the ball's behaviour, so the two agree on where the
 * top of the net is.
 */
#include "scenes/match_scene.hpp"

#include "characters/target_behaviour.hpp"
#include "match/ball_behaviour.hpp"
#include "match/match_manager.hpp"
#include "platform/collider.hpp"
#include "platform/particle_effect.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/rigidbody.hpp"
#include "platform/template_store.hpp"

namespace kickrally::match_scene {

using platform::Collider;
using platform::Engine;
using platform::ParticleEffect;
using platform::SceneObject;
using platform::ShapeDesc;

namespace {
// The same names serve to register the templates and to load them in BuildBall.
constexpr const char* kTargetTemplate = "Match/Target";
constexpr const char* kConfettiTemplate = "Match/Confetti";
// Far beyond the court, so every ball that leaves it lands on something.
constexpr float kGroundHalfSize = 40;

// Sets nothing but the kind, so colour, count and looping keep the component's defaults, and the
// object stays active unless the caller turns it off.
SceneObject& Effect(Engine& engine, const char* name, SceneObject* parent,
                    ParticleEffect::Kind kind) {
    SceneObject& object = engine.CreateObject(name, parent);
    object.AddComponentWith<ParticleEffect>([&](ParticleEffect& e) { e.kind = kind; });
    return object;
}
}  // namespace

// Has makes repeated calls harmless: a second match finds both names taken and registers nothing.
// The registered functions capture nothing and work only from the root they are given, so they can
// run long after this call has ended.
void RegisterTemplates(Engine& engine) {
    platform::TemplateStore& templates = engine.templates();
    if (!templates.Has(kTargetTemplate)) {
        templates.Register(kTargetTemplate, [](SceneObject& root) {
            // Unlit, so the marker's tint reads the same under any light, and drawn above the
            // court lines it lies on.
            SceneObject& visuals = root.engine().CreateObject("TargetVisuals", &root);
            auto ring = [&](const char* name, float diameter, float hole) -> SceneObject& {
                SceneObject& object = root.engine().CreateObject(name, &visuals);
                // The ring lies flat, so the diameter scales x and z only. The hole is part of the
                // mesh and grows with it.
                object.SetLocalScale({diameter, 1, diameter});
                object.AddComponentWith<platform::MeshRenderer>([&](platform::MeshRenderer& r) {
                    r.mesh = platform::ProceduralMesh::Ring(hole);
                    r.material = platform::Material(Rgba::White(), false);
                    r.renderLayer = 2;
                });
                return object;
            };
            SceneObject& inner = ring("InnerTarget", 0.45f, 0.55f);
            SceneObject& outer = ring("OuterTarget", 1.1f, 0.85f);
            // The behaviour is on the root and the rings hang under a child, so the visuals can be
            // hidden without switching the behaviour off.
            root.AddComponentWith<TargetBehaviour>([&](TargetBehaviour& t) {
                t.targetVisuals = &visuals;
                t.innerTarget = &inner;
                t.outerTarget = &outer;
                // The renderers exist by now because ring adds them before returning. The order is
                // inner first, then outer.
                t.targetColors = {inner.GetComponent<platform::MeshRenderer>(),
                                  outer.GetComponent<platform::MeshRenderer>()};
            });
        });
    }
    if (!templates.Has(kConfettiTemplate)) {
        templates.Register(kConfettiTemplate, [](SceneObject& root) {
            root.AddComponentWith<ParticleEffect>([](ParticleEffect& e) {
                e.kind = ParticleEffect::Kind::Confetti;
                e.duration = 2;
                e.particleCount = 80;
            });
        });
    }
}

// Box takes half sizes. The ground is 1 thick with its centre at y -0.5, which puts its surface
// exactly at y 0, the level the net stands on.
void BuildCourt(Engine& engine, const GameData& data) {
    SceneObject& ground = engine.CreateObject("Ground");
    ground.tag = "Court";
    ground.SetPosition({0, -0.5f, 0});
    ground.AddComponentWith<Collider>([](Collider& c) {
        c.shape = ShapeDesc::Box({kGroundHalfSize, 0.5f, kGroundHalfSize});
        c.restitution = 0.8f;
    });

    SceneObject& net = engine.CreateObject("Net");
    // Raised by half its height, so the net reaches from y 0 to kNetHeight.
    net.SetPosition({0, kNetHeight / 2, 0});
    net.AddComponentWith<Collider>([&](Collider& c) {
        // Half a unit is added on each side of the court's width: a court 8 wide gets a net 9
        // wide. The low restitution makes the ball drop off the net, while the ground's 0.8 keeps
        // it bouncing.
        c.shape = ShapeDesc::Box({data.courtXSize / 2 + 0.5f, kNetHeight / 2, kNetThickness / 2});
        c.restitution = 0.2f;
    });
    // A bare point at the foot of the net, not at its middle. BuildBall looks it up by this name,
    // so a rename has to be made in both places.
    engine.CreateObject("NetReference").SetPosition({0, 0, 0});
}

// The manager is given the address of the configuration, so the object behind it has to outlive
// the match.
MatchManager& BuildMatchManager(Engine& engine, CharacterConfig* playerConfig) {
    SceneObject& object = engine.CreateObject("MatchManager");
    return object.AddComponentWith<MatchManager>(
        [&](MatchManager& m) { m.playerConfig = playerConfig; });
}

// The behaviour is added last, since it takes pointers to the body, the trails and the effects
// made before it.
BallBehaviour& BuildBall(Engine& engine) {
    // Must come before the Load calls below, which ask for these templates by name.
    RegisterTemplates(engine);
    SceneObject& ball = engine.CreateObject("Ball");
    ball.tag = "Ball";
    ball.SetLocalScale(Vec3::One() * kBallScale);
    ball.SetPosition(kPlayerServePosition);
    auto& body = ball.AddComponentWith<platform::Rigidbody>([](platform::Rigidbody& r) {
        r.mass = 0.45f;
        // A kinematic body ignores gravity, so the ball stays at the serve position instead of
        // falling as soon as the scene runs.
        r.SetInitiallyKinematic(true);
    });
    ball.AddComponentWith<Collider>([](Collider& c) {
        c.shape = ShapeDesc::Sphere(kBallColliderRadius);
        c.restitution = 0.8f;
    });
    // The ball as seen: its collider's size, so it sits on the ground where it touches it.
    SceneObject& look = engine.CreateObject("Look", &ball);
    // The radius is doubled because the scale acts as a diameter: a radius of 0.25 gives a scale
    // of 0.5. As a child, the look also takes on the ball's own scale.
    look.SetLocalScale(Vec3::One() * (2 * kBallColliderRadius));
    look.AddComponentWith<platform::MeshRenderer>([](platform::MeshRenderer& r) {
        r.mesh = platform::ProceduralMesh::Sphere();
        r.SetColor({1, 0.95f, 0.3f, 1});
        r.castShadows = true;
    });
    SceneObject& normalTrail = engine.CreateObject("NormalTrail", &ball);
    normalTrail.AddComponent<platform::Trail>();
    SceneObject& specialTrail = engine.CreateObject("SpecialTrail", &ball);
    specialTrail.AddComponentWith<platform::Trail>([](platform::Trail& t) {
        t.color = {1, 0.8f, 0.1f, 1};
    });
    SceneObject& trailEffect = Effect(engine, "TrailEffect", &ball, ParticleEffect::Kind::Sparkle);
    SceneObject& hitEffect = Effect(engine, "HitEffect", &ball, ParticleEffect::Kind::Burst);
    SceneObject& fire = Effect(engine, "FireBall", &ball, ParticleEffect::Kind::Fire);
    // Of the ball's children, only the fire starts switched off.
    fire.SetActive(false);

    SceneObject* netReference = engine.Find("NetReference");
    return ball.AddComponentWith<BallBehaviour>([&](BallBehaviour& b) {
        b.rigidBody = &body;
        b.net = netReference;
        b.targetTemplate = engine.templates().Load(kTargetTemplate);
        b.confettiTemplate = engine.templates().Load(kConfettiTemplate);
        b.normalTrail = &normalTrail;
        b.specialkickTrail = &specialTrail;
        b.trailEffect = trailEffect.GetComponent<ParticleEffect>();
        b.hitEffect = hitEffect.GetComponent<ParticleEffect>();
        b.fireBall = &fire;
        b.playerShootColor = {0.2f, 0.6f, 1.0f, 1};
        b.enemyShootColor = {1.0f, 0.35f, 0.2f, 1};
        b.specialShootColor = {1.0f, 0.8f, 0.1f, 1};
        b.hitsToSpecial = kHitsToSpecial;
        // The net's collider is sized from the same constant. A different number here would have
        // the behaviour reckon with a net the ball doesn't actually meet.
        b.netHeight = kNetHeight;
        b.playerServePosition = kPlayerServePosition;
        b.enemyServePosition = kEnemyServePosition;
    });
}

}  // namespace kickrally::match_scene
