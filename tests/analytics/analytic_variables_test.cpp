// The match figures: the last score before any match and after one, kick counts reset at every
// point, one "KPIs: level finished" line per match (none when switched off), one tracker per
// launch whose figures survive a later scene's duplicate, and what it records for the analytics.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/analytic_variables.hpp"
#include "analytics/analytics_manager.hpp"
#include "match/global_manager.hpp"
#include "platform/log.hpp"
#include "progression/level_manager.hpp"
#include "tests/support/engine_test.hpp"

namespace kickrally {
namespace {

// Exercises the match figures by writing the tracker's static counts, raising the match events by
// hand and checking what comes out. The fixture listens to the log from its construction on and
// keeps the lines that begin with "KPIs: ", while Start creates a tracker and runs a frame so that
// it is ready for events. KpisRecorded adds the analytics facade and a small ladder of one match,
// and reads the results back from the recorded file.
class Kpis : public test_support::EngineTest {
  protected:
    Kpis() {
        listener_ = platform::Log::Subscribe(
            [this](const std::string& line, const std::string&, platform::LogLevel) {
                // Searching backwards from position 0 can match only at the very start, so this
                // tests for a prefix and ignores lines that mention the text further in.
                if (line.rfind("KPIs: ", 0) == 0) {
                    lines.push_back(line);
                }
            });
    }
    // The listener holds a pointer to this fixture, so it must be removed before the fixture is
    // gone; otherwise the next logged line would call into a destroyed object.
    ~Kpis() override { platform::Log::Unsubscribe(listener_); }

    // The switch is set while the component is being added, before the frame runs.
    AnalyticVariables& Start(bool logKpis = true) {
        auto& tracker = engine()
                            .CreateObject("AnalyticVariables")
                            .AddComponentWith<AnalyticVariables>(
                                [&](AnalyticVariables& t) { t.logKpis = logKpis; });
        engine().Frame();
        return tracker;
    }

    std::vector<std::string> lines;

  private:
    platform::Log::ListenerId listener_;
};

TEST_F(Kpis, APointResetsBothKickCountsAndAMatchEndLogsOnce) {
    Start();
    EXPECT_EQ(AnalyticVariables::lastScore, "none");
    AnalyticVariables::playerKickCount = 4;
    AnalyticVariables::enemyKickCount = 3;
    // The counts start at 4 and 3, so the zeros below can come only from this event. It is the
    // enemy's point, yet the player's count is reset as well.
    GlobalManager::onEnemyScore.Raise(true);
    EXPECT_EQ(AnalyticVariables::playerKickCount, 0);
    EXPECT_EQ(AnalyticVariables::enemyKickCount, 0);

    AnalyticVariables::SetScore(3, 1);
    GlobalManager::onPlayerWin.Raise();
    EXPECT_EQ(AnalyticVariables::lastScore, "3_1");
    EXPECT_EQ(lines, std::vector<std::string>{"KPIs: level finished"});
}

TEST_F(Kpis, SwitchedOffTheTrackerWritesNothing) {
    Start(false);
    GlobalManager::onPlayerLose.Raise();
    EXPECT_TRUE(lines.empty());
}

TEST_F(Kpis, ASecondTrackerRemovesItselfAndTheFiguresKeepTheirValues) {
    AnalyticVariables& first = Start();
    AnalyticVariables::SetScore(1, 3);
    // The score is set before the duplicate starts, so a duplicate that reset the figures would
    // turn "1_3" back into "none". Had both trackers stayed subscribed, the loss would have logged
    // two lines.
    Start();
    GlobalManager::onPlayerLose.Raise();

    EXPECT_EQ(AnalyticVariables::instance, &first);
    EXPECT_EQ(AnalyticVariables::lastScore, "1_3");
    EXPECT_EQ(lines.size(), 1u) << "only the surviving tracker listens";
}

// What the tracker records through the facade into the analytics file: a point with who scored,
// where and after how many kicks; a ladder match's end as its level failed or completed, with
// the score; a match outside the ladder as its result alone.
class KpisRecorded : public Kpis {
  protected:
    // The facade is created without running a frame; the frame in Start serves both it and the
    // tracker.
    void SetUp() override {
        Kpis::SetUp();
        engine().CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
        tournament.tournamentId = 1;
        match.matchId = 2;
        // Copies the match into the tournament, so the ids must be set before this line. The
        // ladder later points at the copy, not at the member.
        tournament.matches = {match};
    }
    // The ladder's static pointers refer to this fixture's members, so they are cleared before
    // those members go and the next test starts off the ladder.
    ~KpisRecorded() override {
        LevelManager::currentMatch = nullptr;
        LevelManager::currentTournament = nullptr;
    }

