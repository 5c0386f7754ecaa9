/*
 * Runs the shipped character controller against the values the game's characters use, so that an
 * edit to the JSON or the strike tables that breaks their agreement is caught. Tests set
 * parameters, step frames of an eighth of a second, and compare the state names, the events
 * gathered by the recorder and the positions of two child objects. Some tests also read the
 * character and strike files and look up their numeric attack and control values in the maps
 * below. Tests that try several cases on one animator call Restart between them, except where
 * moving from one case to the next is itself being checked.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "characters/character_config.hpp"
#include "tests/animation/animator_fixture.hpp"

namespace animation_test {
namespace {

using platform::AnimatorParameterKind;
using Kind = AnimatorParameterKind;

// The macro is a string literal, so the compiler joins it with the path that follows.
const std::string kCharacterFile = KICKRALLY_ASSET_DIR "/animations/character.json";

// The strike state each "attack" value plays.
const std::map<int, std::string> kStrikeStates = {
    {0, "Header"},  {1, "Volley"},     {2, "ServeKick"}, {3, "KickSoccerBall"},
    {4, "Kneeing"}, {5, "StrongKick"}, {6, "Clutch"}};
// Keyed by the "control" parameter. Lookups use at(), so a strike table with a control value that
// is not listed here throws and fails the test instead of passing unnoticed.
const std::map<int, std::string> kControlStates = {
    {0, "HighControl"}, {1, "LowControl"}, {2, "Control3"}};

// The shipped controller on a character with the children its clips move.
class CharacterAnimation : public AnimatorTest {
  protected:
    // The recorder is held by reference and so must be bound here; the base fixture is already
    // built by then, which makes AddRecorder usable.
    CharacterAnimation() : recorder(AddRecorder()) {
        fakeBall = &engine().CreateObject("FakeBall", object);
        body = &engine().CreateObject("Body", object);
        controller = platform::AnimatorController::Load(kCharacterFile);
        animator->SetController(controller);
    }

    // Clip seconds into its state at which the entry point was last called, or -1.
    float TimeOf(const std::string& name) const {
        // Searching from the back finds the latest call. The recorded time is a fraction of the
        // clip, so it is multiplied by the length of the state that was playing when the event
        // fired.
        for (auto call = recorder.calls.rbegin(); call != recorder.calls.rend(); ++call) {
            if (call->name == name) {
                const auto state = controller->FindState(call->state);
                return call->normalizedTime * controller->state(*state).length;
            }
        }
        return -1;
    }

    // Switching the object off and on puts the animator back in its default state with its
    // parameters at their defaults. The calls are cleared last, so nothing recorded up to then
    // counts for the next case. An installed onEvent callback is left in place.
    void Restart() {
        object->SetActive(false);
        object->SetActive(true);
        recorder.calls.clear();
    }

    // Belongs to the scene object and not to this fixture, so it must not be used after that
    // object is destroyed.
    EventRecorder& recorder;
    platform::SceneObject* fakeBall = nullptr;
    platform::SceneObject* body = nullptr;
    std::shared_ptr<const platform::AnimatorController> controller;
};

// The check runs one way: a parameter missing from the file or of another kind fails, but extra
// parameters in the file are accepted.
TEST_F(CharacterAnimation, DeclaresEveryParameterTheCharactersSetWithItsKind) {
    const std::pair<const char*, Kind> expected[] = {{"reset", Kind::Trigger},
                                                     {"aggressiveIdle", Kind::Trigger},
                                                     {"serve", Kind::Trigger},
                                                     {"strike", Kind::Trigger},
                                                     {"attack", Kind::Int},
                                                     {"control", Kind::Int},
                                                     {"doControl", Kind::Bool},
                                                     {"doAttackInControl", Kind::Trigger},
                                                     {"miss", Kind::Trigger},
                                                     {"tackle", Kind::Trigger},
                                                     {"win", Kind::Trigger},
                                                     {"lose", Kind::Trigger},
                                                     {"winAnimation", Kind::Int},
                                                     {"midGameCommemoration", Kind::Trigger},
                                                     {"hittedByBall", Kind::Trigger},
                                                     {"dontSwipe", Kind::Trigger},
                                                     {"walk", Kind::Bool},
                                                     {"speedForward", Kind::Float},
                                                     {"speedRight", Kind::Float}};
    for (const auto& [name, kind] : expected) {
        const auto index = controller->FindParameter(name);
        // Must stop the test here, because the next line dereferences the index.
        ASSERT_TRUE(index) << name;
        EXPECT_EQ(controller->parameters()[*index].kind, kind) << name;
    }
}

TEST_F(CharacterAnimation, ServeKicksTheBallThenEndsBeforeGoingBackToIdle) {
    animator->SetTrigger("serve");
    Frames(1);
    ASSERT_EQ(animator->currentStateName(), "Serve");
    // The frame before only entered Serve, so these eleven take the clip through 1.375 s, enough
    // to pass both events and return to Idle.
    Frames(11);
    ASSERT_EQ(recorder.Names(), (std::vector<std::string>{"OnHitBallServing", "OnEndServing"}));
    EXPECT_FLOAT_EQ(TimeOf("OnHitBallServing"), 0.45f);
    // The end event has to be reported while Serve is still the current state, even though Idle
    // follows it.
    EXPECT_EQ(recorder.calls[1].state, "Serve");
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(CharacterAnimation, EachAttackValuePlaysItsStrikeWhetherDirectOrAfterAControl) {
    // Two triggers with seven attack values make fourteen runs, and the trace names the failing
    // pair.
    for (const char* trigger : {"strike", "doAttackInControl"}) {
        for (const auto& [attack, state] : kStrikeStates) {
            SCOPED_TRACE(std::string(trigger) + " attack " + std::to_string(attack));
            Restart();
            animator->SetInteger("attack", attack);
            animator->SetTrigger(trigger);
            Frames(1);
            EXPECT_EQ(animator->currentStateName(), state);
            // Nine more frames give each strike 1.125 s to hit the ball, finish and return to
            // Idle.
            Frames(9);
            EXPECT_EQ(recorder.Names(),
                      (std::vector<std::string>{"OnAttackHitBall", "OnFinishAttack"}));
            EXPECT_EQ(animator->currentStateName(), "Idle");
        }
    }
}

TEST_F(CharacterAnimation, AttackValueWithoutAStateOfItsOwnStillStrikes) {
    // No strike is listed for 9, so the state that also serves 6 has to take it. If no transition
    // matched, the trigger would stay set and could start a strike later.
    animator->SetInteger("attack", 9);
    animator->SetTrigger("strike");
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Clutch");
    EXPECT_FALSE(animator->IsTriggerSet("strike"));
}

// The strike starts its lead time before the ball reaches the strike height, so the clip's contact
// must come about that long after the strike starts, for every character's table.
TEST_F(CharacterAnimation, ContactComesAtTheStrikeTablesLeadTimes) {
    const kickrally::CharactersConfig characters =
        kickrally::ReadCharactersAsset(KICKRALLY_ASSET_DIR "/characters.json");
    for (const kickrally::CharacterConfig& character : characters.characters) {
        // Each character has a table file of its own, found through its prefab name.
        const auto table = kickrally::ReadStrikeTable(
            kickrally::StrikeTableFile(KICKRALLY_ASSET_DIR, character.prefabName));
        for (const kickrally::StrikesConfig& strike : table) {
            const std::string& stateName = kStrikeStates.at(static_cast<int>(strike.attack));
            SCOPED_TRACE(character.prefabName + " " + stateName);
            const platform::AnimatorState& state =
                controller->state(*controller->FindState(stateName));
            const auto contact = std::find_if(
                state.events.begin(), state.events.end(),
                [](const platform::ClipEvent& e) { return e.function == "OnAttackHitBall"; });
            // Has to end the test when the strike has no contact event, since contact is
            // dereferenced next.
            ASSERT_NE(contact, state.events.end());
            // Leaves slightly more than 0.05 s of play either way: a contact at 0.50 s passes for
            // a lead time of 0.45 s but not for one of 0.44 s.
            EXPECT_NEAR(contact->time, strike.timeBallFallInAttack, 0.051);
        }
    }
}

// Plays what a controlling opponent does: a control, then, once the juggled ball has come down
// to the strike height after OnFinishControl, the strike.
TEST_F(CharacterAnimation, ControlsHandTheJuggledBallToEveryControllingStrike) {
    const kickrally::CharactersConfig characters =
        kickrally::ReadCharactersAsset(KICKRALLY_ASSET_DIR "/characters.json");
    for (const kickrally::CharacterConfig& character : characters.characters) {
        if (!character.controlBall) {
            continue;
        }
        const auto table = kickrally::ReadStrikeTable(
            kickrally::StrikeTableFile(KICKRALLY_ASSET_DIR, character.prefabName));
        for (const kickrally::StrikesConfig& strike : table) {
            const int control = static_cast<int>(strike.control);
            SCOPED_TRACE(character.prefabName + " " + kControlStates.at(control));
            Restart();
            // A negative height means that OnFinishControl has not fired yet; the first waiting
            // loop runs until the callback replaces it.
            float heightAtFinish = -1;
            // The height is read inside the callback because the ball keeps moving afterwards, and
            // reading it after the frame could give a later position.
            recorder.onEvent = [&](std::string_view name) {
                if (name == "OnFinishControl") {
                    heightAtFinish = fakeBall->localPosition().y;
                }
            };
            animator->SetInteger("control", control);
            // With this bool set, the strike trigger leads to a control state; at its default the
            // same trigger goes straight to a strike.
            animator->SetBool("doControl", true);
            animator->SetTrigger("strike");
            Frames(1);
            ASSERT_EQ(animator->currentStateName(), kControlStates.at(control));
            // Twenty frames, or 2.5 s, limit the wait so that a clip without the event ends the
            // loop instead of hanging the test.
            for (int frame = 0; frame < 20 && heightAtFinish < 0; ++frame) {
                Frames(1);
            }
            // The ball must still be above the strike height here, or the moment to strike would
            // already have passed when the control reports its end.
            EXPECT_GT(heightAtFinish, strike.ballHeightToStrike);
            // Follows the fall frame by frame, again for at most 2.5 s, and stops at the first
            // frame with the ball at or below the strike height.
            for (int frame = 0;
                 frame < 20 && fakeBall->localPosition().y > strike.ballHeightToStrike; ++frame) {
                Frames(1);
            }
            ASSERT_EQ(animator->currentStateName(), kControlStates.at(control))
                << "the control ended before the ball came down to the strike height";
            animator->SetInteger("attack", static_cast<int>(strike.attack));
            animator->SetTrigger("doAttackInControl");
            Frames(1);
            EXPECT_EQ(animator->currentStateName(),
                      kStrikeStates.at(static_cast<int>(strike.attack)));
            // The callback refers to a variable of this loop pass, so it is removed before that
            // variable goes out of scope.
            recorder.onEvent = nullptr;
        }
    }
}

TEST_F(CharacterAnimation, ServeSetUpLandsInTheReadyStanceWithinTheFrame) {
    // Both triggers are set before a single frame and both must be used up in it. One left pending
    // could otherwise fire from a later state.
    animator->SetTrigger("reset");
    animator->SetTrigger("aggressiveIdle");
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "AggressiveIdle");
    EXPECT_FALSE(animator->IsTriggerSet("reset"));
    EXPECT_FALSE(animator->IsTriggerSet("aggressiveIdle"));
}

TEST_F(CharacterAnimation, WalkFollowsTheDirectionOfTheWalk) {
    struct Step {
        bool walk;
        float forward, right;
        const char* state;
    };
    // The rows run in order without a restart, so each one also tests the change from the row
    // before. On diagonals the larger component decides: -0.9 forward with 0.44 right walks
    // backward, while 0.2 with 0.98 walks sideways. With walk false the direction is ignored.
    const Step steps[] = {{true, 1, 0, "WalkForward"},   {true, 0, 1, "WalkSideways"},
                          {true, -1, 0, "WalkBackward"}, {true, 1, 0, "WalkForward"},
                          {false, 1, 0, "Idle"},         {true, -0.9f, 0.44f, "WalkBackward"},
                          {false, -0.9f, 0.44f, "Idle"}, {true, 0.2f, 0.98f, "WalkSideways"}};
    for (const Step& step : steps) {
        animator->SetBool("walk", step.walk);
        animator->SetFloat("speedForward", step.forward);
        animator->SetFloat("speedRight", step.right);
        Frames(1);
        EXPECT_EQ(animator->currentStateName(), step.state)
            << "walk " << step.walk << ", forward " << step.forward;
    }
}

TEST_F(CharacterAnimation, WinnerPlaysTheDrawnVariant) {
    animator->SetInteger("winAnimation", 1);
    animator->SetTrigger("win");
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "WinDance");
    // The restart also returns "winAnimation" to its default, so the same trigger now has to lead
    // to the other state.
    Restart();
    animator->SetTrigger("win");
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Win");
}

TEST_F(CharacterAnimation, ReactionsPlayOnceAndGoBackToIdle) {
    const std::pair<const char*, const char*> reactions[] = {
        {"miss", "Miss"},
        {"dontSwipe", "DontSwipe"},
        {"hittedByBall", "HittedByBall"},
        {"midGameCommemoration", "MidGameCommemoration"},
        {"tackle", "Tackle"}};
    for (const auto& [trigger, state] : reactions) {
        SCOPED_TRACE(trigger);
        Restart();
        animator->SetTrigger(trigger);
        Frames(1);
        EXPECT_EQ(animator->currentStateName(), state);
        // Three seconds must be enough for the longest of these clips to end and hand over to
        // Idle.
        Frames(24);
        EXPECT_EQ(animator->currentStateName(), "Idle");
    }
}

TEST_F(CharacterAnimation, LoserStaysDown) {
    animator->SetTrigger("lose");
    // After the frame that enters Lose, 39 more give it 4.875 s, so a transition back to Idle
    // would have shown by then.
    Frames(40);
    EXPECT_EQ(animator->currentStateName(), "Lose");
}

TEST_F(CharacterAnimation, DiveCarriesTheBodyToTheBallAndBack) {
    float reachAtContact = 0;
    recorder.onEvent = [&](std::string_view name) {
        if (name == "OnBallHitTackle") {
            reachAtContact = body->localPosition().z;
        }
    };
    animator->SetTrigger("tackle");
    // One frame enters the dive and three play 0.375 s of it, so the contact has to fall within
    // that time.
    Frames(4);
    EXPECT_EQ(recorder.Names(), std::vector<std::string>{"OnBallHitTackle"});
    EXPECT_GT(reachAtContact, 0.5f);
    Frames(20);
    // A child keeps the last pose a clip gave it, so the dive itself has to bring the body back to
    // its starting point.
    EXPECT_LT(body->localPosition().Magnitude(), 1e-4f);
}

}  // namespace
}  // namespace animation_test
