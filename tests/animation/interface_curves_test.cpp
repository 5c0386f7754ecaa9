// Clip curves on interface objects: a screen pops by its scale, tints, fades through its group or
// its own pictures, and switches parts of itself on and off at their moments.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/widgets.hpp"
#include "tests/animation/animator_fixture.hpp"

namespace animation_test {
namespace {

using platform::Rgba;
using platform::Vec3;

// The fixture hangs Panel and Group under the animated object, puts Badge inside Panel, and then
// loads this controller, whose curves address those objects by name. Each test starts one state
// with PlayTo, which advances the engine in whole frames, and reads what the curves left on the
// objects and their components. Every time used is a multiple of 1/8 s, so a frame ends exactly on
// it.
constexpr std::string_view kScreen = R"({
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "length": 1, "loop": true},
    {"name": "Pop", "length": 1, "curves": [{"object": "Panel", "keys": [
      {"time": 0, "scale": 0.5},
      {"time": 0.5, "scale": [1, 2, 1]}]}]},
    {"name": "Tint", "length": 1, "curves": [{"object": "Panel", "keys": [
      {"time": 0, "color": [1, 0, 0]},
      {"time": 1, "color": [0, 0, 1, 0.5]}]}]},
    {"name": "Fade", "length": 1, "curves": [
      {"object": "Panel", "keys": [{"time": 0, "alpha": 1}, {"time": 1, "alpha": 0}]},
      {"object": "Group", "keys": [{"time": 0, "alpha": 1}, {"time": 1, "alpha": 0}]}]},
    {"name": "Blink", "length": 1, "curves": [
      {"object": "Panel", "keys": [{"time": 0, "active": true}, {"time": 0.5, "active": false}]},
      {"object": "Badge", "keys": [{"time": 0, "active": false}, {"time": 0.75, "active": true}]}]}
  ]
})";

MATCHER_P(Near, expected, "") {
    return Vec3::Distance(arg, expected) < 1e-4f;
}

// Compares alpha as well as the three colours, each within its own tolerance, so a fade that went
// wrong cannot hide behind the right tint.
MATCHER_P(SameColour, expected, "") {
    return std::abs(arg.r - expected.r) < 1e-4f && std::abs(arg.g - expected.g) < 1e-4f &&
           std::abs(arg.b - expected.b) < 1e-4f && std::abs(arg.a - expected.a) < 1e-4f;
}

class InterfaceCurves : public AnimatorTest {
  protected:
    InterfaceCurves() {
        panel = &engine().CreateObject("Panel", object);
        // A colour unlike white in all four channels lets the tests tell a channel that was kept
        // from one that was overwritten.
        image = &panel->AddComponentWith<platform::Image>([](platform::Image& i) {
            i.color = {0.2f, 0.4f, 0.6f, 0.8f};
        });
        label = &panel->AddComponent<platform::Text>();
        group = &engine().CreateObject("Group", object);
        groupImage = &group->AddComponent<platform::Image>();
        groupAlpha = &group->AddComponent<platform::CanvasGroup>();
        badge = &engine().CreateObject("Badge", panel);
        badge->SetActive(false);
        Use(kScreen);
    }

    // Plays `state` up to `seconds` into its clip (frames are 1/8 s).
    void PlayTo(std::string_view state, float seconds) {
        animator->Play(state);
        // The cast drops any part of a frame: 0.375 s gives 3 frames, while 0.3 s would give 2 and
        // stop at 0.25 s.
        Frames(static_cast<int>(seconds * 8));
    }

    platform::SceneObject* panel = nullptr;
    platform::Image* image = nullptr;
    platform::Text* label = nullptr;
    platform::SceneObject* group = nullptr;
    platform::Image* groupImage = nullptr;
    platform::CanvasGroup* groupAlpha = nullptr;
    platform::SceneObject* badge = nullptr;
};

TEST_F(InterfaceCurves, ScaleGrowsFromAUniformSizeToAVectorAndHolds) {
    PlayTo("Pop", 0.25f);
    // A quarter second is halfway to the key at 0.5 s: x goes from 0.5 towards 1 and reaches 0.75,
    // y from 0.5 towards 2 and reaches 1.25.
    EXPECT_THAT(panel->localScale(), Near(Vec3{0.75f, 1.25f, 0.75f}));
    Frames(4);
    EXPECT_THAT(panel->localScale(), Near(Vec3{1, 2, 1})) << "after the last key it holds";
}

TEST_F(InterfaceCurves, ColourTintsEveryPictureAndTextOfTheObject) {
    PlayTo("Tint", 0.5f);
    // The first key gives no alpha and counts as opaque, so halfway between 1 and 0.5 is 0.75;
    // starting from the picture's own 0.8 would give 0.65.
    EXPECT_THAT(image->color, SameColour(Rgba{0.5f, 0, 0.5f, 0.75f}));
    EXPECT_THAT(label->color, SameColour(Rgba{0.5f, 0, 0.5f, 0.75f}));
}

TEST_F(InterfaceCurves, AlphaFadesAGroupAndLeavesItsPicturesToIt) {
    PlayTo("Fade", 0.5f);
    EXPECT_FLOAT_EQ(groupAlpha->alpha, 0.5f);
    EXPECT_THAT(groupImage->color, SameColour(Rgba::White()));
}

TEST_F(InterfaceCurves, AlphaWithoutAGroupFadesTheObjectsPicturesKeepingTheirColour) {
    PlayTo("Fade", 0.75f);
    EXPECT_THAT(image->color, SameColour(Rgba{0.2f, 0.4f, 0.6f, 0.25f}));
    EXPECT_THAT(label->color, SameColour(Rgba{1, 1, 1, 0.25f}));
}

TEST_F(InterfaceCurves, ActivationStepsAtItsKeysAndSwitchesOnWhatWasOff) {
    PlayTo("Blink", 0.375f);
    EXPECT_TRUE(panel->activeSelf()) << "no fading between on and off";
    EXPECT_FALSE(badge->activeSelf());
    Frames(1);
    EXPECT_FALSE(panel->activeSelf()) << "off from its key on";
    Frames(2);
    // Badge sits inside Panel, which went off at 0.5 s, so the check reads the badge's own switch
    // and not whether it can be seen.
    EXPECT_TRUE(badge->activeSelf()) << "an object that is off is still found and switched on";
}

}  // namespace
}  // namespace animation_test
