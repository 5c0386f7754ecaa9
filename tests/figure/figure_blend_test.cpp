// Changes of state fade from the pose on screen, and a state the figure has no move for, or no
// animator at all, leaves it standing idle without a complaint.

#include <gtest/gtest.h>

#include <array>

#include <nlohmann/json.hpp>

#include "figure_fixture.hpp"

namespace kickrally::figure_test {
namespace {

using Ends = std::array<Vec3, 5>;

Ends EndsOf(const CharacterFigure& figure) {
    return {figure.LimbEnd(FigureLimb::Head, FigureSide::Right),
            figure.LimbEnd(FigureLimb::Hand, FigureSide::Right),
            figure.LimbEnd(FigureLimb::Hand, FigureSide::Left),
            figure.LimbEnd(FigureLimb::Foot, FigureSide::Right),
            figure.LimbEnd(FigureLimb::Foot, FigureSide::Left)};
}

struct ChangeCase {
    const char* from;
    double fromSeconds;
    const char* to;
};

TEST_F(FigureTest, FirstFrameOfANewStateMovesOnlyTheBlendsShareOfTheWay) {
    // A one-frame share of the fade, with room for the new state's own motion in that frame.
    const float share = 1.5f * static_cast<float>(kFrame) / CharacterFigure::kBlendSeconds;
    for (const ChangeCase& c :
         {ChangeCase{"Idle", 1.0, "Win"}, ChangeCase{"WalkForward", 0.4, "StrongKick"},
          ChangeCase{"Header", 0.25, "Header"},  // entered again
          ChangeCase{"Tackle", 0.3, "MidGameCommemoration"}}) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        SceneObject& character = MakeCharacter(UserTemplate());
        PlayFor(character, c.from, c.fromSeconds);
        const CharacterFigure& figure = FigureOf(character);
        Ends before = EndsOf(figure);
        PlayFor(character, c.to, kFrame);
        Ends first = EndsOf(figure);
        RunFor(2 * CharacterFigure::kBlendSeconds);
        Ends settled = EndsOf(figure);
        float largest = 0;
        for (std::size_t i = 0; i < before.size(); ++i) {
            float way = Vec3::Distance(before[i], settled[i]);
            largest = std::max(largest, way);
            EXPECT_LE(Vec3::Distance(before[i], first[i]), share * way + 0.01f) << "end " << i;
        }
        EXPECT_GT(largest, 0.2f) << "the states' poses should differ for the case to mean much";
        engine().Destroy(character);
    }
}

TEST_F(FigureTest, OnceTheFadeIsOverThePoseDependsOnlyOnTheStateNotOnHowTheFigureGotThere) {
    // Two figures reach the same moment of a kick through different states; a joint left where
    // an earlier state had put it would show up as an end out of place.
    SceneObject& straight = MakeCharacter(UserTemplate());
    SceneObject& roundabout = MakeCharacter(UserTemplate());
    roundabout.SetPosition(straight.position());
    AnimatorOf(straight).Play("Idle");
    AnimatorOf(roundabout).Play("Tackle");
    RunFor(0.3);
    AnimatorOf(roundabout).Play("Header");
    RunFor(0.25);
    AnimatorOf(straight).Play("StrongKick");
    AnimatorOf(roundabout).Play("StrongKick");
    RunFor(2 * CharacterFigure::kBlendSeconds);

    Ends a = EndsOf(FigureOf(straight)), b = EndsOf(FigureOf(roundabout));
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_LT(Vec3::Distance(a[i], b[i]), 1e-4f) << "end " << i;
    }
}

TEST_F(FigureTest, AFigureNobodyLookedAtForAWhileShowsWhatOneWatchedEveryFrameShows) {
    // Headless, the pose is worked out only when somebody asks for it; state changes in the
    // middle of fades must leave the two figures in the very same pose.
    SceneObject& watched = MakeCharacter(UserTemplate());
    SceneObject& unwatched = MakeCharacter(UserTemplate());
    const Ends start = EndsOf(FigureOf(unwatched));
    ASSERT_EQ(EndsOf(FigureOf(watched)), start);
    const std::pair<const char*, int> changes[] = {
        {"WalkForward", 20}, {"Header", 3}, {"StrongKick", 2}, {"Idle", 30}, {"Tackle", 4}};
    for (const auto& [state, frames] : changes) {
        AnimatorOf(watched).Play(state);
        AnimatorOf(unwatched).Play(state);
        for (int f = 0; f < frames; ++f) {
            engine().Frame();
            EndsOf(FigureOf(watched));
        }
    }
    // The last fade is still under way.
    EXPECT_EQ(EndsOf(FigureOf(watched)), EndsOf(FigureOf(unwatched)));
}

TEST_F(FigureTest, StateTheFigureHasNoMoveForStandsIdleWithoutComplaint) {
    controller = platform::AnimatorController::FromJson(
        nlohmann::json::parse(R"({"defaultState": "Idle", "states": [
            {"name": "Idle", "length": 2.0, "loop": true},
            {"name": "Cartwheel", "length": 2.0, "loop": true}]})"),
        "custom.json");
    SceneObject& idle = MakeCharacter(UserTemplate());
    SceneObject& unknown = MakeCharacter(UserTemplate());
    AnimatorOf(unknown).Play("Cartwheel");
    RunFor(1.0);
    ASSERT_EQ(AnimatorOf(unknown).currentStateName(), "Cartwheel");
    Ends expected = EndsOf(FigureOf(idle)), shown = EndsOf(FigureOf(unknown));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_LT(Vec3::Distance(expected[i], shown[i]), 1e-4f) << "end " << i;
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(FigureTest, FigureWithoutAPlayingAnimatorStandsIdle) {
    // A template copy alone carries only its switched-off animator.
    SceneObject& model = engine().templates().Instantiate("Characters/" + UserTemplate());
    RunFor(0.5);
    const CharacterFigure& figure = *model.GetComponent<CharacterFigure>();
    EXPECT_NEAR(figure.LimbEnd(FigureLimb::Head, FigureSide::Right).y, 1.65f, 0.06f);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

}  // namespace
}  // namespace kickrally::figure_test
