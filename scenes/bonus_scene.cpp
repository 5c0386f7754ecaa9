/*
 * Assembles the bonus stage from simple shapes, colliders and the components that run it, wired
 * together by pointers as each part is built. A barrel has two matching halves, colliders for the
 * ball to meet and a look without colliders, both placed by StaveAt. Tags on the colliders tell
 * the ball what it touched. The order in BuildBonusScene matters: the presentation with its swipe
 * input comes before the kicker, which looks for an InputManager, and the launcher comes last.
 */
#include "scenes/bonus_scene.hpp"

#include <cmath>

#include "bonus/pong_ball.hpp"
#include "bonus/pong_barrel.hpp"
#include "bonus/pong_coins_label.hpp"
#include "bonus/pong_controller.hpp"
#include "bonus/pong_launcher.hpp"
#include "bonus/pong_player.hpp"
#include "match/input_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/collider.hpp"
#include "platform/particle_effect.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/rigidbody.hpp"
#include "platform/screen_anchor.hpp"
#include "platform/template_store.hpp"
#include "platform/widgets.hpp"
#include "scenes/interface_parts.hpp"
#include "scenes/match_scene.hpp"

namespace kickrally::bonus_scene {

using platform::Collider;
using platform::Engine;
using platform::MeshRenderer;
using platform::ProceduralMesh;
using platform::SceneObject;
using platform::ShapeDesc;

namespace {
constexpr float kGroundHalfSize = 40;
// The lob: it passes this high over the point barrelWidth in front of its target, which lies one
// unit beyond the barrel's centre, so it clears the near rim and comes down inside.
constexpr float kBarrelHeight = kBarrelRimHeight + 0.1f;
constexpr float kBarrelWidth = 1.6f;
// Keep this even: BuildLook darkens every second stave, and with 14 the full-coloured stave 13
// meets the dark stave 0. An odd number would put two dark ones side by side. Both the walls and
// the look follow this count.
constexpr int kStaves = 14;
constexpr Vec3 kKickerPosition{0.3f, 0, -4.0f};

const Rgba kSand{0.86f, 0.74f, 0.5f, 1};
const Rgba kRed{0.78f, 0.16f, 0.12f, 1};
const Rgba kGold{0.95f, 0.75f, 0.15f, 1};

// Scales the brightness and leaves alpha alone, so a shaded part stays as opaque as its base
// colour.
Rgba Shade(Rgba color, float k) {
    return {color.r * k, color.g * k, color.b * k, color.a};
}

// Makes a drawn part without a collider, so nothing built here can stop the ball; solid parts add
// their Collider separately. Position and scale are relative to `parent`, which may be null, as
// for the kicking spot.
SceneObject& Shape(Engine& engine, const char* name, SceneObject* parent, ProceduralMesh mesh,
                   Vec3 localPosition, Vec3 scale, Rgba color) {
    SceneObject& object = engine.CreateObject(name, parent);
    object.SetLocalPosition(localPosition);
    object.SetLocalScale(scale);
    object.AddComponentWith<MeshRenderer>([&](MeshRenderer& r) {
        r.mesh = mesh;
        r.SetColor(color);
        r.castShadows = true;
    });
    return object;
}

// The circumference along the middle of the wall, shared among the staves, plus 5 %. Flat boards
// around a circle need about 1.7 % more than their share of the arc to meet there with 14 staves,
// so the extra makes neighbours overlap instead of leaving slits.
float StaveWidth() {
    return 2 * platform::mathf::kPi * (kBarrelRadius - kBarrelWall / 2) / kStaves * 1.05f;
}

// Where the i-th stave stands around the rim, half its height up, and its turn about the
// barrel's axis; the walls and the look share it, so that what is seen is what the ball meets.
struct StaveSpot {
    Vec3 position;
    float angle;
};

StaveSpot StaveAt(int i) {
    // Stave 0 stands at +z and stave 7 at 180 degrees, at -z. Taking sine for x and cosine for z
    // matches the turn about the y axis, so each box keeps its thin z side pointing at the
    // barrel's axis.
    float angle = 360.0f * static_cast<float>(i) / kStaves;
    float radians = angle * platform::mathf::kDeg2Rad;
    return {{std::sin(radians) * (kBarrelRadius - kBarrelWall / 2), kBarrelRimHeight / 2,
             std::cos(radians) * (kBarrelRadius - kBarrelWall / 2)},
            angle};
}

// The walls are staves around the rim, so that a ball can drop in through the open top, hit a
// stave's top edge and bounce off, or roll along it and fall either way.
void BuildWalls(Engine& engine, SceneObject& walls) {
    const float staveWidth = StaveWidth();
    for (int i = 0; i < kStaves; ++i) {
        const StaveSpot spot = StaveAt(i);
        SceneObject& stave = engine.CreateObject("Stave", &walls);
        // The tag keeps a bounce off the wood from counting as a miss, since the ball takes an
        // untagged contact as the end of the shot. The bottom is tagged for the same reason.
        stave.tag = "PongBucket";
        stave.SetLocalPosition(spot.position);
        stave.SetLocalEulerAngles({0, spot.angle, 0});
        stave.AddComponentWith<Collider>([&](Collider& c) {
            // The box takes half sizes, whereas BuildLook passes the same measures whole, as a
            // scale; change both together or the ball will bounce off something other than what is
            // drawn.
            c.shape = ShapeDesc::Box({staveWidth / 2, kBarrelRimHeight / 2, kBarrelWall / 2});
            c.restitution = 0.4f;
        });
    }
    SceneObject& bottom = engine.CreateObject("Bottom", &walls);
    bottom.tag = "PongBucket";
    bottom.SetLocalPosition({0, 0.03f, 0});
    bottom.AddComponentWith<Collider>([](Collider& c) {
        c.shape = ShapeDesc::Cylinder(kBarrelRadius, 0.06f);
        c.restitution = 0.2f;
    });
}

void BuildLook(Engine& engine, SceneObject& look, Rgba color) {
    for (int i = 0; i < kStaves; ++i) {
        const StaveSpot spot = StaveAt(i);
        SceneObject& stave = Shape(engine, "StaveLook", &look, ProceduralMesh::Box(), spot.position,
                                   {StaveWidth(), kBarrelRimHeight, kBarrelWall},
                                   i % 2 ? color : Shade(color, 0.85f));
        stave.SetLocalEulerAngles({0, spot.angle, 0});
    }
    // One hoop sits 0.18 above the ground and one 0.18 below the rim, each 0.04 wider across than
    // the barrel so that it shows outside the staves.
    for (float y : {0.18f, kBarrelRimHeight - 0.18f}) {
        Shape(engine, "Hoop", &look, ProceduralMesh::Ring(0.9f), {0, y, 0},
              {2 * kBarrelRadius + 0.04f, 1, 2 * kBarrelRadius + 0.04f}, {0.3f, 0.3f, 0.32f, 1});
    }
    Shape(engine, "Inside", &look, ProceduralMesh::Cylinder(), {0, 0.05f, 0},
          {2 * kBarrelRadius - 0.1f, 0.02f, 2 * kBarrelRadius - 0.1f}, Shade(color, 0.4f));
}

// The floating "+25" over a barrel: a canvas kept over the barrel's rim, whose label rises and
// fades when the barrel is hit.
SceneObject& BuildCoinsLabel(Engine& engine, const GameAssets& assets, SceneObject& barrel,
                             platform::Animator*& animator, platform::Text*& text) {
    SceneObject& canvas = engine.CreateObject("CoinsCanvas", &barrel);
    canvas.AddComponentWith<platform::Canvas>([](platform::Canvas& c) { c.sortOrder = 5; });
    SceneObject& anchor = engine.CreateObject("Anchor", &canvas);
    // The label hangs below the anchor, which is what ScreenAnchor moves, so its own position
    // stays relative to that point. It starts empty; BuildBarrel hands the pointer on to
    // PongBarrel.
    text = &Label(anchor, "Label", {0, 0}, {300, 110}, "",
                  {.fontSize = text_size::kBanner, .color = {1, 0.88f, 0.2f, 1}});
    canvas.AddComponentWith<platform::ScreenAnchor>([&](platform::ScreenAnchor& a) {
        a.target = &barrel;
        a.widget = &anchor;
        a.worldOffset = {0, kBarrelRimHeight + 0.3f, 0};
    });
    animator = &canvas.AddComponentWith<platform::Animator>(
        [&](platform::Animator& a) { a.SetController(assets.Animation("coins_label")); });
    return canvas;
}
}  // namespace

void BuildGround(Engine& engine) {
    // Untagged: the bonus ball takes any untagged contact as the end of a missed shot.
    SceneObject& ground = engine.CreateObject("Ground");
    // Half a unit down with a half height of 0.5 puts the top face at y 0, the level the barrels
    // stand on.
    ground.SetPosition({0, -0.5f, 0});
    ground.AddComponentWith<Collider>([](Collider& c) {
        c.shape = ShapeDesc::Box({kGroundHalfSize, 0.5f, kGroundHalfSize});
        c.restitution = 0.5f;
        c.friction = 0.8f;
    });
    // Drawn 0.001 above the collider's top, with the kicking spot's ring at 0.004, so that the
    // flat surfaces do not lie in one plane and flicker.
    Shape(engine, "Sand", &ground, ProceduralMesh::Plane(), {0, 0.501f, 0},
          {2 * kGroundHalfSize, 1, 2 * kGroundHalfSize}, kSand);
    Shape(engine, "KickingSpot", nullptr, ProceduralMesh::Ring(0.7f),
          {kKickingSpot.x, 0.004f, kKickingSpot.z}, {0.6f, 1, 0.6f}, {1, 1, 1, 1});
}

PongBall& BuildBall(Engine& engine) {
    SceneObject& ball = engine.CreateObject("Ball");
    ball.tag = "Ball";
    ball.SetLocalScale(Vec3::One() * kBallScale);
    ball.SetPosition(kKickingSpot);
    auto& body = ball.AddComponentWith<platform::Rigidbody>([](platform::Rigidbody& r) {
        r.mass = 0.45f;
        // A kinematic body ignores gravity and contacts, so the ball rests on its spot until it is
        // made dynamic.
        r.SetInitiallyKinematic(true);
    });
    ball.AddComponentWith<Collider>([](Collider& c) {
        c.shape = ShapeDesc::Sphere(0.5f);
        c.restitution = 0.6f;
    });
    Shape(engine, "Look", &ball, ProceduralMesh::Sphere(), {}, Vec3::One(), {1, 0.95f, 0.3f, 1});
    SceneObject& effect = engine.CreateObject("HitEffect", &ball);
    auto& hit = effect.AddComponentWith<platform::ParticleEffect>(
        [](platform::ParticleEffect& e) { e.kind = platform::ParticleEffect::Kind::Burst; });
    // Added after the body and the effect because it keeps pointers to both. Its initialPosition
    // must agree with the position the ball was given above.
    return ball.AddComponentWith<PongBall>([&](PongBall& b) {
        b.rigidBody = &body;
        b.hitEffect = &hit;
        b.initialPosition = kKickingSpot;
        b.barrelHeight = kBarrelHeight;
        b.barrelWidth = kBarrelWidth;
        b.threshHold = 2;
    });
}

PongBarrel& BuildBarrel(Engine& engine, const GameAssets& assets,
                        const BonusConfig::Barrel& setup) {
    const bool golden = setup.type == PongBarrelTypes::golden;
    SceneObject& barrel = engine.CreateObject(golden ? "GoldenBarrel" : "RedBarrel");
    // The configured position is a point on the ground seen from above: its y becomes the world's
    // z, so (1, 5) stands at x 1, z 5.
    barrel.SetPosition({setup.position.x, 0, setup.position.y});
    SceneObject& walls = engine.CreateObject("Walls", &barrel);
    BuildWalls(engine, walls);
    SceneObject& mouth = engine.CreateObject("Mouth", &barrel);
    mouth.tag = "PongTarget";
    mouth.SetLocalPosition({0, kBarrelRimHeight * 0.45f, 0});
    mouth.AddComponentWith<Collider>([](Collider& c) {
        // Narrower than the inner face of the staves by 0.08, so that a ball touching the barrel
        // from outside does not reach it. As a trigger it reports the ball without stopping it.
        c.shape = ShapeDesc::Cylinder(kBarrelRadius - kBarrelWall - 0.08f, kBarrelRimHeight * 0.7f);
        c.isTrigger = true;
    });
    SceneObject& look = engine.CreateObject("Look", &barrel);
    BuildLook(engine, look, golden ? kGold : kRed);
    // Both are filled in by BuildCoinsLabel through its reference parameters, so that call must
    // come before the PongBarrel below is set up.
    platform::Animator* labelAnimator = nullptr;
    platform::Text* text = nullptr;
    SceneObject& canvas = BuildCoinsLabel(engine, assets, barrel, labelAnimator, text);
    auto& own = barrel.AddComponentWith<platform::Animator>(
        [&](platform::Animator& a) { a.SetController(assets.Animation("barrel")); });
    auto& result = barrel.AddComponentWith<PongBarrel>([&](PongBarrel& b) {
        b.type = setup.type;
        b.coins = assets.bonus.CoinsOf(setup.type);
        b.canvasAnimator = labelAnimator;
        b.coinsCanvas = &canvas;
        b.coinsText = text;
        b.animator = &own;
    });
    // The barrel points to this canvas and the label points back to the barrel, so the label is
    // added once the barrel component exists.
    canvas.AddComponentWith<PongCoinsLabel>([&](PongCoinsLabel& l) { l.barrel = &result; });
    return result;
}

PongController& BuildRules(Engine& engine, const GameAssets& assets) {
    std::vector<SceneObject*> barrels;
    for (const BonusConfig::Barrel& setup : assets.bonus.barrels) {
        // The controller gets the barrels in the order of the configuration. It holds plain
        // pointers; the objects belong to the engine's scene.
        barrels.push_back(&BuildBarrel(engine, assets, setup).gameObject());
    }
    SceneObject& object = engine.CreateObject("PongController");
    return object.AddComponentWith<PongController>([&](PongController& c) {
        c.chances = assets.bonus.chances;
        c.barrels = barrels;
    });
}

void BuildKicker(Engine& engine, GameAssets& assets) {
    // The templates must be registered before Instantiate looks one up by the player's prefab
    // name.
    match_scene::RegisterCharacterTemplates(engine, assets);
    SceneObject& root = engine.CreateObject("Kicker");
    root.SetPosition(kKickerPosition);
    auto& animator = root.AddComponentWith<platform::Animator>(
        [&](platform::Animator& a) { a.SetController(assets.Animation("character")); });
    SceneObject& model =
        engine.templates().Instantiate("Characters/" + assets.player().prefabName, &root);
    // A fixed name, whichever character's template was used.
    model.name = "Model";
    root.AddComponentWith<PongPlayer>([&](PongPlayer& p) { p.animator = &animator; });
    // Without an InputManager in the scene the kicker is still built, and just the arrow's origin
    // is left unset.
    if (auto* input = engine.FindObjectOfType<InputManager>()) {
        input->aimOrigin = &root;  // the keys' arrow starts at the kicker's feet
    }
}

}  // namespace kickrally::bonus_scene

namespace kickrally {

void BuildBonusScene(platform::Engine& engine, GameAssets& assets) {
    bonus_scene::BuildPresentation(engine, assets);
    bonus_scene::BuildGround(engine);
    bonus_scene::BuildRules(engine, assets);
    bonus_scene::BuildBall(engine);
    bonus_scene::BuildKicker(engine, assets);
    // Created last, so it starts after every other component of the scene.
    engine.CreateObject("PongLauncher").AddComponent<PongLauncher>();
}

}  // namespace kickrally
