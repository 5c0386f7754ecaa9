// The tournament ladder: where a run starts and resumes, what a win, the end of a tournament and
// the end of the whole ladder do to the place, retry, the scene load and what follows it, and a
// place that survives the game being killed while it is saved.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "match/global_manager.hpp"
#include "platform/log.hpp"
#include "progression/level_manager.hpp"
#include "tests/progression/ladder_fixture.hpp"
#include "tests/support/child_ready.hpp"

namespace kickrally::ladder_test {
namespace {

using testing::HasSubstr;

// Plays the ladder through its static events and watches the place it keeps in memory, the place
// it stores, the scenes it loads and the lines it logs. `Launch` creates the ladder and runs
// frames until the first scene is in. From there a win moves and saves the place at once, while
// the scene changes only after `startNextMatch` or `retry` is raised and frames have run. Stored
// values must therefore be set before `Launch`, and `UntilLoaded` must follow each request for a
// scene.
class Ladder : public LadderTest {
  protected:
    Ladder() {
        logListener_ =
            platform::Log::Subscribe([this](const std::string& line, const std::string&,
                                            platform::LogLevel) { log.push_back(line); });
    }
    // The listener captures `this` and writes to `log`, so it has to be gone before the fixture's
    // members are destroyed.
    ~Ladder() override { platform::Log::Unsubscribe(logListener_); }

    // Starts the ladder and waits for its first scene.
    LevelManager& Launch() {
        // The scene loads in later frames, not inside this call, so the wait below is what makes
        // `loaded` and the opponent ready for the test.
        LevelManager& ladderManager = CreateLadder();
        UntilLoaded();
        return ladderManager;
    }
    void Win() { GlobalManager::onPlayerWin.Raise(); }
    // Gives the tournament and match ids in play. Both pointers are dereferenced unchecked, so
    // call it only once the ladder has chosen a match. `StoredPlace` reads the saved counterpart
    // and adds the tournaments won.
    std::vector<int> Place() const {
        return {LevelManager::currentTournament->tournamentId, LevelManager::currentMatch->matchId};
    }

    std::vector<std::string> log;

