// The loading screen: shown over a scene load only once it has taken more than a frame, with
// its dots lit one at a time and its circle turning clockwise.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frontend/loading_circle_animation.hpp"
#include "frontend/loading_screen_animation.hpp"
#include "platform/scene_manager.hpp"
#include "scenes/scenes.hpp"
#include "tests/support/engine_test.hpp"

namespace frontend_test {
namespace {

// These tests step an engine frame by frame and look at what the loading screen has on show.
// Loading checks when the indicator comes and goes around a scene load, with two empty scenes to
// switch between. LoadingDots and the circle's test put a single animation on bare objects, so
// neither needs a scene load to run.
class Loading : public test_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine().scenes().Register("Court", [](platform::Engine&) {});
        engine().scenes().Register("Beach", [](platform::Engine&) {});
        engine().scenes().LoadScene("Court");
        kickrally::BuildLoadingScreen(engine());
        engine().Frame();
    }

    bool Shown() { return engine().Find("Indicator") != nullptr; }
};

TEST_F(Loading, ALoadLongerThanAFrameShowsTheIndicatorUntilTheSceneIsThere) {
    auto load = engine().scenes().LoadSceneAsync("Beach");
    // The indicator is due in the second frame after the request, so the two frames are checked
    // one by one.
    engine().Frame();
    EXPECT_FALSE(Shown()) << "not in the frame the load was asked for";
    engine().Frame();
    EXPECT_TRUE(Shown());
    while (!load->isDone) {
        engine().Frame();
    }
    EXPECT_FALSE(Shown());
}

TEST_F(Loading, AnImmediateLoadShowsNothing) {
    // LoadScene finishes within the call. Three frames are watched because an indicator would come
    // a frame late, as in the load above, and a single check could miss it.
    engine().scenes().LoadScene("Beach");
    for (int i = 0; i < 3; ++i) {
        engine().Frame();
        EXPECT_FALSE(Shown());
    }
}

class LoadingDots : public test_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        dots = &engine().CreateObject("Dots");
        dot1 = &engine().CreateObject("Dot1", dots);
        dot2 = &engine().CreateObject("Dot2", dots);
        dot3 = &engine().CreateObject("Dot3", dots);
    }
    // One character for each dot, in order: "o" when it is switched on and "." when it is off, so
    // "o.." means the first alone.
    std::string Lit() {
        std::string lit;
        for (platform::SceneObject* dot : {dot1, dot2, dot3}) {
            lit += dot->activeSelf() ? "o" : ".";
        }
        return lit;
    }
    void RunFor(float seconds) { engine().RunFor(seconds); }

    platform::SceneObject* dots = nullptr;
    platform::SceneObject* dot1 = nullptr;
    platform::SceneObject* dot2 = nullptr;
    platform::SceneObject* dot3 = nullptr;
};

TEST_F(LoadingDots, LightOneAtATimeFromTheFirstToTheThird) {
    dots->AddComponentWith<kickrally::LoadingScreenAnimation>(
        [&](kickrally::LoadingScreenAnimation& a) {
            a.dot1 = dot1;
            a.dot2 = dot2;
            a.dot3 = dot3;
        });
    // The samples fall at 0.75, 1.25, 1.75 and 2.25 seconds. Each must find the next dot lit and
    // the one before it dark, and the fourth is back at the first.
    RunFor(0.75f);
    EXPECT_EQ(Lit(), "o..");
    RunFor(0.5f);
    EXPECT_EQ(Lit(), ".o.");
    RunFor(0.5f);
    EXPECT_EQ(Lit(), "..o");
    RunFor(0.5f);
    EXPECT_EQ(Lit(), "o..") << "and round again";
}

class LoadingCircleTurn : public test_support::EngineTest {};

TEST_F(LoadingCircleTurn, CarriesItsMarkClockwiseAtItsTurnsPerSecond) {
    platform::SceneObject& circle = engine().CreateObject("Circle");
    platform::SceneObject& mark = engine().CreateObject("Mark", &circle);
    circle.AddComponentWith<kickrally::LoadingCircleAnimation>(
        [&](kickrally::LoadingCircleAnimation& c) {
            c.mark = &mark;
            c.radius = 40;
            c.duration = 1;
        });
    // At 60 frames a second, 15 frames are 0.25 seconds, which with a duration of 1 is a quarter
    // of a turn.
    engine().RunFrames(15);  // a quarter of a second
    // A quarter turn clockwise from twelve o'clock is three o'clock.
    EXPECT_NEAR(mark.localPosition().x, 40, 0.5f);
    // With a radius of 40 the mark goes from (0, 40) at the top to (40, 0) at the right.
    EXPECT_NEAR(mark.localPosition().y, 0, 0.5f);
    // Angles grow anticlockwise, so a clockwise quarter is -90 degrees, read back as 270.
    EXPECT_NEAR(circle.localEulerAngles().z, 270, 0.5f) << "a quarter turn back from 360";
}

}  // namespace
}  // namespace frontend_test
