// What the bonus stage shows around the kicks: the camera behind the kicking spot, the swipe
// input and its line, the chances label with the first-time call to action, and the final
// screen with the tally and the button that collects the coins.

#include "bonus/pong_final_screen.hpp"
#include "bonus/pong_ui.hpp"
#include "match/input_manager.hpp"
#include "platform/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/widgets.hpp"
#include "scenes/bonus_scene.hpp"
#include "scenes/game_button.hpp"
#include "scenes/interface_parts.hpp"
#include "scenes/match_scene.hpp"

namespace kickrally::bonus_scene {

using platform::Engine;
using platform::SceneObject;
using platform::Text;

namespace {
// The camera looks over the kicker towards z = 3.5: 12.5 units ahead and 4.2 down, a pitch of
// about 18.5 degrees.
constexpr Vec3 kCameraPosition{-0.6f, 4.2f, -9.0f};
constexpr Vec3 kCameraLookAt{0, 0, 3.5f};

platform::Image& Panel(SceneObject& parent, const char* name, Vec2 at, Vec2 size, Rgba color) {
    return Picture(Child(parent, name, at), size, color);
}

void BuildStageUI(Engine& engine) {
    SceneObject& canvas = engine.CreateObject("PongUI");
    canvas.AddComponent<platform::Canvas>();
    SceneObject& chances = engine.CreateObject("Chances", &canvas);
    chances.SetLocalPosition({-340, 820, 0});
    Panel(chances, "BallIcon", {-70, 0}, {90, 90}, {1, 0.95f, 0.3f, 1});
    Text& count = Label(chances, "ChancesText", {60, 0}, {180, 120}, "", {.fontSize = 100});
    // Below a group of its own: the stage's start activates the interface's direct children,
    // and the call to action must stay hidden once the user has seen it.
    SceneObject& hints = engine.CreateObject("Hints", &canvas);
    SceneObject& hint = engine.CreateObject("CallToAction", &hints);
    // Clear of the pause button and the coin counter above it.
    hint.SetLocalPosition({0, 500, 0});
    Panel(hint, "Backing", {0, 0}, {960, 190}, {0.05f, 0.08f, 0.16f, 0.7f});
    KickHintFor(Label(hint, "Line1", {0, 35}, {940, 80}, "Swipe up to kick!",
                      {.fontSize = 60, .bestFit = true}),
                "Aim up, then press {0} to kick!", "Tilt the stick up, then press {0} to kick!");
    Label(hint, "Line2", {0, -45}, {940, 70}, "Drop the ball into the barrels for coins",
          {.fontSize = 44, .bestFit = true});
    canvas.AddComponentWith<PongUI>([&](PongUI& ui) {
        ui.chancesText = &count;
        ui.callToAction = &hint;
    });
}

void BuildFinalScreen(Engine& engine) {
    SceneObject& canvas = engine.CreateObject("PongFinalScreen");
    canvas.AddComponentWith<platform::Canvas>([](platform::Canvas& c) { c.sortOrder = 10; });
    Backdrop(Child(canvas, "Shade", {}), {0, 0, 0, 0.55f});
    Panel(canvas, "Card", {0, 80}, {860, 1000}, {0.08f, 0.12f, 0.24f, 0.95f});
    Label(canvas, "Title", {0, 480}, {800, 130}, "Bonus!",
          {.fontSize = text_size::kHeadline, .color = palette::kGold});
    auto row = [&](const char* name, const char* caption, float y, Rgba swatch) -> Text& {
        Panel(canvas, "Swatch", {-300, y}, {70, 70}, swatch);
        Label(canvas, caption, {-20, y}, {440, 90}, caption,
              {.fontSize = text_size::kCaption, .align = platform::TextAlign::Left});
        return Label(canvas, name, {300, y}, {160, 90}, "", {.fontSize = 72});
    };
    Text& golden = row("GoldenBarrels", "Golden barrels", 300, {0.95f, 0.75f, 0.15f, 1});
    Text& red = row("RedBarrels", "Red barrels", 180, {0.78f, 0.16f, 0.12f, 1});
    Text& misses = row("Misses", "Misses", 60, {0.6f, 0.6f, 0.6f, 1});
    platform::Image& coin =
        Panel(canvas, "CoinsImage", {-120, -120}, {110, 110}, {1, 0.8f, 0.1f, 1});
    Text& coins = Label(canvas, "CoinsEarned", {60, -120}, {300, 130}, "",
                        {.fontSize = text_size::kHeadline});
    coins.color = {1, 0.85f, 0.2f, 1};
    GameButtonLook look;
    look.size = {520, 150};
    look.face = {0.2f, 0.7f, 0.3f, 1};
    platform::Button& button =
        BuildGameButton(canvas, "NextLevelButton", {0, -330}, "Collect", look);
    canvas.AddComponentWith<PongFinalScreen>([&](PongFinalScreen& f) {
        f.goldenBarrels = &golden;
        f.redBarrels = &red;
        f.misses = &misses;
        f.coinsEarned = &coins;
        f.coinsImage = &coin.gameObject();
        f.nextLevelButton = &button;
    });
}
}  // namespace

void BuildPresentation(Engine& engine, const GameAssets& assets) {
    SceneObject& cameraObject = engine.CreateObject("Main Camera");
    cameraObject.SetPosition(kCameraPosition);
    cameraObject.LookAt(kCameraLookAt);
    auto& camera = cameraObject.AddComponentWith<platform::Camera>(
        [](platform::Camera& c) { c.fieldOfView = 50; });
    SceneObject& sun = engine.CreateObject("Sun");
    sun.SetEulerAngles({50, -30, 0});
    sun.AddComponent<platform::Light>();

    match_scene::BuildSwipeInput(engine, camera);
    BuildStageUI(engine);
    match_scene::BuildCoinsHUD(engine, assets);
    BuildFinalScreen(engine);
    // Escape pauses the stage as it pauses a match.
    match_scene::BuildPauseMenu(engine);
}

}  // namespace kickrally::bonus_scene