  private:
    platform::Log::ListenerId logListener_;
};

TEST_F(Ladder, AFirstRunStartsAtTheFirstMatchAndStoresThatPlaceAtOnce) {
    Launch();

    EXPECT_EQ(Place(), (std::vector<int>{0, 0}));
    EXPECT_EQ(loaded, std::vector<std::string>{"Court"});
    // A missing key would read as -1, so the zeros prove that the place was written before any
    // win.
    EXPECT_EQ(StoredPlace(), (std::vector<int>{0, 0, 0}));
    EXPECT_THAT(log, testing::Contains("[LevelManager] Saving ==> lastTournamentId = 0 / "
                                       "lastMatchId = 0 / tournamentsWon = 0"));
}

TEST_F(Ladder, AStoredPlaceResumesThereAndTheLaterTournamentsFollow) {
    // Tournament 1 has three matches, so match 2 is its last, played in the stadium.
    store().SetInt("tournamentId", 1);
    store().SetInt("matchId", 2);
    store().SetInt("tournamentsWon", 1);
    Launch();

    EXPECT_EQ(Place(), (std::vector<int>{1, 2}));
    EXPECT_EQ(loaded, std::vector<std::string>{"Stadium"});
}

TEST_F(Ladder, AWinMovesToTheNextMatchOfTheTournamentAndSavesAtOnce) {
    Launch();
    // Taken before the win, because the win moves `currentMatch` on to the next entry.
    MatchConfig* won = LevelManager::currentMatch;
    Win();

    EXPECT_EQ(Place(), (std::vector<int>{0, 1}));
    EXPECT_EQ(LevelManager::previousMatch, won);
    EXPECT_EQ(StoredPlace(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(loaded.size(), 1u) << "the next scene waits for the next-match button";
}

TEST_F(Ladder, WinningTheLastMatchBeginsTheNextTournament) {
    // Only the match is stored; the missing tournament counts as 0, whose last match has id 2.
    store().SetInt("matchId", 2);
    Launch();
    std::vector<std::string> begun;
    // Subscribed after the launch, so the list holds only what the win itself begins.
    LevelManager::onBeginNewTournament += Delegate<void(TournamentConfig*)>::FromFunction(
        [&](TournamentConfig* t) { begun.push_back(std::to_string(t->tournamentId)); });
    Win();

    EXPECT_EQ(begun, std::vector<std::string>{"1"});
    EXPECT_EQ(Place(), (std::vector<int>{1, 0}));
    EXPECT_EQ(StoredPlace(), (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(LevelManager::tournamentsWon, 1);
}

TEST_F(Ladder, AfterTheWholeLadderItsLastTournamentIsPlayedAgainFromItsFirstMatch) {
    store().SetInt("tournamentId", 1);
    store().SetInt("matchId", 2);
    store().SetInt("tournamentsWon", 1);
    Launch();
    Win();

    EXPECT_EQ(Place(), (std::vector<int>{1, 0}));
    // The stored tournament is 2, one past the last id, while the one in play stays 1. That keeps
    // the stored tournament equal to the number won even when the ladder repeats its end.
    EXPECT_EQ(StoredPlace(), (std::vector<int>{2, 0, 2}));

    // A stored place beyond the ladder resumes into the repeated tournament.
    RestartEngine();
    // The restart keeps the data folder, so this launch reads the stored 2 and has to map it back
    // to tournament 1.
    Launch();
    EXPECT_EQ(Place(), (std::vector<int>{1, 0}));
}

TEST_F(Ladder, RetryReplaysTheSameMatchAndKeepsThePlace) {
    Launch();
    // Moving on by one match first gives `previousMatch` a value that the retry could wrongly
    // change.
    Win();
    GlobalManager::startNextMatch.Raise();
    UntilLoaded();
    MatchConfig* playing = LevelManager::currentMatch;
    MatchConfig* before = LevelManager::previousMatch;
    GlobalManager::onPlayerLose.Raise();
    GlobalManager::retry.Raise();
    UntilLoaded();

    // Compares pointers, so the retry must keep the very same match entry and not merely one with
    // an equal id.
    EXPECT_EQ(LevelManager::currentMatch, playing);
    EXPECT_EQ(LevelManager::previousMatch, before);
    EXPECT_TRUE(GlobalManager::retrying);
    EXPECT_EQ(StoredPlace(), (std::vector<int>{0, 1, 0}));
    // One load each for the launch, the next match and the retry, all on tournament 0's plain
    // court.
    EXPECT_EQ(loaded, (std::vector<std::string>{"Court", "Court", "Court"}));
}

TEST_F(Ladder, AfterEachLoadTheOpponentIsAnnouncedAndTheMatchSetUp) {
    std::vector<std::string> heard;
    // Both listeners are added before the launch because the first load announces its opponent
    // too. Sharing one list shows the order: the opponent first, then the match set-up.
    LevelManager::onGetEnemyConfig += Delegate<void(CharacterConfig*)>::FromFunction(
        [&](CharacterConfig* c) { heard.push_back(c->prefabName); });
    GlobalManager::setMatch += Delegate<void()>::FromFunction([&] { heard.push_back("setMatch"); });
    Launch();
    Win();
    GlobalManager::startNextMatch.Raise();
    UntilLoaded();

    EXPECT_EQ(heard, (std::vector<std::string>{"Pip", "setMatch", "Nina", "setMatch"}));
    EXPECT_EQ(LevelManager::currentEnemy, &roster[1]);
}

TEST_F(Ladder, TheSceneWaitsForItsLoadToReachTheGateThenActivates) {
    // Uses `CreateLadder` instead of `Launch`, which would run straight through the frames this
    // test has to observe.
    CreateLadder();
    engine().Frame();
    // Checks after frames 1, 2 and 3 that nothing has loaded; the loop's last pass runs frame 4,
    // and after frame 5 the court must be there.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_TRUE(loaded.empty()) << "frame " << frame;
        engine().Frame();
    }
    engine().Frame();
    EXPECT_EQ(loaded, std::vector<std::string>{"Court"});
}

// The user's slow motion of the last point must not become the next match's normal speed.
TEST_F(Ladder, ASceneLoadDuringSlowMotionEndsAtNormalSpeed) {
    Launch();
    Win();
    // Set after the launch and before the next scene is requested, so the slow speed is in force
    // when the load begins.
    platform::Time::SetTimeScale(0.3f);
    GlobalManager::startNextMatch.Raise();
    float seenByTheNewScene = 0;
    // Registers the court again with a loader that notes the time scale while the scene is being
    // built. It must also add to `loaded`, since `UntilLoaded` waits for that list to grow.
    engine().scenes().Register("Court", [&](platform::Engine&) {
        seenByTheNewScene = platform::Time::timeScale();
        loaded.push_back("Court");
    });
    UntilLoaded();

    // The speed has to be back before the new scene is built, not just by the time the wait ends,
    // so both moments are checked.
    EXPECT_FLOAT_EQ(seenByTheNewScene, 1);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1);
}

TEST_F(Ladder, ABonusEntryLoadsTheBonusStageAndItsWinMovesOn) {
    // No match is stored, so play starts at match 0 of tournament 1, and the first win leads to
    // the bonus entry, which has no opponent.
    store().SetInt("tournamentId", 1);
    store().SetInt("tournamentsWon", 1);
    Launch();
    Win();
    GlobalManager::startNextMatch.Raise();
    UntilLoaded();
    EXPECT_EQ(Place(), (std::vector<int>{1, 1}));
    // The bonus entry's type decides the scene here: its tournament is set in the stadium, yet the
    // minigame loads.
    EXPECT_EQ(loaded, (std::vector<std::string>{"Stadium", "PongMinigame"}));

    Win();  // the stage's final screen counts it as won
    GlobalManager::startNextMatch.Raise();
    UntilLoaded();
    EXPECT_EQ(Place(), (std::vector<int>{1, 2}));
    EXPECT_EQ(loaded, (std::vector<std::string>{"Stadium", "PongMinigame", "Stadium"}));
}

TEST_F(Ladder, AStoredPlaceTheLadderCannotHoldIsReadSafelyWithAWarning) {
    struct Case {
        const char* key;
        int stored;
        std::vector<int> place;
        const char* warning;
    };
    // A tournament of -4 falls back to the very start, {0, 0}. A match of 9 in a tournament of
    // three is brought down to its last, giving {0, 2}.
    for (const Case& c : {Case{"tournamentId", -4, {0, 0}, "is below 0"},
                          Case{"matchId", 9, {0, 2}, "past the last match of tournament 0"}}) {
        SCOPED_TRACE(c.key);
        RestartEngine();
        // Clears what the previous case stored, so the key under test is the only one set when the
        // ladder launches.
        store().DeleteAll();
        store().SetInt(c.key, c.stored);
        // Emptied so that a warning from the previous case cannot satisfy this one.
        log.clear();
        Launch();
        EXPECT_EQ(Place(), c.place);
        EXPECT_THAT(log, testing::Contains(HasSubstr(c.warning)));
        engine().Destroy(*engine().Find("LevelManager"));
        engine().Destroy(*engine().Find("CoinsManager"));
        engine().Frame();
    }
}

// Each win stores "tournamentId" and "tournamentsWon" one up together at the end of a
// tournament: a game killed at any moment of a run of wins keeps them equal.
TEST_F(Ladder, AGameKilledWhileSavingKeepsAWholePlace) {
    for (int attempt = 0; attempt < 12; ++attempt) {
        // The child opens the store itself: an open database must not cross a fork.
        StopEngine();
        // Created before the fork so that both processes hold the same channel.
        test_support::ChildReady ready;
        pid_t pid = fork();
        if (pid == 0) {
            StartEngine();
            Launch();
            // The child never leaves this loop, so it cannot return into the test runner and go on
            // to run the remaining tests a second time.
            for (;;) {
                Win();
                ready.Send();
            }
        }
        // Waits until the child has finished at least one win, so the kill falls within the run of
        // saves and not during start-up.
        ASSERT_TRUE(ready.Wait());
        // Varies the moment of the kill between attempts, in microseconds: 20000 for attempt 0,
        // 21997 for attempt 1, and 20976 for attempt 8, where 15976 wraps round to 976.
        usleep(static_cast<useconds_t>(20000 + attempt * 1997 % 15000));
        kill(pid, SIGKILL);
        int status = 0;
        // Returns only once the child is dead, so its hold on the store has ended before the
        // parent opens it.
        waitpid(pid, &status, 0);
        // Proves that the child was still saving when the signal came and had not ended by itself.
        ASSERT_TRUE(WIFSIGNALED(status));

        StartEngine();
        std::vector<int> place = StoredPlace();
        // Compares the stored tournament with the stored number won. A save cut between the two
        // would leave them one apart.
        ASSERT_EQ(place[0], place[2]) << "killed during attempt " << attempt;
    }
}

}  // namespace
}  // namespace kickrally::ladder_test
