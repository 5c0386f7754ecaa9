// What the match scene shows around the play: the camera, the swipe input and its line, the
// score board, the overlay whose curtain closes between points, and the praise messages.

#include "characters/player_behaviour.hpp"
#include "figure/character_figure.hpp"
#include "frontend/auto_hide.hpp"
#include "match/ball_behaviour.hpp"
#include "match/input_manager.hpp"
#include "match/match_manager.hpp"
#include "match/score_controller.hpp"
#include "match_aids/camera_controller.hpp"
#include "match_aids/feedback_manager.hpp"
#include "match_aids/intro_camera_player.hpp"
#include "platform/animation/animator.hpp"
#include "platform/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/widgets.hpp"
#include "scenes/character_looks.hpp"
#include "scenes/figure_filming.hpp"
#include "scenes/interface_parts.hpp"
#include "scenes/match_scene.hpp"

namespace kickrally::match_scene {

using platform::Engine;
using platform::SceneObject;
using platform::Text;

namespace {

constexpr Vec3 kCameraPosition{0, 7.5f, -16.5f};
constexpr Vec3 kCameraLookAt{0, 0, 1.5f};
// The match camera's frame: it slides across between the side markers, stays 10 behind the user's
// character between the back and front markers, at the back marker's height.
constexpr Vec3 kCameraBackLimit{0, 7.5f, -17.5f};
constexpr Vec3 kCameraFrontLimit{0, 7.5f, -13.0f};
constexpr Vec3 kCameraLeftLimit{-2.5f, 7.5f, -15.0f};
constexpr Vec3 kCameraRightLimit{2.5f, 7.5f, -15.0f};
constexpr float kCameraDistanceFromPlayer = 10;
constexpr float kMatchPitch = 22;
constexpr float kServePitch = 26;
constexpr Vec3 kBallCloseUpOffset{0, -4, -6};
// The end-of-match close shot, in front of the user's waiting spot; its pitch lifts the aim
// from the character's feet to its chest.
constexpr Vec3 kCloseShotPosition{1.2f, 1.6f, -2.8f};
constexpr Vec3 kCloseShotRotation{16, 0, 0};
// The intro flight starts high on the user's right and sweeps in behind the court.
constexpr Vec3 kIntroCameraPosition{10, 12, -24};
constexpr Vec3 kIntroCameraLookAt{0, 0, 0};
// The match's cameras draw everything but the portrait's figure.
constexpr unsigned kCourtLayers =
    platform::Camera::kEverything & ~platform::Camera::LayerBit(kPortraitLayer);
constexpr const char* kPraise[] = {"Nice!", "Great!", "Awesome!", "Unstoppable!"};

// The score board's panel spans the top of the screen: the user's side on the left, the
// opponent's on the right, each with its score at the edge and its name above its flag.
constexpr float kBoardY = 840;
constexpr Vec2 kScoreSize{160, 140};
constexpr float kScoreX = 400;
constexpr float kSideX = 175;
constexpr Vec2 kNameSize{300, 60};
constexpr Vec2 kFlagSize{84, 52};

// The user's portrait: a figure dressed like the user's character, standing far from the court,
// its head and shoulders filmed into the picture that takes the user's flag's place.
constexpr Vec3 kPortraitSpot{-300, 0, 300};
constexpr Vec2 kPortraitSize{92, 92};

platform::RawImage& BuildPortrait(SceneObject& board, const GameAssets& assets, Vec2 at) {
    Engine& engine = board.engine();
    SceneObject& stage = engine.CreateObject(kPortraitStage);
    stage.SetPosition(kPortraitSpot);
    SceneObject& model = engine.CreateObject("PortraitFigure", &stage);
    model.SetEulerAngles({0, 195, 0});
    auto& figure = model.AddComponent<CharacterFigure>();
    figure.Build();
    MakeDressable(figure, assets.shopItems, false);
    SetLayer(model, kPortraitLayer);
    auto picture = FilmLayer(stage, "PortraitCamera",
                             {kPortraitSpot + Vec3{0, 1.64f, -1.3f},
                              kPortraitSpot + Vec3{0, 1.6f, 0}, 30, kPortraitLayer, 192, 192});
    return Child(board, "PlayerPortrait", at)
        .AddComponentWith<platform::RawImage>([&](platform::RawImage& r) {
            r.size = kPortraitSize;
            r.texture = picture;
        });
}

// A flag on the board at `at`: the picture its image's sprite names (data/pictures).
platform::Image& Flag(SceneObject& parent, const char* name, Vec2 at) {
    return Picture(Child(parent, name, at), kFlagSize, platform::Rgba::White());
}

void BuildScoreBoard(Engine& engine, const GameAssets& assets) {
    SceneObject& canvas = engine.CreateObject("ScoreBoard");
    canvas.AddComponent<platform::Canvas>();
    Picture(Child(canvas, "Panel", {0, kBoardY}), {1000, 180}, {0.05f, 0.08f, 0.16f, 0.75f});
    Text& player = Label(canvas, "PlayerScore", {-kScoreX, kBoardY}, kScoreSize, "",
                         {.fontSize = text_size::kHeadline});
    Text& enemy = Label(canvas, "EnemyScore", {kScoreX, kBoardY}, kScoreSize, "",
                        {.fontSize = text_size::kHeadline});
    Text& you =
        Label(canvas, "PlayerName", {-kSideX, kBoardY + 35}, kNameSize, "", {.fontSize = 46});
    you.text = "You";
    Text& name = Label(canvas, "EnemyName", {kSideX, kBoardY + 35}, kNameSize, "",
                       {.fontSize = text_size::kSmall});
    BuildPortrait(canvas, assets, {-kSideX, kBoardY - 44});
    platform::Image& enemyFlag = Flag(canvas, "EnemyFlag", {kSideX, kBoardY - 40});
    auto pop = [&](Text& label) -> platform::Animator& {
        return label.gameObject().AddComponentWith<platform::Animator>(
            [&](platform::Animator& a) { a.SetController(assets.Animation("score")); });
    };
    platform::Animator& playerPop = pop(player);
    platform::Animator& enemyPop = pop(enemy);
    canvas.AddComponentWith<ScoreController>([&](ScoreController& s) {
        s.playerScoreAnimator = &playerPop;
        s.enemyScoreAnimator = &enemyPop;
        s.playerScoreText = &player;
        s.enemyScoreText = &enemy;
        s.enemyName = &name;
        s.enemyFlag = &enemyFlag;
    });
}

void BuildFeedback(Engine& engine) {
    SceneObject& canvas = engine.CreateObject("Feedback");
    canvas.AddComponent<platform::Canvas>();
    std::vector<SceneObject*> messages;
    for (const char* praise : kPraise) {
        Text& label = Label(canvas, praise, {0, 380}, {900, 160}, "", {.fontSize = 120});
        label.text = praise;
        label.color = {1, 0.85f, 0.2f, 1};
        label.gameObject().AddComponent<AutoHide>();
        AddPraiseChime(label.gameObject(), static_cast<int>(messages.size()));
        messages.push_back(&label.gameObject());
    }
    canvas.AddComponentWith<FeedbackManager>(
        [&](FeedbackManager& f) { f.feedbackMessages = messages; });
}

void BuildIntroCamera(Engine& engine, platform::Camera& mainCamera) {
    SceneObject& object = engine.CreateObject("Intro Camera");
    object.SetPosition(kIntroCameraPosition);
    object.LookAt(kIntroCameraLookAt);
    // Drawn instead of the match camera while it is enabled.
    auto& intro = object.AddComponentWith<platform::Camera>([](platform::Camera& c) {
        c.fieldOfView = 50;
        c.depth = 1;
        c.cullingMask = kCourtLayers;
    });
    object.AddComponentWith<IntroCameraPlayer>([&](IntroCameraPlayer& p) {
        p.freezeTime = 0.4f;
        p.introTime = 1.6f;
        p.introCamera = &intro;
        p.mainCamera = &mainCamera;
    });
}

SceneObject& Marker(Engine& engine, const char* name, Vec3 position) {
    SceneObject& marker = engine.CreateObject(name);
    marker.SetPosition(position);
    return marker;
}

// After the ball and the user's character exist: the camera follows those two. They are handed
// over, not looked up by name, as other scenes' objects may still carry the same names.
void BuildCameraController(Engine& engine, SceneObject& ball, SceneObject& player) {
    SceneObject* cameraObject = engine.Find("Main Camera");
    SceneObject& closeShot = Marker(engine, "PlayerCloseCameraPosition", kCloseShotPosition);
    closeShot.SetEulerAngles(kCloseShotRotation);
    SceneObject& front = Marker(engine, "CameraFrontLimit", kCameraFrontLimit);
    SceneObject& back = Marker(engine, "CameraBackLimit", kCameraBackLimit);
    SceneObject& right = Marker(engine, "CameraRightLimit", kCameraRightLimit);
    SceneObject& left = Marker(engine, "CameraLeftLimit", kCameraLeftLimit);
    cameraObject->AddComponentWith<CameraController>([&](CameraController& c) {
        c.ball = &ball;
        c.player = &player;
        c.inMatchRotation = {kMatchPitch, 0, 0};
        c.inServeRotation = {kServePitch, 0, 0};
        c.playerCloseCameraPosition = &closeShot;
        c.frontLimit = &front;
        c.backLimit = &back;
        c.rightLimit = &right;
        c.leftLimit = &left;
        c.cameraDistanceFromPlayer = kCameraDistanceFromPlayer;
        c.ballCloseUpOffset = kBallCloseUpOffset;
        c.timeToStartCloseUp = 0.2f;
        c.timeToLerpCloseUp = 0.35f;
    });
}

}  // namespace

void BuildPresentation(Engine& engine, GameAssets& assets) {
    SceneObject& cameraObject = engine.CreateObject("Main Camera");
    cameraObject.SetPosition(kCameraPosition);
    cameraObject.LookAt(kCameraLookAt);
    auto& camera = cameraObject.AddComponentWith<platform::Camera>([](platform::Camera& c) {
        c.fieldOfView = 50;
        c.cullingMask = kCourtLayers;
    });
    BuildIntroCamera(engine, camera);

    SceneObject& sun = engine.CreateObject("Sun");
    sun.SetEulerAngles({50, -30, 0});
    sun.AddComponent<platform::Light>();

    BuildSwipeInput(engine, camera);
    BuildScoreBoard(engine, assets);
    BuildOverlay(engine, assets);
    BuildFeedback(engine);
}

}  // namespace kickrally::match_scene

