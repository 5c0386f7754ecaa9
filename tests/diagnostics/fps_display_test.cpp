// The frame-rate panel: this frame's rate, and the average and the slowest tenth and hundredth
// of the frames of the last minute, in the "00.0" form; the frames it keeps stay a minute's
// worth however long the game runs.

#include <gtest/gtest.h>

#include <string>

#include "diagnostics/fps_display.hpp"
#include "platform/widgets.hpp"
#include "tests/support/engine_test.hpp"

namespace {

using kickrally::FPSDisplay;

class FrameRatePanel : public test_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::SceneObject& object = engine().CreateObject("FPSPanel");
        auto label = [&] { return &object.AddComponent<platform::Text>(); };
        display = &object.AddComponentWith<FPSDisplay>([&](FPSDisplay& d) {
            d.fpsValue = label();
            d.averageValue = label();
            d.tenPercentValue = label();
            d.onePercentValue = label();
        });
        engine().RunFor(1.05);  // the panel waits for the game's first second
    }

    void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i) {
            engine().Frame(seconds);
        }
    }

    FPSDisplay* display = nullptr;
};

struct InstantCase {
    const char* name;
    double frameTime;
    const char* shown;
};

class InstantRate : public FrameRatePanel, public testing::WithParamInterface<InstantCase> {};

TEST_P(InstantRate, ShowsTheRateOfTheFrameJustPlayed) {
    display->lastFpsUpdate = -1;
    Frames(1, GetParam().frameTime);

    EXPECT_EQ(display->fpsValue->text, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Frames, InstantRate,
                         testing::Values(InstantCase{"SixtiethOfASecond", 1.0 / 60, "60.0"},
                                         InstantCase{"FifthOfASecond", 0.2, "05.0"},
                                         InstantCase{"ThreeDigits", 1.0 / 144, "144.0"}),
                         [](const auto& info) { return std::string(info.param.name); });

// 95 frames: the slowest tenth is 10 of them, the slowest hundredth 1.
TEST_F(FrameRatePanel, TheSlowestTenthAndHundredthRoundUpTheirShare) {
    display->allFrameTimes.clear();
    display->lastLowerValuesUpdate = platform::Time::realtimeSinceStartup();
    Frames(85, 0.008);
    Frames(9, 0.01);
    Frames(1, 0.3);  // the slowest, and the one that brings the second round

    ASSERT_EQ(display->allFrameTimes.size(), 95u);
    EXPECT_EQ(display->onePercentValue->text, "03.3");  // 1 / 0.3
    EXPECT_EQ(display->tenPercentValue->text, "25.6");  // 10 / (0.3 + 9 x 0.01)
    EXPECT_EQ(display->averageValue->text, "88.8");     // 95 / 1.07
}

TEST_F(FrameRatePanel, KeepsTheLastMinuteOnlySoItNeitherGrowsNorRemembersOldFrames) {
    Frames(70 * 30, 1.0 / 30);
    Frames(70 * 60, 1.0 / 60);

    EXPECT_LE(display->allFrameTimes.size(), 60u * 60 + 1);
    EXPECT_EQ(display->averageValue->text, "60.0");
    EXPECT_EQ(display->onePercentValue->text, "60.0");
}

TEST(FrameRateFigures, TheMeanIsTheRateOfTheMeanFrameTime) {
    EXPECT_FLOAT_EQ(FPSDisplay::GetMean({0.1f, 0.3f}), 5);
    EXPECT_EQ(FPSDisplay::Format(59.96f), "60.0");
    EXPECT_EQ(FPSDisplay::Format(9.94f), "09.9");
}

}  // namespace
