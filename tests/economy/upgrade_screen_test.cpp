// The upgrade screen: levels read from the store, the bonus announced, a purchase that takes
// the coins and raises the level together, cards that only sell what the user can afford, and
// a purchase that survives the game being killed in the middle of it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "economy/coins_manager.hpp"
#include "economy/upgrade_screen.hpp"
#include "match/global_manager.hpp"
#include "platform/settings_store.hpp"
#include "platform/widgets.hpp"
#include "tests/support/child_ready.hpp"
#include "tests/support/engine_test.hpp"

using kickrally::CoinsManager;
using kickrally::GlobalManager;
using kickrally::Upgrade;
using kickrally::UpgradeConfig;
using kickrally::UpgradeScreen;
using kickrally::UpgradeType;
using kickrally::UpgradeView;

namespace {

// Builds a screen with two cards, speed at index 0 and strength at index 1, and reads everything
// back through the widgets, the store and the recorded broadcasts. Stored levels and speedMaxLevel
// have to be set before CreateScreen, which wires the parts while the screen is inactive and then
// activates it.
class Upgrades : public test_support::EngineTest {
  protected:
    // A card as the scene builds it: the button on the card's object, labels and a mask below.
    UpgradeView& CreateCard(platform::SceneObject& parent) {
        platform::SceneObject& card = Create("UpgradeCard", &parent);
        card.AddComponent<platform::Button>();
        auto& level = Create("Level", &card).AddComponent<platform::Text>();
        auto& price = Create("Price", &card).AddComponent<platform::Text>();
        platform::SceneObject& mask = Create("Unavailable", &card);
        auto& effect = Create("Effect", &card).AddComponent<platform::Text>();
        auto& missing = Create("Missing", &card).AddComponent<platform::Text>();
        platform::SceneObject& atMax = Create("AtMaxLevel", &card);
        // The view's upgradeButton is not set here although the tests use it, so the view has to
        // find the Button on its own object.
        return card.AddComponentWith<UpgradeView>([&](UpgradeView& view) {
            view.currentLevelText = &level;
            view.currentPriceText = &price;
            view.unavailableMask = &mask;
            view.effectText = &effect;
            view.missingText = &missing;
            view.maxLevelMask = &atMax;
        });
    }

    // Speed at 100 coins and 5 per cent a level, strength at 150 and 4 per cent; no special.
    UpgradeScreen& CreateScreen(int coins) {
        // Stored before the CoinsManager exists, so that it starts with this balance.
        engine().settings().SetInt("coins", coins);
        Create("CoinsManager").AddComponent<CoinsManager>();
        platform::SceneObject& object = Create("UpgradeScreen");
        // Kept inactive until cards, listener and configuration are in place, so the screen opens
        // with everything wired.
        object.SetActive(false);
        cards = {&CreateCard(object), &CreateCard(object)};
        // Has to come before the activation below, since opening the screen already broadcasts
        // once and the tests count that.
        UpgradeScreen::onUpgradeBought += kickrally::Delegate<void(Upgrade)>::FromFunction(
            [this](Upgrade upgrade) { broadcasts.push_back(upgrade); });
        UpgradeScreen& screen = object.AddComponentWith<UpgradeScreen>([&](UpgradeScreen& s) {
            // The maximum is read from the fixture here, so changing speedMaxLevel later has no
            // effect on this screen. Strength keeps the configuration's default.
            s.upgrades = {{UpgradeType::Speed, 0.05f, 100, speedMaxLevel},
                          {UpgradeType::Strength, 0.04f, 150}};
            s.upgradeViews = cards;
        });
        object.SetActive(true);
        return screen;
    }

    std::string Level(int card) { return cards[card]->currentLevelText->text; }
    std::string Price(int card) { return cards[card]->currentPriceText->text; }
    bool Pressable(int card) { return cards[card]->upgradeButton->interactable; }
    bool Masked(int card) { return cards[card]->unavailableMask->activeSelf(); }
    bool AtMax(int card) { return cards[card]->maxLevelMask->activeSelf(); }
    bool Press(int card) { return cards[card]->upgradeButton->Click(); }
    std::string Effect(int card) { return cards[card]->effectText->text; }
    // What the card says is missing, or "" while nothing is.
    std::string Missing(int card) {
        const platform::Text* missing = cards[card]->missingText;
        // A hidden label counts as nothing missing, whatever text it still holds.
        return missing->gameObject().activeSelf() ? missing->text : "";
    }
    // Gives -1 for a key that was never written, which no purchase produces.
    int Stored(const std::string& key) { return engine().settings().GetInt(key, -1); }

