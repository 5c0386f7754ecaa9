// The match scene's overlay: the start screen, the win screen with the prize, the loss screen,
// the curtain between points and the cover before the next scene. The screens that slide in
// wait above the screen; the overlay animation moves them into view.

#include "platform/animation/animator.hpp"
#include "platform/widgets.hpp"
#include "progression/canvas_animation_controller.hpp"
#include "progression/canvas_manager.hpp"
#include "progression/claim_trophy_controller.hpp"
#include "replay/save_replay_button.hpp"
#include "scenes/game_button.hpp"
#include "scenes/interface_parts.hpp"
#include "scenes/match_scene.hpp"

namespace kickrally::match_scene {

using platform::Engine;
using platform::SceneObject;

namespace {

// Above the reference area, where the sliding screens wait out of view.
constexpr float kOffScreen = 1920;
constexpr Vec2 kFullScreen{1080, 1920};
constexpr Vec2 kButtonSize{520, 150};
constexpr Rgba kPanelColor{0.05f, 0.08f, 0.16f, 0.88f};
constexpr Rgba kButtonColor{0.98f, 0.62f, 0.12f, 1};
constexpr Rgba kGold{1, 0.85f, 0.2f, 1};

platform::Image& Panel(SceneObject& object, Vec2 size, Rgba color, bool blocking) {
    platform::Image& panel = Picture(object, size, color);
    panel.raycastTarget = blocking;
    return panel;
}

platform::Text& Label(SceneObject& parent, const char* name, Vec2 at, const char* text,
                      float fontSize, Rgba color = Rgba::White()) {
    return Child(parent, name, at).AddComponentWith<platform::Text>([&](platform::Text& t) {
        t.size = {960, fontSize * 1.6f};
        t.text = text;
        t.fontSize = fontSize;
        t.color = color;
    });
}

SceneObject& BuildStartScreen(SceneObject& canvas, const GameAssets& assets,
                              platform::Button*& play) {
    SceneObject& screen = Child(canvas, "StartScreen", {0, 0});
    // Built hidden, so that nothing on it wakes before the overlay shows it.
    screen.SetActive(false);
    Panel(screen, kFullScreen, {0.02f, 0.04f, 0.1f, 0.55f}, true);
    Label(screen, "Title", {0, 560}, "Kick Rally", 130, kGold);
    Label(screen, "Hint", {0, 400}, "Swipe to kick the ball over the net", 48);
    play = &OverlayButton(screen, "StartScreenButton", {0, 220}, "Play");
    BuildStartMenu(screen, assets);
    return screen;
}

// Under a match-end panel's own button.
void AddSaveReplayButton(SceneObject& screen) {
    OverlayButton(screen, "SaveReplayButton", {0, -600}, "Save replay")
        .gameObject()
        .AddComponent<SaveReplayButton>();
}

}  // namespace

platform::Button& OverlayButton(SceneObject& parent, const char* name, Vec2 at,
                                const char* caption) {
    GameButtonLook look;
    look.size = kButtonSize;
    look.face = kButtonColor;
    look.fontSize = 64;
    return BuildGameButton(parent, name, at, caption, look);
}

SceneObject& OverlayScreen(SceneObject& parent, const char* name, Rgba color) {
    SceneObject& screen = Child(parent, name, {0, kOffScreen});
    Panel(screen, kFullScreen, color, true);
    return screen;
}

void BuildOverlay(Engine& engine, const GameAssets& assets) {
    SceneObject& canvas = engine.CreateObject("Overlay");
    auto& surface =
        canvas.AddComponentWith<platform::Canvas>([](platform::Canvas& c) { c.sortOrder = 10; });
    platform::Button* play = nullptr;
    SceneObject& startScreen = BuildStartScreen(canvas, assets, play);

    SceneObject& matchEnd = Child(canvas, "MatchEnd", {0, 0});
    SceneObject& curtain = OverlayScreen(matchEnd, "Curtain", {0.04f, 0.06f, 0.14f, 1});
    Label(curtain, "Caption", {0, 0}, "Next point", 90, kGold);

    SceneObject& win = OverlayScreen(matchEnd, "WinScreen", kPanelColor);
    Label(win, "Title", {0, 420}, "You won!", 130, kGold);
    SceneObject& prizeHolder = Child(win, "PrizeHolder", {0, 60});
    Label(prizeHolder, "PrizeCaption", {0, 110}, "Prize", 56);
    platform::Text& prize = Label(prizeHolder, "Prize", {0, 0}, "", 110, kGold);
    Label(prizeHolder, "Coins", {0, -100}, "coins", 56);
    platform::Button& next = OverlayButton(win, "NextMatchButton", {0, -420}, "Next match");
    AddSaveReplayButton(win);

    SceneObject& lose = OverlayScreen(matchEnd, "LoseScreen", kPanelColor);
    Label(lose, "Title", {0, 420}, "You lost", 130);
    Label(lose, "ScoreCaption", {0, 200}, "Final score", 56);
    platform::Text& finalScore = Label(lose, "FinalScore", {0, 60}, "", 130);
    Label(lose, "Hint", {0, -120}, "Try this opponent again", 56);
    platform::Button& retry = OverlayButton(lose, "RetryButton", {0, -420}, "Retry");
    AddSaveReplayButton(lose);

    ClaimTrophyController& claim = BuildChampionScreen(matchEnd, surface, assets);

    SceneObject& cover = OverlayScreen(matchEnd, "Cover", {0.02f, 0.03f, 0.08f, 1});
    Label(cover, "Caption", {0, 0}, "Get ready", 90);

    auto& animator = matchEnd.AddComponentWith<platform::Animator>(
        [&](platform::Animator& a) { a.SetController(assets.Animation("overlay")); });
    auto& manager = canvas.AddComponentWith<CanvasManager>([&](CanvasManager& m) {
        m.startScreen = &startScreen;
        m.matchEndAnimator = &animator;
        m.nextMatchButton = &next;
        m.retryButton = &retry;
        m.startScreenButton = play;
        m.prizeHolder = &prizeHolder;
        m.prize = &prize;
        m.finalScore = &finalScore;
        m.claimTrophyController = &claim;
    });
    matchEnd.AddComponentWith<CanvasAnimationController>(
        [&](CanvasAnimationController& c) { c.canvasManager = &manager; });
}

}  // namespace kickrally::match_scene
