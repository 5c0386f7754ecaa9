// The match scene's overlay: the start screen, the win screen with the prize, the loss screen,
// the curtain between points and the cover before the next scene. The screens that slide in
// wait above the screen; the overlay animation moves them into view.

#include "frontend/focus_on_appear.hpp"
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
// Used for each button made by OverlayButton, including the champion screen's claim button, so the
// gaps between stacked buttons depend on it.
constexpr Vec2 kButtonSize{520, 150};
// Slightly see-through, so the court still shows behind the win and loss panels. The curtain and
// the cover use an alpha of 1 because they have to hide the scene.
constexpr Rgba kPanelColor{0.05f, 0.08f, 0.16f, 0.88f};

// A one-line label's box across the overlay, a little taller than its text.
Vec2 LineBox(float fontSize) {
    // The 960 width is what the shrinking lines are fitted into; the height follows the font, so a
    // size of 48 gets a box of about 77.
    return {960, fontSize * 1.6f};
}

// Returns the screen and hands its play button back through the reference. Unlike the sliding
// screens it stands in its final place from the start and is shown by switching it on.
SceneObject& BuildStartScreen(SceneObject& canvas, const GameAssets& assets,
                              platform::Button*& play) {
    SceneObject& screen = Child(canvas, "StartScreen", {0, 0});
    // Built hidden, so that nothing on it wakes before the overlay shows it.
    screen.SetActive(false);
    Backdrop(screen, {0.02f, 0.04f, 0.1f, 0.55f});
    // Every line of the overlay shrinks to the screen's width in the longest language.
    Label(screen, "Title", {0, 560}, LineBox(text_size::kTitle), "Kick Rally",
          {.fontSize = text_size::kTitle, .color = palette::kGold, .bestFit = true});
    KickHintFor(Label(screen, "Hint", {0, 400}, LineBox(48), "Swipe to kick the ball over the net",
                      {.fontSize = 48, .bestFit = true}),
                "Aim, then press {0} to kick the ball over the net",
                "Tilt the stick, then press {0} to kick the ball over the net");
    play = &OverlayButton(screen, "StartScreenButton", {0, 220}, "Play");
    BuildStartMenu(screen, assets);
    return screen;
}

// Under a match-end panel's own button.
void AddSaveReplayButton(SceneObject& screen) {
    // The panels' own buttons are centred at -420 and end at -495; this one starts at -525, which
    // leaves a gap of 30. Both panels get a button of this name, so a search by name has to start
    // from the right panel.
    OverlayButton(screen, "SaveReplayButton", {0, -600}, "Save replay")
        .gameObject()
        .AddComponent<SaveReplayButton>();
}

}  // namespace

// Gives the overlay's buttons one look, also for the champion screen, so a change of colour or
// font belongs here and not at the callers.
platform::Button& OverlayButton(SceneObject& parent, const char* name, Vec2 at,
                                const char* caption) {
    GameButtonLook look;
    look.size = kButtonSize;
    look.face = palette::kButtonOrange;
    look.fontSize = text_size::kLarge;
    return BuildGameButton(parent, name, at, caption, look);
}

// Starts a full reference height above its parent's centre. A screen made here stays out of view
// until something moves it, so it needs no hiding.
SceneObject& OverlayScreen(SceneObject& parent, const char* name, Rgba color) {
    SceneObject& screen = Child(parent, name, {0, kOffScreen});
    Backdrop(screen, color, true);
    return screen;
}