    void PlayOnTheLadder() {
        LevelManager::currentTournament = &tournament;
        LevelManager::currentMatch = &tournament.matches[0];
    }

    // Reads one JSON object from each line, in the order written. The start-up record is skipped
    // and the time removed, since it differs on each run and would defeat an exact comparison.
    std::vector<nlohmann::json> Recorded() {
        std::ifstream file(engine().dataFolder() / "analytics.jsonl");
        std::vector<nlohmann::json> events;
        for (std::string line; std::getline(file, line);) {
            nlohmann::json event = nlohmann::json::parse(line);
            if (event["event"] != "initialize") {
                event.erase("time");
                events.push_back(event);
            }
        }
        return events;
    }

    TournamentConfig tournament;
    MatchConfig match;
};

// Each kick count is set just before its point, because a point resets both. The value 2.0 shows
// that the count is recorded before the reset. Tournament 1 and match 2 become "Chapter 1" and
// "Level 2", and the result comes before the level's own record.
TEST_F(KpisRecorded, ALadderMatchLostRecordsItsPointsAndItsLevelFailed) {
    Start();
    PlayOnTheLadder();
    GlobalManager::onGameStart.Raise();
    AnalyticVariables::enemyKickCount = 2;
    GlobalManager::onEnemyScore.Raise(true);
    AnalyticVariables::playerKickCount = 3;
    GlobalManager::onPlayerScore.Raise(false);
    AnalyticVariables::SetScore(1, 3);
    GlobalManager::onPlayerLose.Raise();

    const std::vector<nlohmann::json> expected{
        {{"event", "design"}, {"eventId", "point:enemy:inside_court"}, {"value", 2.0}},
        {{"event", "design"}, {"eventId", "point:player:outside_court"}, {"value", 3.0}},
        {{"event", "design"}, {"eventId", "result:lose:1_3"}},
        {{"event", "progression"}, {"status", "fail"}, {"progression", {"Chapter 1", "Level 2"}}}};
    EXPECT_EQ(Recorded(), expected);
}

// No current match is set here, so the exact comparison also proves that no progression record is
// written.
TEST_F(KpisRecorded, AWinOffTheLadderRecordsOnlyItsResult) {
    Start();
    GlobalManager::onGameStart.Raise();
    AnalyticVariables::SetScore(3, 0);
    GlobalManager::onPlayerWin.Raise();

    const std::vector<nlohmann::json> expected{
        {{"event", "design"}, {"eventId", "result:win:3_0"}}};
    EXPECT_EQ(Recorded(), expected);
}

TEST_F(KpisRecorded, AWonLadderMatchIsItsLevelCompletedEvenAfterTheLadderMovedOn) {
    Start();
    PlayOnTheLadder();
    GlobalManager::onGameStart.Raise();
    // Clears the match between the start and the win, as when the ladder has already advanced. The
    // level can then be known only if the tracker noted it when the game started.
    LevelManager::currentMatch = nullptr;
    GlobalManager::onPlayerWin.Raise();

    const nlohmann::json completed{{"event", "progression"},
                                   {"status", "complete"},
                                   {"progression", {"Chapter 1", "Level 2"}}};
    EXPECT_EQ(Recorded().back(), completed);
}

}  // namespace
}  // namespace kickrally
