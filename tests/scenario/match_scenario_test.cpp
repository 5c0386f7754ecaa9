#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "autoplay/autoplay.hpp"
#include "foundation/extension_methods.hpp"
#include "match/input_manager.hpp"
#include "match/match_manager.hpp"
#include "match_aids/tutorial_manager.hpp"
#include "platform/engine.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/scene_manager.hpp"
#include "progression/level_manager.hpp"
#include "rally_recorder.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "tests/support/engine_test.hpp"

namespace kickrally::scenario_test {
namespace {

constexpr std::uint64_t kSeed = 7;

// Every rally reads: a serve set-up by the side that won the last point (the user at the
// start), then hits each followed by its landing announcement, the ground, the point, and
// either the scorer's serve or the end of the match. Returns the first event out of place.
std::string FirstRallyOrderFault(const std::vector<std::string>& events) {
    enum class Expect { Serve, Hit, HitOrGround, Landing, Point, ServeOrEnd, Nothing };
    Expect expect = Expect::Serve;
    std::string nextServer = "serve user";
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::string& e = events[i];
        auto fault = [&] { return "event " + std::to_string(i) + " \"" + e + "\" out of place"; };
        if (e.rfind("serve", 0) == 0) {
            if ((expect != Expect::Serve && expect != Expect::ServeOrEnd) || e != nextServer) {
                return fault();
            }
            expect = Expect::Hit;
        } else if (e == "hit") {
            if (expect != Expect::Hit && expect != Expect::HitOrGround) {
                return fault();
            }
            expect = Expect::Landing;
        } else if (e == "landing") {
            if (expect != Expect::Landing) {
                return fault();
            }
            expect = Expect::HitOrGround;
        } else if (e == "ground") {
            if (expect != Expect::HitOrGround) {
                return fault();
            }
            expect = Expect::Point;
        } else if (e == "point user" || e == "point opponent") {
            if (expect != Expect::Point) {
                return fault();
            }
            nextServer = e == "point user" ? "serve user" : "serve opponent";
            expect = Expect::ServeOrEnd;
        } else if (e == "win" || e == "loss") {
            if (expect != Expect::ServeOrEnd) {
                return fault();
            }
            expect = Expect::Nothing;
        } else {
            return fault();
        }
    }
    return expect == Expect::Nothing ? "" : "the match did not end after a point";
}

std::vector<std::string> OpponentNames() {
    std::shared_ptr<GameAssets> assets = LoadGameAssets(DefaultAssetFolder());
    std::vector<std::string> names;
    const auto& roster = assets->characters.characters;
    for (std::size_t i = CharactersConfig::kPlayerIndex + 1; i < roster.size(); ++i) {
        names.push_back(roster[i].prefabName);
    }
    return names;
}

// The game as it ships: the designer's data and the start-up scene; then matches are played by
// the scripted user, each checked as a whole.
class ShippedGame : public test_support::EngineTest {
  protected:
    ShippedGame() : EngineTest({.folderPrefix = "kickrally-scenario", .gameMemory = false}) {}

    void SetUp() override {
        EngineTest::SetUp();
        platform::Random::Seed(kSeed);
        ExtensionMethods::SeedShuffle(kSeed);
        assets = LoadGameAssets(DefaultAssetFolder());
        // Ahead of the game's memory, which forgets every listener once the game has ended.
        engine().AddGameEndedHook([this] {
            if (atGameEnd) {
                atGameEnd();
            }
        });
        RegisterScenes(engine(), assets);
        engine().scenes().LoadScene(kStartupScene);
        recorder = &engine().CreateObject("RallyRecorder").AddComponent<RallyRecorder>();
        originalTimeScale = platform::Time::timeScale();
    }

