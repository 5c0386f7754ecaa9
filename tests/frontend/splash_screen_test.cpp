// The splash: on the screen from the first frame, its logos one after the other, then the
// first scene loaded behind it, over which it fades before it goes.

#include <gtest/gtest.h>

#include <vector>

#include "frontend/splash_logo.hpp"
#include "frontend/splash_screen_controller.hpp"
#include "platform/scene_manager.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/widgets.hpp"
#include "scenes/scenes.hpp"
#include "tests/support/engine_test.hpp"

namespace frontend_test {
namespace {

using kickrally::SplashLogo;
using kickrally::SplashScreenController;

// The splash is run against three small scenes, from its first frame until its object is
// destroyed. MakeSplash builds one with a chosen number of logos and short, known times, and
// RunUntil steps frames until a load starts, a scene is active or the splash is gone, and returns
// the game time that took. The last test runs the game's own splash from ShowSplashScreen instead.
// Each duration is compared with a slack of a few frames, for which kFrame is the unit.
constexpr float kFrame = 1.0f / 60;

class Splash : public test_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine().scenes().Register("Startup", [](platform::Engine&) {});
        // First is where a splash goes when a test sets nothing else. The object each scene
        // creates shows that its builder has run.
        engine().scenes().Register("First", [](platform::Engine& e) { e.CreateObject("Court"); });
        engine().scenes().Register("Named", [](platform::Engine& e) { e.CreateObject("Menu"); });
        engine().scenes().LoadScene("Startup");
    }

    SplashScreenController& MakeSplash(int logos, float secondsToLoad = 0) {
        platform::SceneObject& object = engine().CreateObject("Splash");
        auto& group = object.AddComponent<platform::CanvasGroup>();
        // The logos are made before the controller, which is given the whole list, in showing
        // order, as it is added.
        std::vector<SplashLogo*> made;
        for (int i = 0; i < logos; ++i) {
            platform::SceneObject& child = engine().CreateObject("Logo", &object);
            auto& canvas = child.AddComponent<platform::CanvasGroup>();
            made.push_back(&child.AddComponentWith<SplashLogo>([&](SplashLogo& l) {
                l.canvas = &canvas;
                l.fadeDuration = 0.5f;
                l.duration = 1;
            }));
        }
        return object.AddComponentWith<SplashScreenController>([&](SplashScreenController& s) {
            s.splashLogos = made;
            s.mainCanvas = &group;
            s.secondsToLoad = secondsToLoad;
            s.fadeDuration = 1;
        });
    }

    // Frames until `done` holds (at most `limit`), and the game time it took.
    template <class Done>
    float RunUntil(Done done, int limit = 1000) {
        // The condition is tested before each frame and once more after the loop, so it must
        // change nothing itself. One that already holds takes no frame and gives 0. A timeout
        // fails the test but lets it go on.
        const float start = now();
        for (int i = 0; i < limit && !done(); ++i) {
            engine().Frame();
        }
        EXPECT_TRUE(done()) << "not within " << limit << " frames";
        return now() - start;
    }

    bool Loading() { return engine().scenes().loading(); }
    bool Loaded(const char* scene) { return engine().scenes().activeSceneName() == scene; }
};

TEST_F(Splash, WithoutLogosTheLoadStartsAfterAFrameAndTheWaitBeforeIt) {
    MakeSplash(0, 0.5f);
    engine().Frame();  // the splash starts
    float waited = RunUntil([&] { return Loading(); });
    // One frame, the 0.5 seconds asked for and a further 0.1 make about 0.617 seconds, give or
    // take 0.025.
    EXPECT_NEAR(waited, kFrame + 0.5f + 0.1f, 1.5f * kFrame);
}