    int speedMaxLevel = 25;
    std::vector<UpgradeView*> cards;
    std::vector<Upgrade> broadcasts;
};

// The bonus is the increment times the level, and the first level counts: 0.05 x 1 and 0.04 x 1.
// The price is the base times the level, so both cards start at their base price.
TEST_F(Upgrades, AFirstRunShowsLevelOneAndAlreadyGivesOneIncrement) {
    CreateScreen(0);

    EXPECT_EQ(Level(0), "LV. 1");
    EXPECT_EQ(Price(0), "100");
    EXPECT_EQ(Price(1), "150");
    ASSERT_EQ(broadcasts.size(), 1u);
    EXPECT_FLOAT_EQ(broadcasts[0].speedIncreasePercentage, 0.05f);
    EXPECT_FLOAT_EQ(broadcasts[0].strengthIncreasePercentage, 0.04f);
    EXPECT_EQ(broadcasts[0].specialGainIncreasePercentage, 0) << "no special upgrade is on sale";
}

TEST_F(Upgrades, BuyingWithExactlyThePriceSpendsAllAndRaisesTheLevel) {
    CreateScreen(100);
    ASSERT_TRUE(Pressable(0));
    EXPECT_FALSE(Masked(0));
    Press(0);

    EXPECT_EQ(CoinsManager::currentCoins(), 0);
    EXPECT_EQ(Stored("coins"), 0);
    EXPECT_EQ(Stored("SpeedUpgradeLevel"), 2);
    EXPECT_EQ(Level(0), "LV. 2");
    // Level 2 costs 100 x 2 = 200 for the next step and gives 0.05 x 2 = 0.10.
    EXPECT_EQ(Price(0), "200");
    EXPECT_FLOAT_EQ(broadcasts.back().speedIncreasePercentage, 0.10f);
    EXPECT_FALSE(Pressable(0));
    EXPECT_TRUE(Masked(0));
    EXPECT_FALSE(Pressable(1)) << "the balance fell below the other card's price too";
}

TEST_F(Upgrades, OneCoinShortTheCardCannotBePressedAndAPurchaseIsRefused) {
    UpgradeScreen& screen = CreateScreen(99);
    EXPECT_FALSE(Pressable(0));
    EXPECT_TRUE(Masked(0));
    // Calls the purchase directly, past the disabled button, to show that it refuses by itself.
    screen.UpgradeViewClicked(cards[0], cards[0]->upgrade);

    EXPECT_EQ(CoinsManager::currentCoins(), 99);
    // The key is still absent: showing level 1 does not write it, and neither does a refused
    // purchase.
    EXPECT_EQ(Stored("SpeedUpgradeLevel"), -1);
    EXPECT_EQ(Level(0), "LV. 1");
    // The single broadcast is the one from opening the screen.
    EXPECT_EQ(broadcasts.size(), 1u);
}

TEST_F(Upgrades, EachCardSaysWhatItsNextLevelGivesAndHowManyCoinsAreMissing) {
    CreateScreen(60);
    // The text names what one more level adds, not the sum so far. A no-break space stands before
    // the percent sign, and the comparison is exact.
    EXPECT_EQ(Effect(0), "Next level: Walking speed +5\u00a0%");
    EXPECT_EQ(Effect(1), "Next level: Kick strength +4\u00a0%");
    // 100 - 60 = 40 for speed and 150 - 60 = 90 for strength. After 40 more coins the balance is
    // 100, which leaves 0 and 50.
    EXPECT_EQ(Missing(0), "40 coins missing");
    EXPECT_EQ(Missing(1), "90 coins missing");

    CoinsManager::ChangeCoins(40);
    EXPECT_EQ(Missing(0), "");
    EXPECT_EQ(Missing(1), "50 coins missing");
}

TEST_F(Upgrades, CoinsEarnedWhileTheScreenIsOpenMakeACardPressable) {
    CreateScreen(90);
    // Raises the balance to exactly 100, enough for speed and still 50 short for strength. The
    // cards must follow the change without being reopened.
    CoinsManager::ChangeCoins(10);
    EXPECT_TRUE(Pressable(0));
    EXPECT_FALSE(Masked(0));
    EXPECT_FALSE(Pressable(1));
}

TEST_F(Upgrades, OpeningTheScreenAgainAndAgainStillBuysOneLevelAPress) {
    UpgradeScreen& screen = CreateScreen(1000);
    // Repeats what could connect the button a second time. With two handlers, one press would buy
    // two levels and leave 1000 - 100 - 200 = 700 coins.
    for (int visit = 0; visit < 3; ++visit) {
        screen.gameObject().SetActive(false);
        screen.gameObject().SetActive(true);
        GlobalManager::onGameStart.Raise();
    }
    Press(0);

    EXPECT_EQ(Stored("SpeedUpgradeLevel"), 2);
    EXPECT_EQ(CoinsManager::currentCoins(), 900);
}

TEST_F(Upgrades, TheLevelsOfAnEarlierRunAreReadAndEachGameStartAnnouncesThemAgain) {
    // Stored before the screen is created, because the screen reads the levels when it opens.
    engine().settings().SetInt("StrengthUpgradeLevel", 3);
    CreateScreen(0);
    GlobalManager::onGameStart.Raise();

    EXPECT_EQ(Level(1), "LV. 3");
    // Level 3 makes the price 150 x 3 = 450 and the bonus 0.04 x 3 = 0.12.
    EXPECT_EQ(Price(1), "450");
    // One broadcast from opening and one from the game start, which have to be equal.
    ASSERT_EQ(broadcasts.size(), 2u);
    EXPECT_EQ(broadcasts[0], broadcasts[1]);
    EXPECT_FLOAT_EQ(broadcasts[1].strengthIncreasePercentage, 0.12f);
}

TEST_F(Upgrades, AStoredLevelBelowOneIsReadAsTheFirstAndLeftInTheStore) {
    engine().settings().SetInt("SpeedUpgradeLevel", -4);
    CreateScreen(0);

    EXPECT_EQ(Level(0), "LV. 1");
    EXPECT_EQ(Price(0), "100");
    // The correction to level 1 applies to play only; the store keeps the odd value.
    EXPECT_EQ(Stored("SpeedUpgradeLevel"), -4);
}

TEST_F(Upgrades, FewerCardsThanUpgradesIsLoggedAndTheUncardedBonusStillApplies) {
    std::vector<std::string> errors;
    // Subscribed before the screen is activated to catch the error. The callback refers to a local
    // vector, so it is unsubscribed again within the test.
    auto id = platform::Log::Subscribe(
        [&](const std::string& message, const std::string&, platform::LogLevel level) {
            if (level == platform::LogLevel::Error) {
                errors.push_back(message);
            }
        });
    platform::SceneObject& object = Create("UpgradeScreen");
    object.SetActive(false);
    // The screen is built by hand because CreateScreen makes a card for each of its upgrades, and
    // here the second has none.
    UpgradeView& card = CreateCard(object);
    UpgradeScreen::onUpgradeBought += kickrally::Delegate<void(Upgrade)>::FromFunction(
        [this](Upgrade upgrade) { broadcasts.push_back(upgrade); });
    object.AddComponentWith<UpgradeScreen>([&](UpgradeScreen& s) {
        s.upgrades = {{UpgradeType::Speed, 0.05f, 100}, {UpgradeType::Special, 0.1f, 80}};
        s.upgradeViews = {&card};
    });
    object.SetActive(true);
    platform::Log::Unsubscribe(id);

    EXPECT_EQ(errors, std::vector<std::string>{"UpgradeScreen: there should be one Upgrade View "
                                               "for each Upgrade Config set."});
    ASSERT_EQ(broadcasts.size(), 1u);
    // The special upgrade has no card, yet its level 1 still counts for 0.1.
    EXPECT_FLOAT_EQ(broadcasts[0].specialGainIncreasePercentage, 0.1f);
}

// Killed at any moment of a run of purchases, the store holds the coins of exactly the levels
// it holds: level L of a 1-coin upgrade has cost 1 + 2 + ... + (L - 1).
TEST_F(Upgrades, APurchaseKilledHalfwayKeepsTheCoinsAndTheLevelTogether) {
    // Far more than a short run spends: the coins alone would last to level 4472, which costs 4472
    // x 4471 / 2 = 9,997,156.
    constexpr int kStartCoins = 10'000'000;
    for (int attempt = 0; attempt < 20; ++attempt) {
        test_support::ChildReady ready;
        pid_t pid = fork();
        if (pid == 0) {
            platform::Log::SetConsoleEnabled(false);
            // The child works on an engine it started itself, not on the one inherited through the
            // fork.
            RestartEngine();
            engine().settings().SetInt("coins", kStartCoins);
            Create("CoinsManager").AddComponent<CoinsManager>();
            UpgradeScreen& screen =
                Create("UpgradeScreen").AddComponentWith<UpgradeScreen>([](UpgradeScreen& s) {
                    s.upgrades = {{UpgradeType::Speed, 0.01f, 1}};
                });
            // Never ends by itself, so the child can't run into the parent's code. The signal is
            // sent after a purchase, so the parent starts its delay with the run under way.
            for (;;) {
                screen.UpgradeViewClicked(nullptr, &screen.upgrades[0]);
                ready.Send();
            }
        }
        ASSERT_TRUE(ready.Wait());
        // The product is taken before the remainder, so the delay varies between 2000 and 10,999
        // microseconds: attempt 9 waits 10,973 and attempt 10 waits 2970.
        usleep(static_cast<useconds_t>(2000 + attempt * 997 % 9000));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        // A child that ended in some other way would have tested nothing, so only death by a
        // signal counts.
        ASSERT_TRUE(WIFSIGNALED(status));

        // Starts afresh after the child is gone, so that the parent reads what is stored now and
        // not what it knew before the fork.
        RestartEngine();
        // A missing level means that nothing was bought, which is level 1 with 0 spent.
        long long level = engine().settings().GetInt("SpeedUpgradeLevel", 1);
        // At level 4 this gives 4 x 3 / 2 = 6, the same as 1 + 2 + 3.
        long long spent = level * (level - 1) / 2;
        ASSERT_EQ(engine().settings().GetInt("coins", kStartCoins), kStartCoins - spent)
            << "killed during attempt " << attempt << " at level " << level;
        // The child resets only the coins, so a level left over would break the sum of the next
        // attempt.
        engine().settings().DeleteAll();
    }
}

// The last level: its card says "Max" in place of a price and sells nothing, whatever the balance.
TEST_F(Upgrades, TheLastLevelShowsMaxAndNoPressOrCoinsBuyAnotherOne) {
    speedMaxLevel = 3;
    // One below the maximum, so a single press of 100 x 2 = 200 coins reaches the last level.
    engine().settings().SetInt("SpeedUpgradeLevel", 2);
    UpgradeScreen& screen = CreateScreen(10000);
    ASSERT_EQ(Price(0), "200");
    ASSERT_FALSE(AtMax(0));
    Press(0);

    EXPECT_EQ(Level(0), "LV. 3");
    EXPECT_EQ(Price(0), "Max");
    // At the top the text gives the whole bonus, 3 x 5, where the lower levels show only the next
    // step.
    EXPECT_EQ(Effect(0), "Top level: Walking speed +15\u00a0%");
    EXPECT_EQ(Missing(0), "");
    EXPECT_FALSE(Pressable(0));
    EXPECT_FALSE(Masked(0)) << "nothing is missing to buy it";
    EXPECT_TRUE(AtMax(0));
    // Counted after the real purchase, so a broadcast from the refused one below would show.
    const std::size_t announced = broadcasts.size();
    screen.UpgradeViewClicked(cards[0], cards[0]->upgrade);
    CoinsManager::ChangeCoins(1000);

    EXPECT_FALSE(Pressable(0));
    EXPECT_EQ(Stored("SpeedUpgradeLevel"), 3);
    // 10000 - 200 for the one purchase + 1000 earned = 10800; the refused call took nothing.
    EXPECT_EQ(CoinsManager::currentCoins(), 10800);
    EXPECT_EQ(broadcasts.size(), announced);
    EXPECT_TRUE(Pressable(1)) << "the other card is still for sale";
}

// A level stored above the last one (from a file with more levels) plays as the last one, with
// one warning, and the store keeps what it holds.
TEST_F(Upgrades, AStoredLevelAboveTheLastIsReadAsTheLastOnceAndLeftInTheStore) {
    std::vector<std::string> warnings;
    auto id = platform::Log::Subscribe(
        [&](const std::string& message, const std::string&, platform::LogLevel level) {
            if (level == platform::LogLevel::Warning) {
                warnings.push_back(message);
            }
        });
    speedMaxLevel = 3;
    engine().settings().SetInt("SpeedUpgradeLevel", 41);
    CreateScreen(0);
    // Makes the screen announce once more, so the count of warnings shows that the correction is
    // not reported each time.
    GlobalManager::onGameStart.Raise();
    platform::Log::Unsubscribe(id);

    EXPECT_EQ(Level(0), "LV. 3");
    EXPECT_EQ(Price(0), "Max");
    // Level 41 plays as 3, which gives 0.05 x 3 = 0.15.
    EXPECT_FLOAT_EQ(broadcasts.back().speedIncreasePercentage, 0.15f);
    EXPECT_EQ(Stored("SpeedUpgradeLevel"), 41);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], testing::HasSubstr("\"SpeedUpgradeLevel\" is 41"));
}

}  // namespace