namespace kickrally {

void match_scene::BuildSwipeInput(platform::Engine& engine, platform::Camera& camera) {
    platform::SceneObject& line = engine.CreateObject("SwipeLine");
    auto& swipeLine = line.AddComponentWith<platform::LineWidget>(
        [](platform::LineWidget& l) { l.width = 0.04f; });
    engine.CreateObject("InputManager").AddComponentWith<InputManager>([&](InputManager& i) {
        i.inputCamera = &camera;
        i.mainCamera = &camera;
        i.swipeLine = &swipeLine;
        i.deadZone = match_scene::kSwipeDeadZone;
        i.initialColor = {1, 1, 1, 0.9f};
        i.endColor = {1, 0.3f, 0.1f, 1};
    });
}

void BuildMatchScene(platform::Engine& engine, GameAssets& assets, Scenes look) {
    match_scene::BuildPresentation(engine, assets);
    match_scene::BuildTutorial(engine, assets);
    match_scene::BuildCourt(engine, assets.gameData);
    match_scene::BuildCourtLook(engine, assets.gameData, look);
    match_scene::BuildMatchManager(engine, &assets.player());
    PlayerBehaviour& player = match_scene::BuildPlayer(engine, assets);
    if (auto* input = engine.FindObjectOfType<InputManager>()) {
        input->aimOrigin = &player.gameObject();  // the keys' arrow starts at the user's feet
    }
    match_scene::BuildSpecialMeter(engine, assets, player);
    BallBehaviour& ball = match_scene::BuildBall(engine);
    EnemyBehaviour& enemy = match_scene::BuildEnemy(engine, assets);
    match_scene::BuildCameraController(engine, ball.gameObject(), player.gameObject());
    match_scene::BuildSounds(engine, look, ball, player, enemy);
    match_scene::BuildCoinsHUD(engine, assets);
    match_scene::BuildCollectables(engine, assets);
    match_scene::BuildPlayerEffects(player);
    match_scene::BuildPauseMenu(engine);
}

}  // namespace kickrally