TEST_F(Splash, LogosFadeInHoldAndFadeOutOneAfterTheOther) {
    SplashScreenController& splash = MakeSplash(2);
    platform::CanvasGroup& first = *splash.splashLogos[0]->canvas;
    platform::CanvasGroup& second = *splash.splashLogos[1]->canvas;
    EXPECT_EQ(first.alpha, 0) << "invisible until its turn";

    // 0.3 seconds into a fade of 0.5 is about 0.6, in the middle of the bounds below.
    engine().RunFor(0.3f);
    EXPECT_GT(first.alpha, 0.3f);
    EXPECT_LT(first.alpha, 0.8f);
    engine().RunFor(0.7f);
    EXPECT_FLOAT_EQ(first.alpha, 1) << "held";
    EXPECT_EQ(second.alpha, 0);
    // 2.2 seconds in all: the first logo has finished and the second has begun its fade-in.
    engine().RunFor(1.2f);
    EXPECT_EQ(first.alpha, 0) << "gone after its fade-out";
    EXPECT_GT(second.alpha, 0);
    EXPECT_FALSE(Loading()) << "the load waits for the last logo";
}

TEST_F(Splash, IsOnTheScreenFromTheFirstFrameAndFadesOverTheLoadedScene) {
    SplashScreenController& splash = MakeSplash(1);
    platform::CanvasGroup& canvas = *splash.mainCanvas;
    engine().Frame();
    EXPECT_TRUE(splash.gameObject().activeInHierarchy());
    EXPECT_EQ(canvas.alpha, 1);
    EXPECT_TRUE(Loaded("Startup")) << "nothing is loaded before the splash is shown";

    RunUntil([&] { return Loaded("First"); });
    ASSERT_NE(engine().Find("Court"), nullptr);
    ASSERT_NE(engine().Find("Splash"), nullptr) << "kept across the load";
    engine().Frame();
    EXPECT_GT(canvas.alpha, 0.9f) << "still covering the first frames of the scene";

    // The splash takes its canvas group with it, so `canvas` must not be read after this line.
    float fading = RunUntil([&] { return engine().Find("Splash") == nullptr; });
    // The fade lasts the fadeDuration of 1 that MakeSplash sets.
    EXPECT_NEAR(fading, 1, 3 * kFrame);
    // The static pointer has to be cleared with the object, or it would point at a splash that is
    // gone.
    EXPECT_EQ(SplashScreenController::instance, nullptr);
}

TEST_F(Splash, LoadsByNameWhenTheIndexIsZero) {
    SplashScreenController& splash = MakeSplash(0);
    // Set after the component was added but before any frame, which is early enough for the splash
    // to use them.
    splash.startingSceneIndex = 0;
    splash.startingSceneName = "Named";
    RunUntil([&] { return Loaded("Named"); });
}

TEST_F(Splash, TheGamesOwnFirstLoadWaitsForTheLogosAndIsCoveredUntilItIsThere) {
    SplashScreenController& splash = MakeSplash(1);
    bool started = false;
    // A load given here takes the place of the splash's own, so Named comes in rather than First.
    // The splash has to notice a load it did not start itself.
    splash.startingLoad = [&] {
        started = true;
        engine().scenes().LoadSceneAsync("Named");
    };
    engine().RunFor(1.5f);
    EXPECT_FALSE(started) << "the logo is still showing";

    RunUntil([&] { return Loaded("Named"); });
    EXPECT_TRUE(started);
    // RunUntil stops at the first frame that has the scene, so the fade cannot have begun before
    // it.
    EXPECT_EQ(splash.mainCanvas->alpha, 1) << "not yet faded when the scene comes in";
    RunUntil([&] { return engine().Find("Splash") == nullptr; });
}

TEST_F(Splash, TheGamesSplashCoversTheScreenInTheFirstFrameAndHandsOverToTheFirstScene) {
    kickrally::ShowSplashScreen(engine());
    engine().Frame();
    EXPECT_TRUE(platform::EventSystem::IsPointerOverInterface({540, 960}));
    EXPECT_TRUE(platform::EventSystem::IsPointerOverInterface({10, 10})) << "to the corners";

    // The game's own logos keep their own times, so the limit is raised from 1000 frames to 1200,
    // which is 20 seconds.
    RunUntil([&] { return Loaded("First"); }, 60 * 20);
    RunUntil([&] { return engine().Find("SplashScreen") == nullptr; });
    // With the splash gone the same point is free again; if it still counted as interface, the
    // scene underneath would stay covered for the pointer.
    EXPECT_FALSE(platform::EventSystem::IsPointerOverInterface({540, 960}));
}

}  // namespace
}  // namespace frontend_test
