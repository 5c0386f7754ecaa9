// Flying rewards: copies drift out, swoop into the target and vanish; the caller's callback runs
// exactly once, after the last copy, whatever happens to the copies on the way.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/scripted_animation.hpp"
#include "frontend/scripted_animation_controller.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/scene_manager.hpp"
#include "platform/template_store.hpp"
#include "platform/widgets.hpp"
#include "tests/support/engine_test.hpp"

namespace {

using kickrally::ScriptedAnimation;
using kickrally::ScriptedAnimationConfig;
using kickrally::ScriptedAnimationController;
using platform::SceneObject;
using platform::Vec3;

// Rewards are launched from a fixed source to a target on a canvas, and the tests step frames
// until the callback has run. The fixture counts callbacks, counts the copies alive by their
// ScriptedAnimationController, and collects the log, so a test can tell how a flight ended as well
// as that it did. The parameterised suite cuts flights short with a scene load, and the last test
// checks the config builder without an engine.
constexpr Vec3 kSource{-200, -300, 0};
constexpr Vec3 kTarget{350, 680, 0};

class FlyingReward : public test_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Flight times are randomised; a fixed seed makes each run draw the same ones.
        platform::Random::Seed(7);
        engine().templates().Register(
            "Test/Coin", [](SceneObject& root) { root.AddComponent<platform::Image>(); });
        engine().scenes().Register("Next", [](platform::Engine&) {});
        coin = engine().templates().Load("Test/Coin");
        canvas = &engine().CreateObject("Canvas").AddComponent<platform::Canvas>();
        target = &engine().CreateObject("Counter", &canvas->gameObject());
        target->SetPosition(kTarget);
        // The listener writes into this fixture's log, so it must be unsubscribed before the
        // fixture goes. TearDown does that first, before the engine is taken down.
        logListener = platform::Log::Subscribe([this](const std::string& line, const std::string&,
                                                      platform::LogLevel) { log.push_back(line); });
    }
    void TearDown() override {
        platform::Log::Unsubscribe(logListener);
        EngineTest::TearDown();
    }

    void Launch(int quantity, float duration = 0.25f, float spread = 0.05f) {
        // The 1 after the quantity is the scale, so these copies fly at full size; the landing
        // test passes its own scale instead.
        ScriptedAnimation::ScreenAnimation(*coin, kSource, *target, *canvas, duration, quantity, 1,
                                           spread, [this] {
                                               ++callbacks;
                                               // Counted inside the callback, to catch what is
                                               // still alive at that very moment.
                                               copiesAtCallback = Copies();
                                           });
    }

    int Copies() {
        return static_cast<int>(engine().FindObjectsOfType<ScriptedAnimationController>().size());
    }
    SceneObject& FirstCopy() {
        return engine().FindObjectOfType<ScriptedAnimationController>()->gameObject();
    }

    // Frames until the callback has run, at most `limit`.
    int FramesUntilCallback(int limit = 600) {
        int frames = 0;
        while (callbacks == 0 && frames < limit) {
            engine().Frame();
            ++frames;
        }
        return frames;
    }

    const SceneObject* coin = nullptr;
    platform::Canvas* canvas = nullptr;
    SceneObject* target = nullptr;
    int callbacks = 0;
    // -1 means the callback has not run, which a count of 0 copies could not tell apart.
    int copiesAtCallback = -1;
    std::vector<std::string> log;
    platform::Log::ListenerId logListener = 0;
};

TEST_F(FlyingReward, ThirtyCoinsRunTheCallbackOnceAfterTheLastHasLanded) {
    Launch(30);
    // No frame has run yet: the launch itself creates all the copies.
    EXPECT_EQ(Copies(), 30);
    EXPECT_EQ(canvas->sortOrder, 30) << "drawn above everything else";

    FramesUntilCallback();
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(copiesAtCallback, 1) << "only the last copy, as it goes";
    // Two more seconds, long enough to show up a second callback or a copy left behind.
    engine().RunFrames(120);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(Copies(), 0);
}

TEST_F(FlyingReward, AQuantityOfZeroRunsTheCallbackAtOnceAndCreatesNothing) {
    Launch(0);

    // The callback has run before Launch returns, so a caller must be ready for it that early.
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(Copies(), 0);
}

TEST_F(FlyingReward, ANegativeQuantityCreatesNothingAndNeverCallsBack) {
    // Unlike zero, a negative quantity gives no callback at all, so nothing that waits for one
    // would go on.
    Launch(-3);
    engine().RunFrames(120);

    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(Copies(), 0);
}

