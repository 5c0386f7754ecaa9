// The two characters of the match scene and the character templates ("Characters/" + name):
// where each side stands, its body, its animation set-up and its strike table.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "characters/character_mover.hpp"
#include "characters/character_prefab.hpp"
#include "characters/enemy_behaviour.hpp"
#include "characters/player_behaviour.hpp"
#include "figure/character_figure.hpp"
#include "platform/animation/animator.hpp"
#include "platform/collider.hpp"
#include "platform/particle_effect.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/rigidbody.hpp"
#include "platform/template_store.hpp"
#include "scenes/character_looks.hpp"
#include "scenes/match_scene.hpp"

namespace kickrally::match_scene {

using platform::Engine;
using platform::MeshRenderer;
using platform::ProceduralMesh;
using platform::SceneObject;

namespace {

constexpr float kBodyRadius = 0.35f;
constexpr float kBodyHeight = 1.8f;
constexpr const char* kControllerName = "character";

// Where each side stands: serving, waiting for the other's serve, and back after a shot.
struct Stations {
    Vec3 serve, start, waitOpponentServe, rotation;
};
constexpr Stations kPlayerStations{{0.3f, 0, -7.0f}, {0, 0, -5.0f}, {0, 0, -5.5f}, {0, 0, 0}};
constexpr Stations kEnemyStations{{-0.3f, 0, 7.0f}, {0, 0, 5.0f}, {0, 0, 5.5f}, {0, 180, 0}};

// The colours of the characters. The user's kit is the only blue one, so the user's character
// never looks like an opponent; an opponent not listed gets colours from its name, away from blue.
const CharacterFigure::Look kUserLook{{0.16f, 0.42f, 0.9f},
                                      {0.95f, 0.95f, 0.97f},
                                      {0.91f, 0.72f, 0.56f},
                                      {0.22f, 0.14f, 0.08f},
                                      {0.96f, 0.96f, 0.96f}};
struct NamedLook {
    const char* name;
    CharacterFigure::Look look;
};
const NamedLook kOpponentLooks[] = {
    {"Pip",
     {{0.05f, 0.6f, 0.62f},
      {0.15f, 0.18f, 0.3f},
      {0.96f, 0.8f, 0.67f},
      {0.75f, 0.35f, 0.12f},
      {0.2f, 0.2f, 0.2f}}},
    {"Nina",
     {{0.86f, 0.16f, 0.2f},
      {0.1f, 0.1f, 0.12f},
      {0.78f, 0.56f, 0.4f},
      {0.08f, 0.06f, 0.06f},
      {0.95f, 0.95f, 0.95f}}},
    {"Bruno",
     {{0.5f, 0.88f, 0.35f},
      {0.16f, 0.14f, 0.2f},
      {0.62f, 0.42f, 0.3f},
      {0.12f, 0.1f, 0.08f},
      {0.3f, 0.2f, 0.12f}}},
    {"Kai",
     {{0.55f, 0.22f, 0.75f},
      {0.9f, 0.85f, 0.2f},
      {0.85f, 0.64f, 0.48f},
      {0.9f, 0.86f, 0.7f},
      {0.1f, 0.1f, 0.1f}}},
    {"Vera",
     {{0.98f, 0.82f, 0.15f},
      {0.2f, 0.2f, 0.22f},
      {0.45f, 0.3f, 0.22f},
      {0.1f, 0.07f, 0.05f},
      {0.9f, 0.2f, 0.3f}}},
    {"Oz",
     {{0.9f, 0.35f, 0.6f},
      {0.35f, 0.1f, 0.2f},
      {0.96f, 0.82f, 0.7f},
      {0.95f, 0.9f, 0.85f},
      {0.15f, 0.15f, 0.15f}}},
};

// The colour of a hue (degrees) at a saturation and a brightness, each 0 to 1.
Rgba Hue(float degrees, float saturation, float value) {
    auto channel = [&](float n) {
        float k = std::fmod(n + degrees / 60.0f, 6.0f);
        return value * (1 - saturation * std::clamp(std::min(k, 4 - k), 0.0f, 1.0f));
    };
    return {channel(5), channel(3), channel(1), 1};
}

CharacterFigure::Look FigureLook(const std::string& name, bool user) {
    if (user) {
        return kUserLook;
    }
    for (const NamedLook& entry : kOpponentLooks) {
        if (name == entry.name) {
            return entry.look;
        }
    }
    std::size_t h = std::hash<std::string>{}(name);
    // Hues 0 to 300 with the blues (190 to 250) left out.
    float hue = static_cast<float>(h % 300);
    hue = hue < 190 ? hue : hue + 60;
    CharacterFigure::Look look;
    look.shirt = Hue(hue, 0.75f, 0.9f);
    look.shorts = Hue(std::fmod(hue + 180, 360.0f), 0.5f, 0.35f);
    look.hair = Hue(30, 0.7f, 0.1f + static_cast<float>((h >> 12) % 5) * 0.12f);
    return look;
}

// The strike tables are written in court axes for the side the character plays on: the user
// faces +z, the opponents face -z. The figure takes its own frame.
Vec3 InOwnFrame(Vec3 courtOffset, bool user) {
    return user ? courtOffset : Vec3{-courtOffset.x, courtOffset.y, -courtOffset.z};
}

// The low-poly figure, coloured and aimed at the ball of each strike in the character's table;
// the fake ball the control clips move sits at its chest.
void BuildFigure(SceneObject& root, const std::string& name, bool user,
                 const std::vector<StrikesConfig>& strikes, SceneObject*& fakeBall) {
    Vec3 serveBall = user ? kPlayerServePosition - kPlayerStations.serve
                          : kEnemyServePosition - kEnemyStations.serve;
    auto& figure = root.AddComponentWith<CharacterFigure>([&](CharacterFigure& f) {
        f.look = FigureLook(name, user);
        for (const StrikesConfig& strike : strikes) {
            f.SetStrikePoint(strike.attack, InOwnFrame(strike.ballPositionInAttack, user));
        }
        f.SetServePoint(InOwnFrame(serveBall, user));
    });
    figure.Build();
    fakeBall = &root.engine().CreateObject("FakeBall", &root);
    fakeBall->SetLocalPosition({0, 1.2f, 0.45f});
    fakeBall->SetLocalScale(Vec3::One() * kBallScale * 0.5f);
    fakeBall->AddComponentWith<MeshRenderer>([](MeshRenderer& r) {
        r.mesh = ProceduralMesh::Sphere();
        r.SetColor({1, 1, 1, 1});
    });
    fakeBall->SetActive(false);
}

template <class Behaviour>
Behaviour& BuildCharacter(Engine& engine, const char* name, const GameAssets& assets,
                          const CharacterConfig& config, Character side, const Stations& at,
                          const std::function<void(Behaviour&)>& tune) {
    SceneObject& root = engine.CreateObject(name);
    root.SetPosition(at.waitOpponentServe);
    root.SetEulerAngles(at.rotation);
    auto& animator = root.AddComponentWith<platform::Animator>(
        [&](platform::Animator& a) { a.SetController(assets.Animation(kControllerName)); });
    root.AddComponentWith<platform::Rigidbody>(
        [](platform::Rigidbody& r) { r.SetInitiallyKinematic(true); });
    auto& body = root.AddComponentWith<platform::Collider>([](platform::Collider& c) {
        c.shape = platform::ShapeDesc::Capsule(kBodyRadius, kBodyHeight);
        c.center = {0, kBodyHeight / 2, 0};
        c.restitution = 0.5f;
        // Only the ball's touches count; the court, the net and the coins are the ball's.
        c.touchesStatic = false;
    });
    auto& mover =
        root.AddComponentWith<CharacterMover>([&](CharacterMover& m) { m.animator = &animator; });
    SceneObject& model = engine.templates().Instantiate("Characters/" + config.prefabName, &root);
    model.name = "Model";
    return root.AddComponentWith<Behaviour>([&](Behaviour& b) {
        b.character = side;
        b.playerAnimator = &animator;
        b.sollidCollider = &body;
        b.characterMover = &mover;
        b.fakeBall = model.GetComponent<CharacterPrefab>()->fakeBall;
        b.servePosition = at.serve;
        b.startPosition = at.start;
        b.waitOpponentServePosition = at.waitOpponentServe;
        b.startRotation = at.rotation;
        b.strikesConfig = model.GetComponent<CharacterPrefab>()->strikesConfig;
        tune(b);
    });
}

}  // namespace

void RegisterCharacterTemplates(Engine& engine, const GameAssets& assets) {
    for (const CharacterConfig& config : assets.characters.characters) {
        std::string path = "Characters/" + config.prefabName;
        if (engine.templates().Has(path)) {
            continue;
        }
        std::string name = config.prefabName;
        std::vector<StrikesConfig> strikes = assets.strikeTables.at(name);
        auto controller = assets.Animation(kControllerName);
        bool user =
            name == assets.characters.GetCharacter(CharactersConfig::kPlayerIndex).prefabName;
        // The user's character wears the shop's items; the opponents keep their own looks.
        std::vector<ShopItemData> catalogue = user ? assets.shopItems : std::vector<ShopItemData>{};
        engine.templates().Register(
            path, [name, user, strikes, controller, catalogue](SceneObject& root) {
                SceneObject* fakeBall = nullptr;
                BuildFigure(root, name, user, strikes, fakeBall);
                // The template's controller is only carried: the character that wears the model
                // plays it on its own animator.
                auto& animator = root.AddComponentWith<platform::Animator>(
                    [&](platform::Animator& a) { a.SetController(controller); });
                animator.SetEnabled(false);
                if (user) {
                    MakeDressable(*root.GetComponent<CharacterFigure>(), catalogue, false);
                }
                SceneObject& versus = root.engine().CreateObject("VersusParticle", &root);
                versus.AddComponentWith<platform::ParticleEffect>([](platform::ParticleEffect& e) {
                    e.kind = platform::ParticleEffect::Kind::Sparkle;
                    e.loop = true;
                });
                versus.SetActive(false);
                root.AddComponentWith<CharacterPrefab>([&](CharacterPrefab& p) {
                    p.fakeBall = fakeBall;
                    p.animator = &animator;
                    p.avatar = "humanoid";
                    p.particleInVersus = &versus;
                    p.strikesConfig = strikes;
                });
            });
    }
}

PlayerBehaviour& BuildPlayer(Engine& engine, GameAssets& assets) {
    RegisterCharacterTemplates(engine, assets);
    return BuildCharacter<PlayerBehaviour>(engine, "Player", assets, assets.player(),
                                           Character::Player, kPlayerStations,
                                           [](PlayerBehaviour& p) {
                                               // The user's flags are the scene's own; the user
                                               // never controls the ball first.
                                               p.controlBall = false;
                                               p.calculateStrikeBefore = false;
                                               p.moveToCenterOfCourt = false;
                                               p.enableTackle = false;
                                           });
}

EnemyBehaviour& BuildEnemy(Engine& engine, GameAssets& assets) {
    RegisterCharacterTemplates(engine, assets);
    CharacterConfig& first = assets.characters.GetCharacter(CharactersConfig::kPlayerIndex + 1);
    return BuildCharacter<EnemyBehaviour>(
        engine, "Enemy", assets, first, Character::Oponnent, kEnemyStations, [](EnemyBehaviour& e) {
            e.currentCharacter = e.gameObject().FindChild("Model");
            e.tackleTime = 0.25f;
            e.ballPositionInTackle = {0, 0.4f, -0.6f};
            e.ballPositionInRecevingSpecial = {0, 0, -0.3f};
        });
}

}  // namespace kickrally::match_scene
