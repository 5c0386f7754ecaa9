// The pick-ups of the match scene: their spots on the opponent's half, the coin and special
// looks, the "+10" label and the token that flies into the special meter.

#include <memory>
#include <vector>

#include "match_aids/collectable_behaviour.hpp"
#include "match_aids/collectables_spawner.hpp"
#include "platform/animation/animator.hpp"
#include "platform/camera.hpp"
#include "platform/collider.hpp"
#include "platform/engine.hpp"
#include "platform/particle_effect.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/screen_anchor.hpp"
#include "platform/template_store.hpp"
#include "platform/widgets.hpp"
#include "scenes/interface_parts.hpp"
#include "scenes/match_scene.hpp"

namespace kickrally::match_scene {

using platform::Engine;
using platform::MeshRenderer;
using platform::ParticleEffect;
using platform::ProceduralMesh;
using platform::SceneObject;

namespace {
// The names under which the two builders are registered and later loaded; each is used for the
// check, the registration and the load, so they must stay the same in all three.
constexpr const char* kCollectableTemplate = "Match/Collectable";
constexpr const char* kPowerTokenTemplate = "Match/PowerToken";
// The pick-up's volume; the ball collects it once their surfaces meet.
constexpr float kPickUpRadius = 0.45f;
constexpr float kPickUpHeight = 1.6f;
// A pick-up every few seconds of play, at the height balls cross the opponent's half.
constexpr float kSpawnTime = 5;
// Crossed with kSpotsZ this gives six spots. The z values are positive because the opponent stands
// on the +z side of the court.
constexpr float kSpotsX[] = {-2.2f, 0, 2.2f};
constexpr float kSpotsZ[] = {2.5f, 4.5f};
// Shared by the special pick-up, its fire and the token that flies to the meter, so the token
// reads as the thing just collected.
constexpr Rgba kSpecialGlow{1, 0.5f, 0.1f, 1};

// The scale flattens the cylinder along its own y axis to 0.12, and the quarter turn about x lays
// that axis along z. The disc therefore stands upright with its flat face towards the user, who
// looks along +z.
SceneObject& CoinLook(SceneObject& look) {
    SceneObject& coin = look.engine().CreateObject("CoinsObject", &look);
    coin.SetLocalEulerAngles({90, 0, 0});
    coin.SetLocalScale({0.7f, 0.12f, 0.7f});
    coin.AddComponentWith<MeshRenderer>([](MeshRenderer& r) {
        r.mesh = ProceduralMesh::Cylinder();
        r.material = platform::Material(palette::kCoinGold, false);
        r.castShadows = true;
    });
    return coin;
}

// Built beside the coin in every pick-up. Neither look is hidden here; the behaviour gets pointers
// to both.
SceneObject& SpecialLook(SceneObject& look) {
    SceneObject& token = look.engine().CreateObject("SpecialObject", &look);
    token.SetLocalScale(Vec3::One() * 0.6f);
    token.AddComponentWith<MeshRenderer>([](MeshRenderer& r) {
        r.mesh = ProceduralMesh::Sphere();
        r.material = platform::Material(kSpecialGlow, false);
    });
    token.AddComponentWith<ParticleEffect>([](ParticleEffect& e) {
        e.kind = ParticleEffect::Kind::Fire;
        e.startColor = kSpecialGlow;
    });
    return token;
}

// The "+10" over the pick-up, on a canvas of its own that follows it on the screen.
platform::Text& CoinsLabel(SceneObject& root, SceneObject*& holder, platform::Animator*& anim,
                           const std::shared_ptr<const platform::AnimatorController>& rise) {
    // Gives back three things: the text as the result, and the holder and its animator through the
    // reference parameters, which the caller passes in as null.
    Engine& engine = root.engine();
    SceneObject& canvas = engine.CreateObject("CoinsLabelCanvas", &root);
    canvas.AddComponentWith<platform::Canvas>([](platform::Canvas& c) { c.sortOrder = 4; });
    holder = &engine.CreateObject("CoinsTextHolder", &canvas);
    platform::Text& text = Label(*holder, "CoinsText", {0, 0}, {260, 110}, "",
                                 {.fontSize = text_size::kBanner, .color = palette::kCoinGold});
    anim = &holder->AddComponentWith<platform::Animator>(
        [&](platform::Animator& a) { a.SetController(rise); });
    // The anchor sits on the canvas and moves the holder after the pick-up. The holder itself is
    // switched off below, so an anchor placed on it would be switched off too.
    canvas.AddComponentWith<platform::ScreenAnchor>([&](platform::ScreenAnchor& a) {
        a.target = &root;
        a.widget = holder;
    });
    // Starts hidden with an empty text; the amount has to be written and the holder switched on
    // when a coin is collected.
    holder->SetActive(false);
    return text;
}

void RegisterCollectable(Engine& engine, const GameAssets& assets) {
    if (engine.templates().Has(kCollectableTemplate)) {
        return;
    }
    // Both controllers are fetched now and captured by value, so the builder can run later without
    // a reference to the assets.
    auto controller = assets.Animation("collectable");
    auto rise = assets.Animation("collectable_coins");
    engine.templates().Register(kCollectableTemplate, [controller, rise](SceneObject& root) {
        root.AddComponentWith<platform::Collider>([](platform::Collider& c) {
            c.shape = platform::ShapeDesc::Sphere(kPickUpRadius);
            // A trigger reports the overlap without pushing back, so the ball flies on through the
            // pick-up.
            c.isTrigger = true;
        });
        SceneObject& look = root.engine().CreateObject("Look", &root);
        SceneObject& coin = CoinLook(look);
        SceneObject& special = SpecialLook(look);
        auto& animator = root.AddComponentWith<platform::Animator>(
            [&](platform::Animator& a) { a.SetController(controller); });
        SceneObject* holder = nullptr;
        platform::Animator* labelAnimator = nullptr;
        // Fills holder and labelAnimator, so it has to come before the behaviour below copies
        // them.
        platform::Text& text = CoinsLabel(root, holder, labelAnimator, rise);
        root.AddComponentWith<CollectableBehaviour>([&](CollectableBehaviour& c) {
            c.animator = &animator;
            c.coinsObject = &coin;
            c.specialObject = &special;
            c.coinsTextHolder = holder;
            c.coinsText = &text;
            c.coinsAnimator = labelAnimator;
            // The distance between the two centres at which the surfaces touch: the pick-up's
            // radius plus the ball's collider radius scaled to world units. A ball of 0.15 would
            // give 0.45 + 0.15 = 0.6. Using both constants keeps it right when either size
            // changes.
            c.reach = kPickUpRadius + kBallScale * kBallColliderRadius;
        });
    });
}

// Only a picture in flight: it has no collider and no behaviour of its own, and at 0.35 it is
// smaller than the 0.6 sphere of the special pick-up.
void RegisterPowerToken(Engine& engine) {
    if (engine.templates().Has(kPowerTokenTemplate)) {
        return;
    }
    engine.templates().Register(kPowerTokenTemplate, [](SceneObject& root) {
        root.SetLocalScale(Vec3::One() * 0.35f);
        root.AddComponentWith<MeshRenderer>([](MeshRenderer& r) {
            r.mesh = ProceduralMesh::Sphere();
            r.material = platform::Material(kSpecialGlow, false);
        });
        root.AddComponentWith<ParticleEffect>([](ParticleEffect& e) {
            e.kind = ParticleEffect::Kind::Sparkle;
            e.startColor = kSpecialGlow;
        });
    });
}
}  // namespace

// Looks up "CoinsHUD", "Main Camera" and "SpecialMeter" by name and keeps what it finds, so those
// objects have to be built earlier. It does not search again later.
void BuildCollectables(Engine& engine, const GameAssets& assets) {
    RegisterCollectable(engine, assets);
    RegisterPowerToken(engine);
    SceneObject& spots = engine.CreateObject("CollectableSpots");
    std::vector<SceneObject*> positions;
    // Fills the list row by row: the three spots at z 2.5 from left to right, then the three at
    // 4.5.
    for (float z : kSpotsZ) {
        for (float x : kSpotsX) {
            SceneObject& spot = engine.CreateObject("Spot", &spots);
            spot.SetPosition({x, kPickUpHeight, z});
            positions.push_back(&spot);
        }
    }
    SceneObject* hud = engine.Find("CoinsHUD");
    SceneObject* camera = engine.Find("Main Camera");
    engine.CreateObject("CollectablesSpawner")
        .AddComponentWith<CollectablesSpawner>([&](CollectablesSpawner& s) {
            // Plain pointers to the spots; the scene objects have to live as long as the spawner
            // uses them.
            s.positionsToSpawn = positions;
            s.collectable = engine.templates().Load(kCollectableTemplate);
            // A scene without the camera or the counter leaves these two null instead of failing
            // here.
            s.coinsCamera = camera ? camera->GetComponent<platform::Camera>() : nullptr;
            s.coinsCanvas = hud ? hud->GetComponent<platform::Canvas>() : nullptr;
            s.powerObjectAnimation = engine.templates().Load(kPowerTokenTemplate);
            s.powerBar = engine.Find("SpecialMeter");
            s.spawnTime = kSpawnTime;
        });
}

}  // namespace kickrally::match_scene
