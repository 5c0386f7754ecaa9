// The figure meets the ball where the game puts it: each strike's limb on the strike point at the
// clip's contact, the serve's foot on the served ball, a knee or a foot under the juggled ball.

#include <gtest/gtest.h>

#include <map>

#include "figure_fixture.hpp"

namespace kickrally::figure_test {
namespace {

// The largest distance allowed between a limb and the ball for the two to count as meeting. The
// strong kick's early check asks for more than twice this, 0.7, so one pose cannot satisfy both
// checks.
constexpr float kReach = 0.35f;

// Pairs the animator state played for an attack with the limb whose distance to the ball is
// measured.
struct StrikeKind {
    const char* state;
    FigureLimb limb;
};

// Looked up with at(), which throws for a missing key, so an attack that stands in a strike table
// but not here fails the test instead of being skipped.
const std::map<Attacks, StrikeKind> kStrikeKinds{
    {Attacks::Header, {"Header", FigureLimb::Head}},
    {Attacks::Volley, {"Volley", FigureLimb::Foot}},
    {Attacks::Serve, {"ServeKick", FigureLimb::Foot}},
    {Attacks::KickSoccerBall, {"KickSoccerBall", FigureLimb::Foot}},
    {Attacks::Kneeing, {"Kneeing", FigureLimb::Knee}},
    {Attacks::strongKick, {"StrongKick", FigureLimb::Foot}},
    {Attacks::clutch, {"Clutch", FigureLimb::Foot}},
};

// Gives the time of the first event in the state that calls the function. The state must exist,
// because the result of the lookup is dereferenced at once.
float EventTime(const platform::AnimatorController& c, const std::string& state,
                const std::string& function) {
    for (const platform::ClipEvent& e : c.state(*c.FindState(state)).events) {
        if (e.function == function) {
            return e.time;
        }
    }
    // ADD_FAILURE records the failure and carries on; the fatal macros return without a value and
    // would not compile in a function that returns float. The caller then goes on with time 0.
    ADD_FAILURE() << state << " has no " << function;
    return 0;
}

TEST_F(FigureTest, EveryStrikeOfEveryTableMeetsItsStrikePointAtTheContact) {
    for (const auto& [name, table] : assets->strikeTables) {
        const bool user = name == UserTemplate();
        for (const StrikesConfig& strike : table) {
            const StrikeKind& kind = kStrikeKinds.at(strike.attack);
            SCOPED_TRACE(name + " " + kind.state);
            SceneObject& character = MakeCharacter(name);
            // The strike is entered from a standing figure, not from one that was created a moment
            // ago.
            PlayFor(character, "Idle", 0.5);
            // The clip is played for exactly the time of its contact event, so the pose measured
            // next is the one in which the game would hit the ball.
            PlayFor(character, kind.state, EventTime(*controller, kind.state, "OnAttackHitBall"));
            // The user's table is in the character's frame, the opponents' in court axes.
            Vec3 ball = user ? character.TransformPoint(strike.ballPositionInAttack)
                             : character.position() + strike.ballPositionInAttack;
            EXPECT_LT(Reach(FigureOf(character), kind.limb, ball), kReach);
            // Each strike gets its own character, so no pose carries over from one case to the
            // next.
            engine().Destroy(character);
        }
    }
}

TEST_F(FigureTest, StrikingLimbIsAwayFromTheBallBeforeTheContact) {
    // Reaching the point at the contact is the move, not a pose held through the clip.
    SceneObject& character = MakeCharacter(UserTemplate());
    const auto& table = assets->strikeTables.at(UserTemplate());
    auto kick = std::find_if(table.begin(), table.end(), [](const StrikesConfig& s) {
        return s.attack == Attacks::strongKick;
    });
    // Fatal on purpose: the iterator is dereferenced below, and the end iterator must not be.
    ASSERT_NE(kick, table.end());
    PlayFor(character, "StrongKick", 0.1);
    Vec3 ball = character.TransformPoint(kick->ballPositionInAttack);
    EXPECT_GT(Reach(FigureOf(character), FigureLimb::Foot, ball), 2 * kReach);
}

TEST_F(FigureTest, ServeKickMeetsTheServePointWhenTheBallLeaves) {
    for (Vec3 servePoint : {Vec3{-0.3f, 1.0f, 0.5f}, Vec3{0.3f, 0.9f, 0.45f}}) {
        SceneObject& character = MakeCharacter(UserTemplate());
        // Set before any frame is played, so the point is known by the time the serve is posed. It
        // is in the character's own frame, hence the TransformPoint before the distance is
        // measured.
        FigureOf(character).SetServePoint(servePoint);
        PlayFor(character, "AggressiveIdle", 0.5);
        PlayFor(character, "Serve", EventTime(*controller, "Serve", "OnHitBallServing"));
        Vec3 ball = character.TransformPoint(servePoint);
        EXPECT_LT(Reach(FigureOf(character), FigureLimb::Foot, ball), kReach)
            << servePoint.x << ", " << servePoint.y << ", " << servePoint.z;
        engine().Destroy(character);
    }
}

TEST_F(FigureTest, ControlsTouchTheJuggledBallWithAKneeOrAFootAtEachLowPoint) {
    for (const char* state : {"HighControl", "LowControl", "Control3"}) {
        const platform::AnimatorState& s = controller->state(*controller->FindState(state));
        const platform::ClipCurve& ball = s.curves.front();
        // The keys below are read as heights of the ball, so the state's first curve has to be the
        // one that moves FakeBall.
        ASSERT_EQ(ball.object(), "FakeBall");
        const auto& keys = ball.keys();
        // The first and last keys are left out because each key is compared with both neighbours.
        // Writing i + 1 < size also keeps an empty list from wrapping the unsigned count around.
        for (std::size_t i = 1; i + 1 < keys.size(); ++i) {
            // Not higher than the key before and strictly lower than the key after, so a flat
            // stretch counts once, at its last key: heights 1.4, 0.9, 0.9, 1.3 give only the
            // second 0.9.
            bool lowPoint = keys[i].position->y <= keys[i - 1].position->y &&
                            keys[i + 1].position->y > keys[i].position->y;
            if (!lowPoint || keys[i].position->y > 1.1f) {
                continue;
            }
            SCOPED_TRACE(std::string(state) + " at " + std::to_string(keys[i].time));
            SceneObject& character = MakeCharacter(UserTemplate());
            PlayFor(character, "Idle", 0.3);
            PlayFor(character, state, keys[i].time);
            Vec3 fake = character.FindDescendant("FakeBall")->position();
            const CharacterFigure& figure = FigureOf(character);
            // Either limb may make the touch, so the nearer of the two decides.
            EXPECT_LT(std::min(Reach(figure, FigureLimb::Knee, fake),
                               Reach(figure, FigureLimb::Foot, fake)),
                      kReach);
            engine().Destroy(character);
        }
    }
}

TEST_F(FigureTest, DiveLaysTheWholeFigureDownAndItStandsUpAgainWhenCutShort) {
    SceneObject& character = MakeCharacter(UserTemplate());
    PlayFor(character, "Tackle", 0.75);
    const CharacterFigure& figure = FigureOf(character);
    Vec3 head =
        character.InverseTransformPoint(figure.LimbEnd(FigureLimb::Head, FigureSide::Right));
    // In the character's frame, a head below 0.6 and more than 1.2 ahead means the body is
    // stretched out forwards, not merely crouching.
    EXPECT_LT(head.y, 0.6f);
    EXPECT_GT(head.z, 1.2f);

    // The dive is left for Idle without being played further, and one second has to be enough to
    // bring the head back up and over the feet.
    PlayFor(character, "Idle", 1.0);
    head = character.InverseTransformPoint(figure.LimbEnd(FigureLimb::Head, FigureSide::Right));
    EXPECT_GT(head.y, 1.55f);
    EXPECT_LT(std::fabs(head.z), 0.15f);
}

TEST_F(FigureTest, WalkSwingsTheLegsAlongTheWalksDirection) {
    struct Case {
        const char* state;
        float forward, right;
        bool alongZ;
    };
    for (const Case& c : {Case{"WalkForward", 1, 0, true}, Case{"WalkSideways", 0, 1, false}}) {
        SCOPED_TRACE(c.state);
        SceneObject& character = MakeCharacter(UserTemplate());
        Animator& animator = AnimatorOf(character);
        animator.SetBool("walk", true);
        animator.SetFloat("speedForward", c.forward);
        animator.SetFloat("speedRight", c.right);
        animator.Play(c.state);
        // Starts inverted, so the first frame's foot position replaces every bound.
        Vec3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
        for (int frame = 0; frame < 60; ++frame) {
            engine().Frame();
            // Measured in the character's frame, so movement of the whole character does not count
            // as swing.
            Vec3 foot = character.InverseTransformPoint(
                FigureOf(character).LimbEnd(FigureLimb::Foot, FigureSide::Right));
            low = {std::min(low.x, foot.x), std::min(low.y, foot.y), std::min(low.z, foot.z)};
            high = {std::max(high.x, foot.x), std::max(high.y, foot.y), std::max(high.z, foot.z)};
        }
        float along = c.alongZ ? high.z - low.z : high.x - low.x;
        float across = c.alongZ ? high.x - low.x : high.z - low.z;
        EXPECT_GT(along, 0.2f);
        // The ratio alone would accept a nearly still leg, which is why the swing must also exceed
        // 0.2. With a swing of 0.6 along the walk, less than 0.4 across it is allowed.
        EXPECT_GT(along, 1.5f * across);
        engine().Destroy(character);
    }
}

}  // namespace
}  // namespace kickrally::figure_test
