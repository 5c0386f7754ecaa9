// A won prize or trophy is never lost and never paid twice: the ladder keeps it with its place
// at the win, the screens pay it once, and a reward a quit left unpaid is paid at the next start.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "economy/coins_manager.hpp"
#include "match/global_manager.hpp"
#include "platform/random.hpp"
#include "progression/pending_reward.hpp"
#include "progression/trophies_controller.hpp"
#include "tests/progression/ladder_fixture.hpp"

namespace kickrally {
namespace {

class Rewards : public ladder_test::LadderTest {
  protected:
    // The ladder, the balance and a collection of four trophies, as at start-up.
    void Launch() {
        engine()
            .CreateObject("TrophiesController")
            .AddComponentWith<TrophiesController>([](TrophiesController& t) {
                t.trophies.resize(4);
                for (int id = 0; id < 4; ++id) {
                    t.trophies[static_cast<std::size_t>(id)].id = id;
                }
            });
        CreateLadder();
        UntilLoaded();
    }
    void Relaunch() {
        RestartEngine();
        Launch();
    }
    void Win() { GlobalManager::onPlayerWin.Raise(); }
    int Coins() { return store().GetInt("coins"); }
    int Trophies(int id) { return store().GetInt("tournaments/" + std::to_string(id)); }
    bool Owed() {
        return store().HasKey(PendingReward::kCoinsKey) ||
               store().HasKey(PendingReward::kTrophyKey);
    }
};

TEST_F(Rewards, AWinKeepsThePrizeWithThePlaceAndTheScreenPaysItExactlyOnce) {
    Launch();
    Win();
    EXPECT_EQ(StoredPlace(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(PendingReward::Coins(), 100);
    EXPECT_EQ(Coins(), 0) << "the prize is handed over by the next-match button, not before";
    EXPECT_TRUE(PendingReward::PayCoins());
    EXPECT_FALSE(PendingReward::PayCoins());
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(CoinsManager::currentCoins(), 100);
    EXPECT_FALSE(Owed());
}

TEST_F(Rewards, AWayPastTheWinScreenStillPaysThePrizeOnceBeforeTheNextMatch) {
    Launch();
    Win();
    GlobalManager::startNextMatch.Raise();
    EXPECT_EQ(Coins(), 100);
    EXPECT_FALSE(PendingReward::PayCoins());
    Relaunch();
    EXPECT_EQ(Coins(), 100);
}

TEST_F(Rewards, APrizeLeftOnTheWinScreenIsPaidOnceAtTheNextStart) {
    Launch();
    Win();
    Relaunch();
    EXPECT_EQ(Coins(), 100);
    EXPECT_FALSE(Owed());
    Relaunch();
    EXPECT_EQ(Coins(), 100);
}

TEST_F(Rewards, AChampionsTrophyAndPrizeLeftUnclaimedAreCountedOnceAtTheNextStart) {
    store().SetInt("matchId", 2);
    Launch();
    Win();
    EXPECT_EQ(PendingReward::TrophyId(), 0);
    EXPECT_EQ(StoredPlace(), (std::vector<int>{1, 0, 1}));
    Relaunch();
    EXPECT_EQ(Trophies(0), 1);
    EXPECT_EQ(Coins(), 300);
    Relaunch();
    EXPECT_EQ(Trophies(0), 1);
    EXPECT_EQ(Coins(), 300);
}

TEST_F(Rewards, AClaimPaysThePrizeAndTheLandingTheTrophyEachOnce) {
    store().SetInt("matchId", 2);
    Launch();
    Win();
    EXPECT_TRUE(PendingReward::PayCoins());
    EXPECT_EQ(Coins(), 300);
    EXPECT_EQ(PendingReward::TrophyId(), 0) << "still owed during the trophy's flight";
    EXPECT_TRUE(PendingReward::PayTrophy());
    EXPECT_FALSE(PendingReward::PayTrophy());
    Relaunch();
    EXPECT_EQ(Trophies(0), 1);
    EXPECT_EQ(Coins(), 300);
}

// After the whole ladder, its last tournament is won again and again, each time for a trophy
// drawn from the whole collection; a seed draws the same ones.
std::vector<int> TrophiesOfRepeatedTournaments(int tournaments) {
    std::vector<int> won;
    for (int t = 0; t < tournaments; ++t) {
        for (int match = 0; match < 3; ++match) {
            GlobalManager::onPlayerWin.Raise();
        }
        won.push_back(PendingReward::TrophyId().value_or(-1));
        PendingReward::PayTrophy();
    }
    return won;
}

TEST_F(Rewards, TheRepeatedLastTournamentAwardsTrophiesDrawnAtRandomTheSameForASeed) {
    store().SetInt("tournamentId", 2);
    store().SetInt("tournamentsWon", 2);
    platform::Random::Seed(11);
    Launch();
    std::vector<int> first = TrophiesOfRepeatedTournaments(24);
    EXPECT_GT(std::set<int>(first.begin(), first.end()).size(), 2u);
    RestartEngine();
    store().SetInt("tournamentId", 2);
    store().SetInt("tournamentsWon", 2);
    platform::Random::Seed(11);
    Launch();
    EXPECT_EQ(TrophiesOfRepeatedTournaments(24), first);
}

// Counters a long career could push to the end of int's range stay there instead of wrapping.
TEST_F(Rewards, CountersAtTheEndOfTheRangeStayThereThroughAChampionsWin) {
    constexpr int kMax = std::numeric_limits<int>::max();
    for (const char* key : {"tournamentId", "tournamentsWon", "tournaments/0", "tournaments/1",
                            "tournaments/2", "tournaments/3"}) {
        store().SetInt(key, kMax);
    }
    store().SetInt("matchId", 2);
    Launch();
    Win();
    ASSERT_TRUE(PendingReward::PayTrophy());
    EXPECT_EQ(StoredPlace(), (std::vector<int>{kMax, 0, kMax}));
    for (int id = 0; id < 4; ++id) {
        EXPECT_EQ(Trophies(id), kMax) << "trophy " << id;
    }
}

// A ladder run killed at staggered moments around two wins, a champion's claim and a purchase:
// after the next start every won prize and trophy is paid exactly once, and the purchase is
// whole or absent. The child tells the test each moment it reaches, so that every kill lands
// where it is meant to.
class KilledRewards : public Rewards {
  protected:
    static constexpr int kMoments = 9;
    static constexpr int kItemPrice = 50;

    // The run: each step after the moment it reports; then it waits to be killed.
    [[noreturn]] void PlayUntilKilled(int ready) {
        auto reached = [ready] {
            char moment = 1;
            if (write(ready, &moment, 1) != 1) {
                _exit(2);
            }
        };
        Launch();
        reached();
        for (int win = 0; win < 3; ++win) {
            Win();
            reached();
            PendingReward::PayCoins();
            reached();
        }
        PendingReward::PayTrophy();
        reached();
        platform::SettingsStore::Transaction purchase(store());
        if (CoinsManager::Buy(kItemPrice)) {
            store().SetInt("item/purchased", 1);
        }
        purchase.Commit();
        reached();
        for (;;) {
            pause();
        }
    }

    // Kills the run once it has reported `moments` moments and `delayUs` later.
    void KillAfter(int moments, int delayUs) {
        StopEngine();
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        pid_t child = fork();
        if (child == 0) {
            close(pipeEnds[0]);
            RestartEngine();
            PlayUntilKilled(pipeEnds[1]);
        }
        close(pipeEnds[1]);
        char moment = 0;
        for (int heard = 0; heard < moments; ++heard) {
            ASSERT_EQ(read(pipeEnds[0], &moment, 1), 1) << "the run stopped early";
        }
        usleep(static_cast<useconds_t>(delayUs));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(pipeEnds[0]);
        ASSERT_TRUE(WIFSIGNALED(status));
        Relaunch();
    }
};

TEST_F(KilledRewards, EveryWonRewardIsPaidExactlyOnceWheneverTheGameIsKilled) {
    const int prizes[] = {0, 100, 300, 600};
    for (int moments = 1; moments <= kMoments; ++moments) {
        for (int delayUs : {0, 300, 3000}) {
            SCOPED_TRACE("killed " + std::to_string(delayUs) + " us after moment " +
                         std::to_string(moments));
            for (const char* key : {"coins", "totalCoinsEarned", "tournamentId", "matchId",
                                    "tournamentsWon", "tournaments/0", "item/purchased"}) {
                store().DeleteKey(key);
            }
            KillAfter(moments, delayUs);
            const int wins = store().GetInt("tournamentsWon") * 3 + store().GetInt("matchId");
            ASSERT_LE(wins, 3);
            EXPECT_EQ(store().GetInt("totalCoinsEarned"), prizes[wins]);
            EXPECT_EQ(Trophies(0), wins == 3 ? 1 : 0);
            const int spent = store().GetInt("item/purchased") == 1 ? kItemPrice : 0;
            EXPECT_EQ(store().GetInt("coins"), prizes[wins] - spent);
            EXPECT_FALSE(Owed());
        }
    }
}

}  // namespace
}  // namespace kickrally
