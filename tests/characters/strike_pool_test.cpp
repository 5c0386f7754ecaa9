// The strike pools: which kinds each strike choice may play, the one rule the loader and both
// sides of the rally share.

#include <gtest/gtest.h>

#include <string>

#include "characters/strike_pool.hpp"

namespace kickrally {
namespace {

// One kind with the answer expected from each pool; the flags stand in the order in which the test
// asks the pools.
struct PoolCase {
    const char* name;
    Attacks attack;
    bool ordinary, opponentReturn, drawnBefore, specialKick;
};

class StrikePoolMembership : public ::testing::TestWithParam<PoolCase> {};

TEST_P(StrikePoolMembership, EachPoolHoldsItsKinds) {
    const PoolCase& c = GetParam();
    EXPECT_EQ(StrikePool::ordinary.Contains(c.attack), c.ordinary);
    EXPECT_EQ(StrikePool::opponentReturn.Contains(c.attack), c.opponentReturn);
    EXPECT_EQ(StrikePool::drawnBefore.Contains(c.attack), c.drawnBefore);
    EXPECT_EQ(StrikePool::specialKick.Contains(c.attack), c.specialKick);
}

// Read by column, ordinary leaves out just Volley, opponentReturn leaves out strongKick as well,
// drawnBefore keeps KickSoccerBall, Kneeing and clutch, and specialKick is Volley alone. The value
// 7 has no name of its own and must be treated like clutch in all four.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StrikePoolMembership,
    ::testing::Values(
        PoolCase{"Header", Attacks::Header, true, true, false, false},
        PoolCase{"VolleyIsOnlyTheSpecialKick", Attacks::Volley, false, false, false, true},
        PoolCase{"Serve", Attacks::Serve, true, true, false, false},
        PoolCase{"KickSoccerBall", Attacks::KickSoccerBall, true, true, true, false},
        PoolCase{"Kneeing", Attacks::Kneeing, true, true, true, false},
        PoolCase{"StrongKickIsNeverTheOpponents", Attacks::strongKick, true, false, false, false},
        PoolCase{"Clutch", Attacks::clutch, true, true, true, false},
        PoolCase{"BeyondClutchCountsAsClutch", static_cast<Attacks>(7), true, true, true, false}),
    [](const ::testing::TestParamInfo<PoolCase>& info) { return std::string(info.param.name); });

// The other fields keep their defaults, since a pool judges an entry by its attack alone.
StrikesConfig Of(Attacks attack) {
    StrikesConfig strike;
    strike.attack = attack;
    return strike;
}

TEST(StrikePool, DrawsOnlyEntriesOfThePoolAndRefusesAnEmptyOne) {
    // Volley and strongKick are both closed to the opponent's return, so index 2 is the one
    // possible draw, however the draw picks.
    const std::vector<StrikesConfig> table = {Of(Attacks::Volley), Of(Attacks::strongKick),
                                              Of(Attacks::Header)};
    // The pool hands out pointers into the table, not copies, so they are valid only as long as
    // the table is.
    EXPECT_EQ(StrikePool::opponentReturn.In(table), (std::vector{&table[2]}));
    EXPECT_EQ(&StrikePool::opponentReturn.Draw(table), &table[2]);
    EXPECT_FALSE(StrikePool::drawnBefore.AnyIn(table));
    // A draw with nothing to choose from throws; AnyIn is the way to ask beforehand.
    EXPECT_THROW(StrikePool::drawnBefore.Draw(table), std::out_of_range);
}

}  // namespace
}  // namespace kickrally
