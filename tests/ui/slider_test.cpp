// Sliders: a press on the track jumps the value to the finger, a drag carries it along and
// stops at the ends, the handle and the fill show it, and only the user's changes are told.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/ui/slider.hpp"
#include "tests/ui/ui_fixture.hpp"

namespace ui_test {
namespace {

using platform::Slider;

// The track covers x 240..840 at y 960: 600 pixels for the range 1..3.
constexpr Vec2 kCentre{540, 960};
constexpr float kLeft = 240;

class Sliders : public InterfaceTest, public testing::WithParamInterface<PointerKind> {
  protected:
    // Handle and fill are made first because the slider is given both as it is set up. They are
    // children of the track, so the handle's local x runs from -300 to 300 around the track's
    // centre.
    void SetUp() override {
        InterfaceTest::SetUp();
        platform::SceneObject& track = Place("Track", kCentre, nullptr);
        handle = &engine().CreateObject("Handle", &track);
        fill = &engine().CreateObject("Fill", &track).AddComponent<platform::Image>();
        slider = &track.AddComponentWith<Slider>([&](Slider& s) {
            s.size = {600, 80};
            s.minValue = 1;
            s.maxValue = 3;
            s.handle = handle;
            s.fill = fill;
        });
        slider->AddListener([this](float value) { heard.push_back(value); });
        Frames(1);
    }

    // The pixel at a share of the track, where 0 is its left end and 1 its right. A share of 0.75
    // gives 240 + 450 = 690.
    Vec2 At(float share) const { return {kLeft + 600 * share, kCentre.y}; }

    Slider* slider = nullptr;
    platform::SceneObject* handle = nullptr;
    platform::Image* fill = nullptr;
    // The values told to the listener, in order.
    std::vector<float> heard;
};

// Three quarters of the range 1..3 is 1 + 0.75 x 2 = 2.5, and the handle stands at 690 - 540 =
// 150. The press alone sets the value, with no move needed, and tells it once.
TEST_P(Sliders, APressOnTheTrackJumpsTheValueToThePointer) {
    Down(GetParam(), At(0.75f));
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    EXPECT_FLOAT_EQ(handle->localPosition().x, 150);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.75f);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FLOAT_EQ(heard[0], 2.5f);
}

TEST_P(Sliders, ADragCarriesTheValueAndStopsAtTheEnds) {
    Down(GetParam(), At(0.5f));
    Move(GetParam(), At(0.25f));
    EXPECT_FLOAT_EQ(slider->value(), 1.5f);
    // The height of the pointer does not matter once the track is held; x -160 is left of the
    // track and gives the lowest value.
    Move(GetParam(), {kLeft - 400, kCentre.y + 300});  // far off the track, still held
    EXPECT_FLOAT_EQ(slider->value(), 1);
    Move(GetParam(), {kLeft + 2000, kCentre.y});
    EXPECT_FLOAT_EQ(slider->value(), 3);
    Up(GetParam(), At(1));
    EXPECT_FLOAT_EQ(heard.back(), 3);
}

INSTANTIATE_TEST_SUITE_P(Pointers, Sliders, testing::Values(PointerKind::Touch, PointerKind::Mouse),
                         [](const testing::TestParamInfo<PointerKind>& info) {
                             return NameOf(info.param);
                         });

// Takes over the slider's setup for tests that do not depend on the pointer kind. They are plain
// TEST_F tests without a parameter, so they must not call GetParam.
class SliderValues : public Sliders {};

TEST_F(SliderValues, AValueShownFromElsewhereIsClampedAndNotTold) {
    slider->SetValueWithoutNotify(2);
    EXPECT_FLOAT_EQ(handle->localPosition().x, 0);
    slider->SetValueWithoutNotify(9);
    EXPECT_FLOAT_EQ(slider->value(), 3);
    // NaN compares false with both bounds, so an ordinary clamp would let it through; it has to
    // end up at the minimum.
    slider->SetValueWithoutNotify(std::nanf(""));
    EXPECT_FLOAT_EQ(slider->value(), 1) << "a damaged value shows as the lowest";
    EXPECT_TRUE(heard.empty());
}

// SetValue tells its listeners even when called from code, but only when the value changes.
TEST_F(SliderValues, SettingTheSameValueAgainTellsNothing) {
    slider->SetValue(2);
    slider->SetValue(2);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(SliderValues, APressOutsideTheTrackMissesIt) {
    // The track is 80 high, y 920..1000, and this press is at y 1160.
    Down(PointerKind::Touch, {kCentre.x, kCentre.y + 200});
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace ui_test