// Builds the screens first, then the components that point into them: the manager needs the
// finished buttons, texts and claim controller, and the animation controller needs the manager.
void BuildOverlay(Engine& engine, const GameAssets& assets) {
    SceneObject& canvas = engine.CreateObject("Overlay");
    // The highest order beside the coin counter's 5 and the pick-up labels' 4, so the overlay
    // covers both.
    auto& surface =
        canvas.AddComponentWith<platform::Canvas>([](platform::Canvas& c) { c.sortOrder = 10; });
    platform::Button* play = nullptr;
    SceneObject& startScreen = BuildStartScreen(canvas, assets, play);

    // The parent of the five sliding screens, which lets one animator drive them all. The start
    // screen hangs directly from the canvas, apart from that animation.
    SceneObject& matchEnd = Child(canvas, "MatchEnd", {0, 0});
    SceneObject& curtain = OverlayScreen(matchEnd, "Curtain", {0.04f, 0.06f, 0.14f, 1});
    Label(curtain, "Caption", {0, 0}, LineBox(text_size::kBanner), "Next point",
          {.fontSize = text_size::kBanner, .color = palette::kGold, .bestFit = true});

    SceneObject& win = OverlayScreen(matchEnd, "WinScreen", kPanelColor);
    Label(win, "Title", {0, 420}, LineBox(text_size::kTitle), "You won!",
          {.fontSize = text_size::kTitle, .color = palette::kGold, .bestFit = true});
    // Groups the caption, the amount and the word below it, so the manager can handle the prize as
    // one object. Positions inside are relative to it: the caption at 110 ends up at 60 + 110 =
    // 170 on the panel.
    SceneObject& prizeHolder = Child(win, "PrizeHolder", {0, 60});
    Label(prizeHolder, "PrizeCaption", {0, 110}, LineBox(text_size::kCaption), "Prize",
          {.fontSize = text_size::kCaption, .bestFit = true});
    // Left empty, as the amount is known only once a match is won; the manager gets the pointer.
    // The final score on the loss screen works the same way.
    platform::Text& prize =
        Label(prizeHolder, "Prize", {0, 0}, LineBox(text_size::kHeadline), "",
              {.fontSize = text_size::kHeadline, .color = palette::kGold, .bestFit = true});
    Label(prizeHolder, "Coins", {0, -100}, LineBox(text_size::kCaption), "coins",
          {.fontSize = text_size::kCaption, .bestFit = true});
    platform::Button& next = OverlayButton(win, "NextMatchButton", {0, -420}, "Next match");
    AddSaveReplayButton(win);
    // Tied to the main button and not to the save button below it, so a player without a pointer
    // lands on the way forward.
    win.AddComponentWith<FocusOnAppear>([&](FocusOnAppear& f) { f.button = &next; });

    SceneObject& lose = OverlayScreen(matchEnd, "LoseScreen", kPanelColor);
    Label(lose, "Title", {0, 420}, LineBox(text_size::kTitle), "You lost",
          {.fontSize = text_size::kTitle, .bestFit = true});
    Label(lose, "ScoreCaption", {0, 200}, LineBox(text_size::kCaption), "Final score",
          {.fontSize = text_size::kCaption, .bestFit = true});
    platform::Text& finalScore = Label(lose, "FinalScore", {0, 60}, LineBox(text_size::kTitle), "",
                                       {.fontSize = text_size::kTitle, .bestFit = true});
    Label(lose, "Hint", {0, -120}, LineBox(text_size::kCaption), "Try this opponent again",
          {.fontSize = text_size::kCaption, .bestFit = true});
    platform::Button& retry = OverlayButton(lose, "RetryButton", {0, -420}, "Retry");
    AddSaveReplayButton(lose);
    lose.AddComponentWith<FocusOnAppear>([&](FocusOnAppear& f) { f.button = &retry; });

    // Takes the overlay's canvas as well as the parent, because the claimed trophy and the star
    // fly across that canvas.
    ClaimTrophyController& claim = BuildChampionScreen(matchEnd, surface, assets);

    SceneObject& cover = OverlayScreen(matchEnd, "Cover", {0.02f, 0.03f, 0.08f, 1});
    Label(cover, "Caption", {0, 0}, LineBox(text_size::kBanner), "Get ready",
          {.fontSize = text_size::kBanner, .bestFit = true});

    auto& animator = matchEnd.AddComponentWith<platform::Animator>(
        [&](platform::Animator& a) { a.SetController(assets.Animation("overlay")); });
    // Stores the play button as the pointer BuildStartScreen filled in; the other parts are
    // references whose addresses are taken here.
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
    // Sits on the same object as the animator, while the manager sits on the canvas above, so the
    // link between them has to be set by hand.
    matchEnd.AddComponentWith<CanvasAnimationController>(
        [&](CanvasAnimationController& c) { c.canvasManager = &manager; });
}

}  // namespace kickrally::match_scene
