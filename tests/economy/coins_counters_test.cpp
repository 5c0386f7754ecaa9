// The two coin counters: the match screen's counts to each new balance (after its "show" when
// it has one) and tells when it is done, coins fly into its icon; a menu screen's counts only
// while its screen is open and shows the balance as it is whenever the screen opens.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "economy/coins_hud.hpp"
#include "economy/coins_manager.hpp"
#include "economy/coins_tracker.hpp"
#include "frontend/scripted_animation_controller.hpp"
#include "match/global_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/settings_store.hpp"
#include "platform/template_store.hpp"
#include "platform/widgets.hpp"
#include "tests/support/engine_test.hpp"

namespace {

using kickrally::CoinsHUD;
using kickrally::CoinsManager;
using kickrally::CoinsTracker;
using platform::SceneObject;

// Puts a coin counter on a bare screen, changes the balance through CoinsManager and reads the
// label frame by frame. StartWithBalance comes first in the tests, so the manager's opening
// announcement is over before a counter exists. AddHud then builds the match screen's counter,
// with or without a "show" animation, while the tracker tests build a menu counter on their own
// screen object. Watch records what the label shows, and finishedAt the moments at which the end
// of a count is announced.
class CoinCounters : public test_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        CoinsManager::onCoinsAnimationFinished +=
            kickrally::Delegate<void()>::FromFunction([this] { finishedAt.push_back(now()); });
    }

    // The balance is read, and first shown, before any counter exists.
    void StartWithBalance(int coins) {
        // Stored before the manager is added, because it reads its balance when it is created.
        engine().settings().SetInt("coins", coins);
        engine().CreateObject("CoinsManager").AddComponent<CoinsManager>();
        engine().Frame();
    }

    platform::Text& Label(SceneObject& parent) {
        return engine().CreateObject("CoinsText", &parent).AddComponent<platform::Text>();
    }

    CoinsHUD& AddHud(bool withShowAnimation) {
        SceneObject& object = engine().CreateObject("CoinsHUD");
        auto& canvas = object.AddComponent<platform::Canvas>();
        // The animator is optional, and its presence is what separates the two counting cases.
        if (withShowAnimation) {
            object.AddComponent<platform::Animator>().SetController(ShowController());
        }
        platform::Text& text = Label(object);
        SceneObject& icon = engine().CreateObject("CoinIcon", &object);
        icon.SetPosition({350, 680, 0});
        // The coin has to be registered before the lambda below can load it by the same name.
        engine().templates().Register(
            "Test/Coin", [](SceneObject& root) { root.AddComponent<platform::Image>(); });
        return object.AddComponentWith<CoinsHUD>([&](CoinsHUD& hud) {
            hud.coinsText = &text;
            hud.coinsTarget = &icon;
            hud.screenAnimationCoin = engine().templates().Load("Test/Coin");
            hud.canvas = &canvas;
        });
    }

    // The controller has the "show" flag but no transitions, so raising the flag changes no state
    // and a test can read the flag by itself.
    static std::shared_ptr<const platform::AnimatorController> ShowController() {
        return platform::AnimatorController::FromJson(nlohmann::json::parse(R"({
                "parameters": [{"name": "show", "type": "bool"}],
                "defaultState": "Hidden",
                "states": [{"name": "Hidden", "length": 1, "loop": true}],
                "transitions": []
            })"),
                                                      "coins_hud.json");
    }

    // The label's text at each frame for `seconds`.
    std::vector<std::string> Watch(const platform::Text& label, float seconds) {
        std::vector<std::string> shown;
        // Sixty frames make a second, so 2 seconds give 120 entries, and entry 0 is the text after
        // one frame.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            engine().Frame();
            shown.push_back(label.text);
        }
        return shown;
    }

    std::vector<float> finishedAt;
};

struct CountingCase {
    const char* name;
    bool withShowAnimation;
    // Seconds from the change of balance to the first step of the count: none without an
    // animation, 0.3 when the counter has to be shown first.
    float countStarts;
};

class HudCounting : public CoinCounters, public testing::WithParamInterface<CountingCase> {};

TEST_P(HudCounting, CountsFrom100To130ThenTellsHalfASecondLater) {
    StartWithBalance(100);
    CoinsHUD& hud = AddHud(GetParam().withShowAnimation);
    // The counter came too late for the opening announcement, so a level load is what puts "100"
    // on it.
    kickrally::GlobalManager::onLevelLoaded.Raise();
    ASSERT_EQ(hud.coinsText->text, "100");

    float changedAt = now();
    CoinsManager::ChangeCoins(30);
    std::vector<std::string> shown = Watch(*hud.coinsText, 2);

    auto first = [&](const std::string& text) {
        auto it = std::find(shown.begin(), shown.end(), text);
        // The 1 is added because entry 0 is already one frame old. A text that never appears gives
        // 121 / 60, about 2.02 seconds, which is far from the times expected for "101" and "115".
        return static_cast<float>(it - shown.begin() + 1) / 60;
    };
    float countEnds = GetParam().countStarts + hud.coinsTextAnimationDuration;
    EXPECT_NEAR(first("101"), GetParam().countStarts, 3.0f / 60) << "counting starts";
    // 115 lies midway between 100 and 130, so reaching it 0.375 seconds into the count shows an
    // even pace. The tolerance of three frames is 0.05 seconds.
    EXPECT_NEAR(first("115"), GetParam().countStarts + 0.375f, 3.0f / 60) << "halfway";
    EXPECT_NEAR(first("130"), countEnds, 3.0f / 60);
    // Compared as numbers: the count may stand still for some frames but must not step back.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end(),
                               [](auto& a, auto& b) { return std::stoi(a) < std::stoi(b); }));
    EXPECT_EQ(shown.back(), "130");
    ASSERT_EQ(finishedAt.size(), 1u);
    // The end is announced once, half a second after the label has reached the new balance, so the
    // wait for "show" delays it as well.
    EXPECT_NEAR(finishedAt[0] - changedAt, countEnds + 0.5f, 3.0f / 60);
    EXPECT_EQ(CoinsHUD::currentCoins, 130);
    if (auto* animator = hud.GetComponent<platform::Animator>()) {
        EXPECT_FALSE(animator->GetBool("show")) << "hidden again once done";
    }
}