// The trophy claim: one copy, no scatter, half its randomised second out and half in.
TEST_F(FlyingReward, OneCopyWithoutSpreadFliesStraightAndVanishesAtTheTarget) {
    Launch(1, 1, 0);
    SceneObject& copy = FirstCopy();
    auto& controller = *copy.GetComponent<ScriptedAnimationController>();
    EXPECT_EQ(copy.position(), kSource);
    // Without spread the point between the two halves of the flight is the source itself.
    EXPECT_EQ(controller.midPoint, kSource);
    // The one second asked for may vary by a quarter either way.
    EXPECT_GE(controller.duration, 0.75f);
    EXPECT_LE(controller.duration, 1.25f);
    // Copied now, because the controller is gone with its copy once the flight is over.
    float duration = controller.duration;

    int frames = FramesUntilCallback();
    float seconds = static_cast<float>(frames) / 60;
    // Two frames of slack: a flight of 1 second may take 58 to 62 frames.
    EXPECT_NEAR(seconds, duration, 2.0f / 60);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(FlyingReward, ACopyLandsOnTheTargetShrunkAndFlattened) {
    Vec3 landedAt, landedScale;
    // The last copy still exists while the callback runs, so its place and scale can be read here
    // and no later. The count must go up too, or FramesUntilCallback would run to its limit.
    ScriptedAnimation::ScreenAnimation(*coin, kSource, *target, *canvas, 1, 1, 0.6f, 0, [&] {
        landedAt = FirstCopy().position();
        landedScale = FirstCopy().localScale();
        ++callbacks;
    });
    FramesUntilCallback();

    EXPECT_EQ(landedAt, kTarget);
    // Width and height end at 0.7 of the scale asked for, 0.6 * 0.7 = 0.42, while the depth keeps
    // the full 0.6.
    EXPECT_NEAR(landedScale.x, 0.42f, 1e-6f);
    EXPECT_NEAR(landedScale.y, 0.42f, 1e-6f);
    EXPECT_EQ(landedScale.z, 0.6f);
}

struct LoadCase {
    const char* name;
    bool canvasKeptAcrossLoads;
};

// Runs the same load with a canvas that outlives the scene and with one that goes with it; the
// copies must end either way.
class FlyingRewardOverALoad : public FlyingReward, public testing::WithParamInterface<LoadCase> {};

TEST_P(FlyingRewardOverALoad, ASceneLoadEndsTheFlightAndStillCallsBackOnce) {
    if (GetParam().canvasKeptAcrossLoads) {
        engine().DontDestroyOnLoad(canvas->gameObject());
    }
    Launch(12, 1);
    // Ten frames are a sixth of a second, well short of the 0.75 seconds a flight of 1 takes at
    // least, so all twelve copies are still on their way.
    engine().RunFrames(10);
    ASSERT_EQ(callbacks, 0);

    engine().scenes().LoadScene("Next");
    // Checked without a frame in between: the callback has to come during the load itself.
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Destruindo no load"), 12);
    engine().RunFrames(120);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(Copies(), 0);
    engine().scenes().LoadScene("Next");
    EXPECT_EQ(callbacks, 1) << "a later load finds nothing left in flight";
}

INSTANTIATE_TEST_SUITE_P(Canvases, FlyingRewardOverALoad,
                         testing::Values(LoadCase{"OnACanvasKeptAcrossLoads", true},
                                         LoadCase{"OnTheLoadedAwaySceneCanvas", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptedAnimationConfigBuilder, SettersChainAndCallbacksAddUp) {
    std::vector<int> order;
    ScriptedAnimationConfig config;
    EXPECT_EQ(config.layerName, "AboveAll");
    EXPECT_EQ(config.orderId, 30);
    EXPECT_EQ(config.scale, 1.0f / 3.0f);
    EXPECT_EQ(config.spread, 50);

    config.SetQuantity(5).SetDuration(0.25f).SetType("coins").AddCallback(
        [&] { order.push_back(1); });
    // An empty callback can be added: it does nothing when called and does not displace the two
    // before it, which run in the order they were added.
    config.AddCallback([&] { order.push_back(2); }).AddCallback({});
    config.callback();

    EXPECT_EQ(config.quantity, 5);
    EXPECT_EQ(config.type, "coins");
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

}  // namespace
