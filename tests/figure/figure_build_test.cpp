// The figure's parts and colours, as every character template builds them.

#include <gtest/gtest.h>

#include "figure_fixture.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace kickrally::figure_test {
namespace {

using Part = CharacterFigure::Part;
using platform::MeshRenderer;
using platform::Rgba;

// The walk starts at the parent, so an object does not count as below itself. It ends at a root,
// whose parent is null.
bool IsBelow(const SceneObject& object, const SceneObject& ancestor) {
    for (const SceneObject* o = object.parent(); o; o = o->parent()) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

// The part and its renderer must both exist, as neither is checked here; the first test below
// covers that for every template.
Rgba ColorOf(const CharacterFigure& figure, Part part) {
    return figure.part(part)->GetComponent<MeshRenderer>()->material.color;
}

// This is the straight-line distance between two colours, alpha left out: 0 for equal ones, about
// 1.41 between pure red and pure green.
float ColorDistance(Rgba a, Rgba b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                     (a.b - b.b) * (a.b - b.b));
}

TEST_F(FigureTest, EveryTemplateBuildsEveryPartUnderTheBodyTheDiveMoves) {
    for (const CharacterConfig& c : assets->characters.characters) {
        SCOPED_TRACE(c.prefabName);
        SceneObject& character = MakeCharacter(c.prefabName);
        CharacterFigure& figure = FigureOf(character);
        ASSERT_NE(figure.body(), nullptr);
        EXPECT_EQ(figure.body()->name, "Body");
        // The search by name must land on the same object the figure holds, so code that finds the
        // body either way moves the same one.
        EXPECT_EQ(character.FindDescendant("Body"), figure.body());
        // The cast relies on the parts being numbered from 0 without gaps up to kPartCount.
        for (std::size_t i = 0; i < CharacterFigure::kPartCount; ++i) {
            SceneObject* part = figure.part(static_cast<Part>(i));
            // A missing part has to end the test here, since the next lines use the pointer.
            ASSERT_NE(part, nullptr) << "part " << i;
            EXPECT_NE(part->GetComponent<MeshRenderer>(), nullptr) << part->name;
            EXPECT_TRUE(IsBelow(*part, *figure.body())) << part->name;
        }
        SceneObject* fakeBall = character.FindDescendant("FakeBall");
        ASSERT_NE(fakeBall, nullptr);
        EXPECT_FALSE(IsBelow(*fakeBall, *figure.body())) << "the control curves move it alone";
        engine().Destroy(character);
    }
}

TEST_F(FigureTest, StandingFigureHasItsFeetOnTheGroundAndItsHeadAtFullHeight) {
    SceneObject& character = MakeCharacter(UserTemplate());
    // The figure is posed as frames run, so its limb ends are read only after some have passed.
    engine().RunFrames(2);
    CharacterFigure& figure = FigureOf(character);
    for (FigureSide side : {FigureSide::Right, FigureSide::Left}) {
        // The character's root stands at height 0, so a foot may end between 0.01 and 0.07 above
        // the ground.
        EXPECT_NEAR(figure.LimbEnd(FigureLimb::Foot, side).y, 0.04f, 0.03f);
    }
    EXPECT_NEAR(figure.LimbEnd(FigureLimb::Head, FigureSide::Right).y, 1.65f, 0.06f);
}

TEST_F(FigureTest, RecolouringAppliesEachColourToItsParts) {
    CharacterFigure& figure = FigureOf(MakeCharacter(UserTemplate()));
    // The five colours all differ, so a part painted from the wrong entry cannot pass.
    CharacterFigure::Look look{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {0, 1, 1}};
    figure.SetLook(look);
    // The upper arms take the shirt's colour and the lower arms the skin's, which makes the
    // sleeves short.
    for (Part p : {Part::Torso, Part::UpperArmRight, Part::UpperArmLeft}) {
        EXPECT_EQ(ColorOf(figure, p), look.shirt);
    }
    for (Part p : {Part::Hips, Part::ThighRight, Part::ThighLeft}) {
        EXPECT_EQ(ColorOf(figure, p), look.shorts);
    }
    for (Part p : {Part::Head, Part::Neck, Part::HandLeft, Part::LowerArmRight, Part::ShinLeft}) {
        EXPECT_EQ(ColorOf(figure, p), look.skin);
    }
    EXPECT_EQ(ColorOf(figure, Part::Hair), look.hair);
    EXPECT_EQ(ColorOf(figure, Part::FootRight), look.shoes);

    // Writing to the look is not enough by itself; ApplyLook carries it to the materials. SetLook
    // needs no such second call.
    figure.look.shirt = {0.5f, 0.5f, 0.5f};
    figure.ApplyLook();
    EXPECT_EQ(ColorOf(figure, Part::Torso), (Rgba{0.5f, 0.5f, 0.5f}));
}

TEST_F(FigureTest, EveryOpponentWearsAShirtClearlyUnlikeTheUsersAndUnlikeTheOthers) {
    Rgba user = ColorOf(FigureOf(MakeCharacter(UserTemplate())), Part::Torso);
    std::vector<std::pair<std::string, Rgba>> seen;
    for (const CharacterConfig& c : assets->characters.characters) {
        // The user's own template would be at distance 0 from itself and fail the check.
        if (c.prefabName == UserTemplate()) {
            continue;
        }
        Rgba shirt = ColorOf(FigureOf(MakeCharacter(c.prefabName)), Part::Torso);
        EXPECT_GT(ColorDistance(shirt, user), 0.3f) << c.prefabName;
        // Each shirt is compared with those before it and stored afterwards, so every pair is
        // checked once and none with itself. Opponents may be closer to one another, 0.1, than to
        // the user, 0.3.
        for (const auto& [name, other] : seen) {
            EXPECT_GT(ColorDistance(shirt, other), 0.1f) << c.prefabName << " and " << name;
        }
        seen.emplace_back(c.prefabName, shirt);
    }
}

}  // namespace
}  // namespace kickrally::figure_test
