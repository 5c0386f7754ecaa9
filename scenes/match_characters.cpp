// The two characters of the match scene and the character templates ("Characters/" + name):
// where each side stands, its body, its animation set-up and its strike table.

#include <functional>
#include <string>

#include "characters/character_mover.hpp"
#include "characters/character_prefab.hpp"
#include "characters/enemy_behaviour.hpp"
#include "characters/player_behaviour.hpp"
#include "platform/animation/animator.hpp"
#include "platform/collider.hpp"
#include "platform/particle_effect.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/rigidbody.hpp"
#include "platform/template_store.hpp"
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

// A shirt colour of its own for each character, from its name.
Rgba ShirtColor(const std::string& name) {
    std::size_t h = std::hash<std::string>{}(name);
    auto channel = [&](int shift) { return 0.25f + static_cast<float>((h >> shift) & 0xff) / 400.0f; };
    return {channel(0), channel(8), channel(16), 1};
}

SceneObject& Part(SceneObject& parent, const char* name, ProceduralMesh mesh, Vec3 position,
                  Vec3 scale, Rgba color) {
    SceneObject& part = parent.engine().CreateObject(name, &parent);
    part.SetLocalPosition(position);
    part.SetLocalScale(scale);
    part.AddComponentWith<MeshRenderer>([&](MeshRenderer& r) {
        r.mesh = mesh;
        r.SetColor(color);
    });
    return part;
}

// A simple standing figure; the fake ball the control clips move sits at its chest.
void BuildFigure(SceneObject& root, const std::string& name, SceneObject*& fakeBall) {
    Rgba shirt = ShirtColor(name);
    SceneObject& body = Part(root, "Body", ProceduralMesh::Capsule(), {0, 0.95f, 0},
                             {0.55f, 0.45f, 0.4f}, shirt);
    body.GetComponent<MeshRenderer>()->castShadows = true;
    Part(root, "Head", ProceduralMesh::Sphere(), {0, 1.65f, 0}, Vec3::One() * 0.32f,
         {0.95f, 0.78f, 0.62f, 1});
    fakeBall = &Part(root, "FakeBall", ProceduralMesh::Sphere(), {0, 1.2f, 0.45f},
                     Vec3::One() * kBallScale * 0.5f, {1, 1, 1, 1});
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
    });
    auto& mover = root.AddComponentWith<CharacterMover>(
        [&](CharacterMover& m) { m.animator = &animator; });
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
        engine.templates().Register(path, [name, strikes, controller](SceneObject& root) {
            SceneObject* fakeBall = nullptr;
            BuildFigure(root, name, fakeBall);
            // The template's controller is only carried: the character that wears the model
            // plays it on its own animator.
            auto& animator = root.AddComponentWith<platform::Animator>(
                [&](platform::Animator& a) { a.SetController(controller); });
            animator.SetEnabled(false);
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
    return BuildCharacter<PlayerBehaviour>(
        engine, "Player", assets, assets.player(), Character::Player, kPlayerStations,
        [](PlayerBehaviour& p) {
            // The user's flags are the scene's own; the user never controls the ball first.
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
        engine, "Enemy", assets, first, Character::Oponnent, kEnemyStations,
        [](EnemyBehaviour& e) {
            e.currentCharacter = e.gameObject().FindChild("Model");
            e.tackleTime = 0.25f;
            e.ballPositionInTackle = {0, 0.4f, -0.6f};
            e.ballPositionInRecevingSpecial = {0, 0, -0.3f};
        });
}

}  // namespace kickrally::match_scene
