// The path a trail remembers.

#include "platform/render/trail_history.hpp"

#include <gtest/gtest.h>

namespace render_test {
namespace {

using platform::TrailHistory;
using platform::Vec3;

// Records one second at 60 samples a second. With a lifetime of 0.25, nothing before 0.75 may
// remain at time 1; the small margin absorbs float rounding.
TEST(TrailHistoryTest, ForgetsSamplesOlderThanItsLifetime) {
    TrailHistory history;
    for (int frame = 0; frame <= 60; ++frame) {
        history.Record({static_cast<float>(frame), 0, 0}, frame / 60.0f, 0.25f);
    }
    ASSERT_FALSE(history.samples().empty());
    EXPECT_GE(history.samples().front().time, 1.0f - 0.25f - 1e-4f);
    EXPECT_EQ(history.samples().back().position, (Vec3{60, 0, 0}));
}

// Both samples carry time 1, so the second replaces the first's position.
TEST(TrailHistoryTest, PausedGameMovesTheNewestSampleInsteadOfAddingOne) {
    TrailHistory history;
    history.Record({0, 0, 0}, 1, 0.25f);
    history.Record({1, 0, 0}, 1, 0.25f);
    ASSERT_EQ(history.samples().size(), 1u);
    EXPECT_EQ(history.samples().back().position, (Vec3{1, 0, 0}));
}

// At time 9 the limit is 8.75, so the sample from time 1 goes and the new one stays.
TEST(TrailHistoryTest, KeepsTheNewestSampleAfterALongGap) {
    TrailHistory history;
    history.Record({0, 0, 0}, 1, 0.25f);
    history.Record({1, 0, 0}, 9, 0.25f);
    ASSERT_EQ(history.samples().size(), 1u);
    EXPECT_EQ(history.samples().back().time, 9);
}

}  // namespace
}  // namespace render_test