INSTANTIATE_TEST_SUITE_P(Huds, HudCounting,
                         testing::Values(CountingCase{"WithoutAShowAnimation", false, 0},
                                         CountingCase{"AfterItsShowAnimation", true, 0.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoinCounters, HudShowsTheBalanceAtOnceOnEveryLevelLoad) {
    StartWithBalance(40);
    CoinsHUD& hud = AddHud(false);
    // The store is changed behind the manager's back, so 40 and 90 tell the two possible sources
    // apart.
    engine().settings().SetInt("coins", 90);
    ASSERT_EQ(hud.coinsText->text, "");
    kickrally::GlobalManager::onLevelLoaded.Raise();

    EXPECT_EQ(hud.coinsText->text, "40") << "the balance the game holds, not the store's";
    EXPECT_EQ(CoinsHUD::currentCoins, 40);
}

TEST_F(CoinCounters, CoinsFlyIntoTheHudsIconAndCallBackOnce) {
    StartWithBalance(0);
    CoinsHUD& hud = AddHud(false);
    int callbacks = 0;
    // Five coins fly but the callback runs once for the whole flight, not once per coin.
    CoinsHUD::DoCoinAnimationToHUD(
        {0, -500, 0}, 5, 0.05f, 0.5f, [&] { ++callbacks; }, 0.25f);
    // Each flying coin has its own animation controller, and they all exist as soon as the call
    // returns.
    EXPECT_EQ(engine().FindObjectsOfType<kickrally::ScriptedAnimationController>().size(), 5u);

    Watch(*hud.coinsText, 1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(CoinsManager::currentCoins(), 0) << "flying coins change no balance";
}

TEST_F(CoinCounters, WithoutAHudTheCoinsHaveNowhereToFlyAndTheCallerGoesOn) {
    StartWithBalance(0);
    // A counter is made and then destroyed, so this also covers an instance that was set and has
    // to be cleared again.
    engine().Destroy(AddHud(false).gameObject());
    int callbacks = 0;
    // No frame runs between this call and the check, so without a counter the callback has to come
    // from within the call itself.
    CoinsHUD::DoCoinAnimationToHUD(
        {}, 30, 0.05f, 1, [&] { ++callbacks; }, 0.25f);

    EXPECT_EQ(CoinsHUD::instance, nullptr);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(CoinCounters, ATrackerOnAHiddenScreenIgnoresChangesAndShowsTheBalanceWhenOpened) {
    StartWithBalance(10);
    SceneObject& screen = engine().CreateObject("ShopScreen");
    platform::Text& text = Label(screen);
    auto& tracker =
        screen.AddComponentWith<CoinsTracker>([&](CoinsTracker& t) { t.coinsText = &text; });
    // The label is filled while the component is being added, with no frame in between.
    EXPECT_EQ(text.text, "10");

    screen.SetActive(false);
    CoinsManager::ChangeCoins(-5);
    // A whole second passes so that a count started while hidden would have had time to show.
    Watch(text, 1);
    EXPECT_EQ(text.text, "10");

    // Opening the screen sets the label to 10 - 5 = 5 at once. No frame runs before the check, so
    // a gradual count would not pass.
    screen.SetActive(true);
    EXPECT_EQ(text.text, "5");
    EXPECT_EQ(tracker.currentCoins, 5);
}

TEST_F(CoinCounters, AnOpenTrackerCountsToTheNewBalance) {
    StartWithBalance(0);
    SceneObject& screen = engine().CreateObject("UpgradeScreen");
    platform::Text& text = Label(screen);
    screen.AddComponentWith<CoinsTracker>([&](CoinsTracker& t) { t.coinsText = &text; });

    CoinsManager::ChangeCoins(200);
    std::vector<std::string> shown = Watch(text, 1);

    // A jump straight from 0 to 200 would leave no value between 50 and 150, so one such value
    // shows that the label really counts.
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const std::string& text) {
        return std::stoi(text) > 50 && std::stoi(text) < 150;
    })) << "on its way";
    EXPECT_EQ(shown.back(), "200");
    EXPECT_TRUE(finishedAt.empty()) << "only the match screen's counter tells its end";
}

}  // namespace
