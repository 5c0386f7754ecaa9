/*
 * Checks a fixed table of states against the loaded animation controllers, so that a wait for a
 * clip event that cannot come is found at loading. For each row CheckOne asks in turn whether the
 * state exists, whether its clip calls the event, and whether some transition into it depends on
 * the trigger. The first row that fails throws and ends the check.
 */
#include "scenes/animation_requirements.hpp"

#include <algorithm>
#include <string>

#include "platform/data_file.hpp"

namespace kickrally {
namespace {

// A state the game sends an object into with `trigger`, and the event of its clip that the
// game then waits for.
struct Waited {
    const char* controller;
    const char* state;
    const char* trigger;
    const char* event;
    const char* why;
};

// Several states share the trigger "strike", so each row is checked by itself: a working Header
// says nothing about Volley.
constexpr Waited kWaited[] = {
    {"overlay", "Curtain", "change", "OnTransitionEnd", "the next serve waits for it"},
    {"character", "Serve", "serve", "OnHitBallServing", "the serve's ball leaves then"},
    {"character", "Header", "strike", "OnAttackHitBall", "the ball is struck then"},
    {"character", "Volley", "strike", "OnAttackHitBall", "the ball is struck then"},
    {"character", "ServeKick", "strike", "OnAttackHitBall", "the ball is struck then"},
    {"character", "KickSoccerBall", "strike", "OnAttackHitBall", "the ball is struck then"},
    {"character", "Kneeing", "strike", "OnAttackHitBall", "the ball is struck then"},
    {"character", "StrongKick", "strike", "OnAttackHitBall", "the ball is struck then"},
    {"character", "Clutch", "strike", "OnAttackHitBall", "the ball is struck then"},
    {"character", "HighControl", "strike", "OnFinishControl", "the strike after it starts then"},
    {"character", "LowControl", "strike", "OnFinishControl", "the strike after it starts then"},
    {"character", "Control3", "strike", "OnFinishControl", "the strike after it starts then"},
    {"character", "Tackle", "tackle", "OnBallHitTackle", "the dive meets the ball then"},
};

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

bool LeadsThereOn(const platform::AnimatorTransition& transition, std::size_t state,
                  std::size_t trigger) {
    // A transition may carry further conditions beside the trigger; they are not looked at, so
    // this shows that a way exists, not that it will be taken.
    return transition.target == state &&
           std::ranges::any_of(transition.conditions, [trigger](const auto& condition) {
               return condition.parameter == trigger &&
                      condition.test == platform::AnimatorCondition::Test::TriggerSet;
           });
}

bool ReachedOn(const platform::AnimatorController& controller, std::size_t state,
               std::size_t trigger) {
    auto leads = [&](const platform::AnimatorTransition& t) {
        return LeadsThereOn(t, state, trigger);
    };
    // Transitions from any state are kept apart from each state's own, so both lists are searched.
    // Whether the source state can itself be reached is not asked.
    return std::ranges::any_of(controller.anyStateTransitions(), leads) ||
           std::ranges::any_of(controller.states(), [&](const platform::AnimatorState& s) {
               return std::ranges::any_of(s.transitions, leads);
           });
}

void CheckOne(const GameAssets& assets, const Waited& waited) {
    // Only for the messages: "overlay" gives animations/overlay.json in the asset folder, and
    // nothing is read from it here.
    const std::string file =
        (assets.folder / "animations" / (std::string(waited.controller) + ".json")).string();
    auto found = assets.animations.find(waited.controller);
    if (found == assets.animations.end()) {
        throw platform::DataError(file, "", "is missing; the game plays its states");
    }
    const platform::AnimatorController& controller = *found->second;
    const std::string state = waited.state, event = waited.event, trigger = waited.trigger;
    const auto index = controller.FindState(state);
    if (!index) {
        throw platform::DataError(file, "states",
                                  "has no state " + Quoted(state) + "; its event " + Quoted(event) +
                                      " is waited for: " + waited.why);
    }
    const auto& events = controller.state(*index).events;
    // An empty event list fails here too, as none_of is true for it. For the third state the error
    // points at "states[2].events".
    if (std::ranges::none_of(events, [&](const auto& e) { return e.function == event; })) {
        throw platform::DataError(file, "states[" + std::to_string(*index) + "].events",
                                  "state " + Quoted(state) + " has no event calling " +
                                      Quoted(event) + ", which the game waits for: " + waited.why);
    }
    const auto parameter = controller.FindParameter(trigger);
    // The missing parameter is tested first, so ReachedOn is not given an empty one; both cases
    // end in the same message, as either way the trigger cannot start the state.
    if (!parameter || !ReachedOn(controller, *index, *parameter)) {
        throw platform::DataError(file, "transitions",
                                  "no transition leads to state " + Quoted(state) +
                                      " on the trigger " + Quoted(trigger) +
                                      ", which the game sets to play it");
    }
}

}  // namespace

void AnimationRequirements::Check(const GameAssets& assets) {
    for (const Waited& waited : kWaited) {
        CheckOne(assets, waited);
    }
}

}  // namespace kickrally
