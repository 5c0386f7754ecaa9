// The match scene's tutorial: the first-swipe hint (a hand that swipes up the screen, drawing a
// line that grows warmer as it stretches) and the first-return instruction.

#include "frontend/kick_hint.hpp"
#include "frontend/shown_with.hpp"
#include "match_aids/swipe_tutorial_helper.hpp"
#include "match_aids/tutorial_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/screen_anchor.hpp"
#include "platform/widgets.hpp"
#include "scenes/interface_parts.hpp"
#include "scenes/match_scene.hpp"

namespace kickrally::match_scene {

using platform::Engine;
using platform::SceneObject;

namespace {
// The hint sits low in the view, this far in front of the camera.
constexpr Vec3 kHintInView{0, -1.1f, 4};

// The hand's canvas, drawn over the screen where the hint's following point is.
SceneObject& BuildHand(Engine& engine, SceneObject& followingPoint) {
    SceneObject& canvas = engine.CreateObject("TutorialHand");
    canvas.AddComponentWith<platform::Canvas>([](platform::Canvas& c) { c.sortOrder = 6; });
    SceneObject& anchor = engine.CreateObject("Anchor", &canvas);
    // The picture's fingertip, near the top of its left half, rests on the following point.
    SceneObject& hand = Child(anchor, "Hand", {6, -77});
    Picture(hand, {100, 157}, Rgba::White()).sprite = "tutorial/hand";
    canvas.AddComponentWith<platform::ScreenAnchor>([&](platform::ScreenAnchor& a) {
        a.target = &followingPoint;
        a.widget = &anchor;
    });
    // The hand shows a swipe; the keys and the stick are told in words, where the return's
    // instruction will stand.
    SceneObject& backing = Child(canvas, "Backing", {0, -420});
    Picture(backing, {900, 150}, {0.05f, 0.08f, 0.16f, 0.7f});
    platform::Text& caption =
        Label(canvas, "Caption", {0, -420}, {880, 120}, "",
              {.fontSize = text_size::kLarge, .color = {1, 0.9f, 0.3f, 1}, .bestFit = true});
    caption.gameObject().AddComponentWith<KickHint>([&](KickHint& h) {
        h.text = &caption;
        h.keyboard = "Aim, then press {0} to serve!";
        h.gamepad = "Tilt the stick, then press {0} to serve!";
        h.backing = &backing;
    });
    return canvas;
}

SceneObject& BuildInstruction(Engine& engine) {
    SceneObject& canvas = engine.CreateObject("SwipeInstruction");
    canvas.AddComponentWith<platform::Canvas>([](platform::Canvas& c) { c.sortOrder = 6; });
    Picture(Child(canvas, "Backing", {0, -420}), {900, 150}, {0.05f, 0.08f, 0.16f, 0.7f});
    KickHintFor(
        Label(canvas, "Text", {0, -420}, {880, 120}, "Swipe to kick it back!",
              {.fontSize = text_size::kLarge, .color = {1, 0.9f, 0.3f, 1}, .bestFit = true}),
        "Aim, then press {0} to kick it back!", "Tilt the stick, then press {0} to kick it back!");
    canvas.SetActive(false);
    return canvas;
}
}  // namespace

void BuildTutorial(Engine& engine, GameAssets& assets) {
    SceneObject* camera = engine.Find("Main Camera");
    SceneObject& hint = engine.CreateObject("SwipeTutorial", camera);
    hint.SetLocalPosition(kHintInView);
    SceneObject& start = engine.CreateObject("StartingPoint", &hint);
    SceneObject& follow = engine.CreateObject("FollowingPoint", &hint);
    SceneObject& hand = BuildHand(engine, follow);
    SceneObject& lineObject = engine.CreateObject("TutorialLine");
    auto& line = lineObject.AddComponentWith<platform::LineWidget>(
        [](platform::LineWidget& l) { l.width = 0.06f; });
    SceneObject& instruction = BuildInstruction(engine);
    hint.SetActive(false);
    hand.SetActive(false);

    SceneObject& object = engine.CreateObject("TutorialManager");
    auto& manager = object.AddComponentWith<TutorialManager>([&](TutorialManager& t) {
        t.startingPoint = &start;
        t.followingPoint = &follow;
        t.lineRenderer = &line;
        t.initialColor = {1, 1, 1, 0.9f};
        t.endColor = {1, 0.55f, 0.1f, 1};
        t.swipeTutorial = &hint;
        t.swipeInstruction = &instruction;
        t.slowMotion = 0.4f;
    });
    hint.AddComponentWith<platform::Animator>(
        [&](platform::Animator& a) { a.SetController(assets.Animation("tutorial_hand")); });
    hint.AddComponentWith<ShownWith>([&](ShownWith& s) { s.shown = &hand; });
    hint.AddComponentWith<SwipeTutorialHelper>(
        [&](SwipeTutorialHelper& h) { h.tutorialManager = &manager; });
}

}  // namespace kickrally::match_scene
