// The tutorial in the shipped game: a first match on a fresh installation shows the swipe hint
// and freezes the first return until the swipe, with the user's own slow motion kept out of the
// tutorial's and normal speed back afterwards; the next match shows neither.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "autoplay/scripted_user.hpp"
#include "match/global_manager.hpp"
#include "match_aids/tutorial_manager.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/scene_manager.hpp"
#include "platform/settings_store.hpp"
#include "progression/single_match.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "tests/support/engine_test.hpp"

namespace kickrally::scenario_test {
namespace {

// Watches the time scale and the tutorial from frame to frame.
class TutorialWatch : public platform::Component {
  public:
    bool hintSeen = false, frozenSeen = false, returnSeen = false, restoreFellBack = false;
    float lowestWhileSlowed = 1, scaleWhenReleased = -1;

    void LateUpdate() override {
        platform::SceneObject* hint = engine().Find("SwipeTutorial");
        hintSeen = hintSeen || (hint && hint->activeInHierarchy());
        frozenSeen = frozenSeen || TutorialManager::frozen;
        const float scale = platform::Time::timeScale();
        if (TutorialManager::holdsTimeScale) {
            const float now = platform::Time::unscaledTime();
            if (!returnSeen) {
                heldSince_ = now;
            }
            returnSeen = true;
            // Once the tutorial's glide to its slow motion is over, until the freeze or the swipe.
            if (!TutorialManager::didFirstReturn && scale > 0 && now > heldSince_ + 0.3f) {
                lowestWhileSlowed = std::min(lowestWhileSlowed, scale);
            }
            // After the swipe the speed only climbs back.
            restoreFellBack = restoreFellBack || (TutorialManager::didFirstReturn && scale < last_);
            last_ = scale;
        } else if (returnSeen && scaleWhenReleased < 0) {
            scaleWhenReleased = scale;
        }
    }

  private:
    float last_ = 0;
    float heldSince_ = 0;
};

class TutorialInTheGame : public test_support::EngineTest {
  protected:
    TutorialInTheGame() : EngineTest({.folderPrefix = "kickrally-tutorial"}) {}

    void SetUp() override {
        EngineTest::SetUp();
        platform::Random::Seed(11);
        assets_ = LoadGameAssets(DefaultAssetFolder());
        RegisterScenes(engine(), assets_);
        engine().scenes().LoadScene(kStartupScene);
    }
    // A match whose user returns in time with the chance `skill`, watched for `seconds`.
    TutorialWatch& Play(float seconds, float skill) {
        SingleMatch::Launch(assets_->characters.GetCharacter(CharactersConfig::kPlayerIndex + 1));
        engine()
            .CreateObject("ScriptedUser")
            .AddComponentWith<ScriptedUser>([skill](ScriptedUser& u) { u.skill = skill; });
        auto& watch = engine().CreateObject("Watch").AddComponent<TutorialWatch>();
        const float end = engine().clock().unscaledTime() + seconds;
        while (engine().clock().unscaledTime() < end) {
            engine().Frame();
        }
        return watch;
    }

    std::shared_ptr<GameAssets> assets_;
};

TEST_F(TutorialInTheGame, AFreshInstallationIsGuidedOnceAndTheSpeedComesBack) {
    TutorialWatch& first = Play(25, 0);
    EXPECT_TRUE(first.hintSeen);
    EXPECT_TRUE(first.frozenSeen) << "the late user was stopped and waited for";
    EXPECT_GE(first.lowestWhileSlowed, 0.4f - 1e-4f)
        << "the character's own slow motion stayed out";
    EXPECT_FALSE(first.restoreFellBack);
    EXPECT_EQ(first.scaleWhenReleased, 1);
    EXPECT_EQ(engine().settings().GetInt(TutorialManager::kFirstSwipeKey), 1);
    EXPECT_EQ(engine().settings().GetInt(TutorialManager::kFirstReturnKey), 1);

    TutorialWatch& second = Play(25, 0);
    EXPECT_FALSE(second.hintSeen);
    EXPECT_FALSE(second.returnSeen);
    EXPECT_FALSE(second.frozenSeen) << "a returning player's late swipe is a normal miss";
}

TEST_F(TutorialInTheGame, AReturnInTimeEndsTheTutorialWithoutAFreezeAndWithoutATug) {
    TutorialWatch& watch = Play(25, 1);
    EXPECT_TRUE(watch.returnSeen);
    EXPECT_FALSE(watch.frozenSeen);
    EXPECT_GE(watch.lowestWhileSlowed, 0.4f - 1e-4f);
    EXPECT_FALSE(watch.restoreFellBack) << "the character's revert and the tutorial's pulled apart";
    EXPECT_EQ(watch.scaleWhenReleased, 1);
}

}  // namespace
}  // namespace kickrally::scenario_test
