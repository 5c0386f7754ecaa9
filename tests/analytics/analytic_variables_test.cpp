// The match figures: the last score before any match and after one, kick counts reset at every
// point, one "KPIs: level finished" line per match (none when switched off), and one tracker per
// launch whose figures survive a later scene's duplicate.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analytics/analytic_variables.hpp"
#include "match/global_manager.hpp"
#include "platform/log.hpp"
#include "tests/support/engine_test.hpp"

namespace kickrally {
namespace {

class Kpis : public test_support::EngineTest {
  protected:
    Kpis() {
        listener_ = platform::Log::Subscribe(
            [this](const std::string& line, const std::string&, platform::LogLevel) {
                if (line.rfind("KPIs: ", 0) == 0) {
                    lines.push_back(line);
                }
            });
    }
    ~Kpis() override { platform::Log::Unsubscribe(listener_); }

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
    Start();
    GlobalManager::onPlayerLose.Raise();

    EXPECT_EQ(AnalyticVariables::instance, &first);
    EXPECT_EQ(AnalyticVariables::lastScore, "1_3");
    EXPECT_EQ(lines.size(), 1u) << "only the surviving tracker listens";
}

}  // namespace
}  // namespace kickrally