    // Plays a match against the named opponent and checks it from first serve to last point.
    void PlayAndCheck(const std::string& name) {
        SCOPED_TRACE("against " + name);
        CharacterConfig* opponent = assets->FindCharacter(name);
        ASSERT_NE(opponent, nullptr);
        std::string failure;
        std::optional<MatchReport> report = PlayMatch(engine(), *opponent, failure);
        ASSERT_TRUE(report.has_value()) << failure;

        EXPECT_EQ(std::max(report->playerScore, report->enemyScore), 3);
        EXPECT_LT(std::min(report->playerScore, report->enemyScore), 3);
        EXPECT_EQ(report->playerWon, report->playerScore == 3);

        EXPECT_EQ(FirstRallyOrderFault(recorder->events), "");
        EXPECT_EQ(recorder->timeScalesAtServes.size(), static_cast<std::size_t>(report->rallies))
            << "the match's first serve and one after every point but the last";
        for (float scale : recorder->timeScalesAtServes) {
            EXPECT_EQ(scale, originalTimeScale);
        }
        EXPECT_TRUE(recorder->nonFinite.empty()) << recorder->nonFinite.front();
        EXPECT_EQ(platform::Time::timeScale(), originalTimeScale)
            << "the next match's characters take the time scale they find as the normal one";
        recorder->events.clear();
        recorder->timeScalesAtServes.clear();
    }

