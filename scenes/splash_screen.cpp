// The splash at the game's start, with the game's own logos, and the loading screen shown over
// any scene load that takes more than a frame.

#include "frontend/loading_circle_animation.hpp"
#include "frontend/loading_screen.hpp"
#include "frontend/loading_screen_animation.hpp"
#include "frontend/splash_logo.hpp"
#include "frontend/splash_screen_controller.hpp"
#include "platform/widgets.hpp"
#include "scenes/interface_parts.hpp"
#include "scenes/scenes.hpp"

namespace kickrally {

using platform::Engine;
using platform::Rgba;
using platform::SceneObject;
using platform::Vec2;

namespace {

constexpr Rgba kBackdrop{0.04f, 0.06f, 0.14f, 1};
constexpr Rgba kAccent{1, 0.8f, 0.2f, 1};
constexpr Rgba kCourt{0.16f, 0.45f, 0.85f, 1};

// A radius of half the height gives round ends, as on the court (36 high, radius 18), and half of
// a square's side gives a circle, as on the ball (150, radius 75).
platform::Image& Shape(SceneObject& parent, const char* name, Vec2 at, Vec2 size, Rgba colour,
                       float radius) {
    return Picture(Child(parent, name, at), size, colour, radius);
}

// Gives a splash page its own canvas group, which the SplashLogo drives. Whatever belongs to the
// page must hang under the returned logo's object, or it will not fade with it. Both pages share
// these timings.
SplashLogo& Logo(SceneObject& canvas, const char* name) {
    SceneObject& object = Child(canvas, name, {0, 0});
    auto& group = object.AddComponent<platform::CanvasGroup>();
    return object.AddComponentWith<SplashLogo>([&](SplashLogo& l) {
        l.canvas = &group;
        l.fadeDuration = 0.5f;
        l.duration = 1.2f;
    });
}

// The game's mark: a ball in flight over a court with its net, and the name under it.
SplashLogo& GameMark(SceneObject& canvas) {
    SplashLogo& logo = Logo(canvas, "GameMark");
    SceneObject& mark = logo.gameObject();
    Shape(mark, "Court", {0, 60}, {640, 36}, kCourt, 18);
    Shape(mark, "Net", {0, 150}, {22, 200}, Rgba::White(), 11);
    // Shares the ball's x of 170, so it reads as lying straight under it. The ball's lower edge,
    // 330 - 75 = 255, just clears the top of the net at 150 + 100 = 250.
    Shape(mark, "BallShadow", {170, 96}, {120, 26}, {0, 0, 0, 0.35f}, 13);
    Shape(mark, "LogoBall", {170, 330}, {150, 150}, kAccent, 75);
    Label(mark, "Name", {0, -120}, {960, 200}, "KICKRALLY", {.fontSize = 170, .bestFit = true});
    Label(mark, "Line", {0, -260}, {900, 80}, "a kick-volley duel over the net",
          {.fontSize = text_size::kButton, .color = kAccent, .bestFit = true});
    return logo;
}

// How to play, in one gesture: swipe up to kick.
SplashLogo& HowToPlay(SceneObject& canvas) {
    SplashLogo& logo = Logo(canvas, "HowToPlay");
    SceneObject& card = logo.gameObject();
    // Reaches from -310 to 310, which holds the arrow and both lines of text; the lowest line ends
    // at -235.
    Shape(card, "Card", {0, 0}, {820, 620}, {0.1f, 0.14f, 0.28f, 1}, 60);
    Child(card, "Arrow", {0, 120}).AddComponentWith<platform::Image>([](platform::Image& i) {
        i.size = {220, 220};
        i.icon = platform::Icon::ArrowUp;
        i.color = kAccent;
    });
    Label(card, "Swipe", {0, -100}, {740, 110}, "Swipe to kick", {.fontSize = 80, .bestFit = true});
    Label(card, "Aim", {0, -200}, {740, 70}, "its direction and length aim the ball",
          {.fontSize = 44, .bestFit = true});
    return logo;
}

// Takes one size for both sides and half of it as the radius, so the shape stays a circle at any
// size.
SceneObject& Dot(SceneObject& parent, const char* name, Vec2 at, float size) {
    return Shape(parent, name, at, {size, size}, kAccent, size / 2).gameObject();
}

}  // namespace

// Sort order 100 puts the splash over the loading screen's 90 and the shop's 25. The group on the
// canvas covers the backdrop and the logos together, apart from the group each logo has for its
// own fade.
SplashScreenController& ShowSplashScreen(Engine& engine) {
    SceneObject& canvas = engine.CreateObject("SplashScreen");
    canvas.AddComponentWith<platform::Canvas>([](platform::Canvas& c) { c.sortOrder = 100; });
    auto& group = canvas.AddComponent<platform::CanvasGroup>();
    // It also keeps the pointer from what lies under it.
    Backdrop(Child(canvas, "Backdrop", {}), kBackdrop);
    // Braced initialisers are evaluated from left to right, so the game's mark is built first and
    // also stands first in the list the controller receives.
    std::vector<SplashLogo*> logos{&GameMark(canvas), &HowToPlay(canvas)};
    return canvas.AddComponentWith<SplashScreenController>([&](SplashScreenController& s) {
        s.splashLogos = logos;
        s.mainCanvas = &group;
        s.secondsToLoad = 0;
        s.fadeDuration = 0.6f;
    });
}

// Everything visible hangs under one indicator object, so the whole display can be switched
// through a single pointer.
void BuildLoadingScreen(Engine& engine) {
    SceneObject& canvas = engine.CreateObject("LoadingScreen");
    canvas.AddComponentWith<platform::Canvas>([](platform::Canvas& c) { c.sortOrder = 90; });
    SceneObject& indicator = Child(canvas, "Indicator", {0, -640});
    Shape(indicator, "Plate", {0, 0}, {360, 300}, {0.04f, 0.06f, 0.14f, 0.8f}, 40);
    SceneObject& circle = Child(indicator, "Circle", {0, 50});
    Shape(circle, "Disk", {0, 0}, {120, 120}, {1, 1, 1, 0.15f}, 60);
    // Starts 40 above the centre, matching the radius given to the animation below, so it begins
    // on its circle. With its own radius of 16 it reaches 56 and stays inside the disk's 60.
    // Change the two 40s together.
    SceneObject& mark = Dot(circle, "Mark", {0, 40}, 32);
    circle.AddComponentWith<LoadingCircleAnimation>([&](LoadingCircleAnimation& c) {
        c.mark = &mark;
        c.radius = 40;
    });
    // The dots stand 60 apart and are 28 wide, which leaves gaps of 32 between them.
    SceneObject& dots = Child(indicator, "Dots", {0, -80});
    SceneObject& dot1 = Dot(dots, "Dot1", {-60, 0}, 28);
    SceneObject& dot2 = Dot(dots, "Dot2", {0, 0}, 28);
    SceneObject& dot3 = Dot(dots, "Dot3", {60, 0}, 28);
    dots.AddComponentWith<LoadingScreenAnimation>([&](LoadingScreenAnimation& a) {
        a.dot1 = &dot1;
        a.dot2 = &dot2;
        a.dot3 = &dot3;
    });
    // Sits on the canvas and not on the indicator, so switching the indicator off leaves the
    // object that carries this component active.
    canvas.AddComponentWith<LoadingScreen>([&](LoadingScreen& l) { l.indicator = &indicator; });
}

}  // namespace kickrally