    std::shared_ptr<GameAssets> assets;
    RallyRecorder* recorder = nullptr;
    float originalTimeScale = 1;
    // Run as the game ends, once every object is gone and before the game forgets its records.
    std::function<void()> atGameEnd;
};

// A first launch: the tutorial's first return is still to be done.
class MatchScenario : public ShippedGame, public ::testing::WithParamInterface<std::string> {};

TEST_P(MatchScenario, ScriptedUserPlaysAWholeMatchToThreeInOrderAndFinite) {
    PlayAndCheck(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Roster, MatchScenario, ::testing::ValuesIn(OpponentNames()),
                         [](const auto& info) { return info.param; });

// A returning player (tutorial done, so a missed return lets the ball go) plays the whole
// roster in one run of the game, as the headless autoplay does.
TEST_F(ShippedGame, TheWholeRosterBackToBackInOneRun) {
    TutorialManager::didFirstReturn = true;
    for (const std::string& name : OpponentNames()) {
        PlayAndCheck(name);
    }
}

// Switches the swipe input off in the frame a gesture begins and on again in the next, so that
// the gesture is lost as a slipped finger's would be: the first gesture of the game, and from
// `everyGestureAfter` finished matches on every gesture.
class GestureSwallower : public platform::Component {
  public:
    int everyGestureAfter = 1'000'000;

    void Awake() override {
        engine().DontDestroyOnLoad(gameObject());
        GlobalManager::onPlayerWin += Bind(this, &GestureSwallower::OnMatchEnd);
        GlobalManager::onPlayerLose += Bind(this, &GestureSwallower::OnMatchEnd);
    }
    void OnDestroy() override {
        GlobalManager::onPlayerWin -= Bind(this, &GestureSwallower::OnMatchEnd);
        GlobalManager::onPlayerLose -= Bind(this, &GestureSwallower::OnMatchEnd);
    }
    void LateUpdate() override {
        if (swallowing_) {
            swallowing_ = false;
            InputManager::setEnable.Raise(true);
        } else if ((swallowed_ == 0 || finished_ >= everyGestureAfter) &&
                   platform::Input::touchCount() > 0 &&
                   platform::Input::GetTouch(0).phase == platform::TouchPhase::Began) {
            ++swallowed_;
            swallowing_ = true;
            InputManager::setEnable.Raise(false);
        }
    }

  private:
    void OnMatchEnd() { ++finished_; }

    int finished_ = 0;
    int swallowed_ = 0;
    bool swallowing_ = false;
};

TEST_F(ShippedGame, AServeSwipeThatDidNotServeIsMadeAgain) {
    engine().CreateObject("Swallower").AddComponent<GestureSwallower>();
    PlayAndCheck(OpponentNames().front());
}

// The second match never ends (the user cannot serve): the report still lists the first and
// ends with the failure, as text and as JSON, and the run says it failed.
TEST_F(ShippedGame, AFailedMatchStillReportsTheMatchesPlayedAndTheFailure) {
    engine().CreateObject("Swallower").AddComponentWith<GestureSwallower>([](GestureSwallower& s) {
        s.everyGestureAfter = 1;
    });
    AutoplayOptions options;
    options.matches = 3;
    options.seed = kSeed;
    options.json = true;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    int status = RunAutoplay(engine(), *assets, options);
    std::string out = ::testing::internal::GetCapturedStdout();
    std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_NE(errors.find("match 2 failed: the match against"), std::string::npos) << errors;
    nlohmann::json report = nlohmann::json::parse(out);
    EXPECT_EQ(report["matches"].size(), 1u);
    EXPECT_EQ(report["summary"]["played"], 1);
    EXPECT_EQ(report["failure"]["match"], 2);
    EXPECT_NE(report["failure"]["reason"].get<std::string>().find("did not finish in time"),
              std::string::npos);

    options.json = false;
    options.matches = 1;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    status = RunAutoplay(engine(), *assets, options);
    out = ::testing::internal::GetCapturedStdout();
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_NE(out.find("match 1: Pip Marlow failed: the match against Pip Marlow did not finish"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("played 0, won 0, lost 0"), std::string::npos) << out;
}

// Every listener of the match's process-wide events leaves with its component, so a game ended
// (or a scene replaced) leaves nothing behind that a later raise would call.
TEST_F(ShippedGame, AFinishedGameLeavesNoListenersOnTheMatchEvents) {
    PlayAndCheck(OpponentNames().back());
    bool checked = false;
    atGameEnd = [&checked] {
        checked = true;
        EXPECT_FALSE(GlobalManager::setMatch.HasSubscribers());
        EXPECT_FALSE(GlobalManager::onGameStart.HasSubscribers());
        EXPECT_FALSE(GlobalManager::onPlayerHitBallServing.HasSubscribers());
        EXPECT_FALSE(GlobalManager::onEnemyHitBall.HasSubscribers());
        EXPECT_FALSE(GlobalManager::onBallCalculatedPosition.HasSubscribers());
        EXPECT_FALSE(GlobalManager::onCharacterControlBall.HasSubscribers());
        EXPECT_FALSE(GlobalManager::onPlayerAttack.HasSubscribers());
        EXPECT_FALSE(GlobalManager::onBallHitGround.HasSubscribers());
        EXPECT_FALSE(GlobalManager::onPlayerScore.HasSubscribers());
        EXPECT_FALSE(GlobalManager::onEnemyScore.HasSubscribers());
        EXPECT_FALSE(GlobalManager::onPlayerWin.HasSubscribers());
        EXPECT_FALSE(GlobalManager::onPlayerLose.HasSubscribers());
        EXPECT_FALSE(GlobalManager::GetPlayerPositionInCourt.HasSubscribers());
        EXPECT_FALSE(MatchManager::onPlayerThrowBall.HasSubscribers());
        EXPECT_FALSE(MatchManager::onGetPlayerConfig.HasSubscribers());
        EXPECT_FALSE(LevelManager::onGetEnemyConfig.HasSubscribers());
        EXPECT_FALSE(InputManager::onSwipe.HasSubscribers());
        EXPECT_FALSE(InputManager::onClick.HasSubscribers());
        EXPECT_FALSE(InputManager::setEnable.HasSubscribers());
        EXPECT_FALSE(BallBehaviour::timeRemaningToHeight.HasSubscribers());
        EXPECT_FALSE(BallBehaviour::getBallPosition.HasSubscribers());
    };
    StopEngine();
    EXPECT_TRUE(checked) << "the game ended";
}

TEST(RallyOrder, TheCheckerRefusesAHitAfterThePoint) {
    EXPECT_EQ(FirstRallyOrderFault({"serve user", "hit", "landing", "ground", "point user",
                                    "serve user", "hit", "landing", "hit", "landing", "ground",
                                    "point opponent", "serve opponent", "hit", "landing", "ground",
                                    "point opponent", "loss"}),
              "");
    EXPECT_NE(FirstRallyOrderFault({"serve user", "hit", "landing", "ground", "point user", "hit",
                                    "landing", "serve user"}),
              "");
    EXPECT_NE(FirstRallyOrderFault(
                  {"serve user", "hit", "landing", "ground", "point user", "serve opponent"}),
              "");
}

}  // namespace
}  // namespace kickrally::scenario_test
