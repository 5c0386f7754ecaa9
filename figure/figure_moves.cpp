/*
 * Chooses the motion for each animation state by exact name and shares the finished sets between
 * figures. ForController looks for a set already made for the same controller and targets, and
 * otherwise builds one motion per state through ForState. ForState tries the serve, the strikes,
 * the keyed moves and the cycles in turn, then falls back to the idle cycle.
 */
#include "figure/figure_moves.hpp"

#include <algorithm>
#include <string_view>

#include "figure/figure_controls.hpp"
#include "figure/figure_cycles.hpp"
#include "figure/figure_reactions.hpp"
#include "figure/figure_strikes.hpp"

namespace kickrally {

using platform::AnimatorState;

namespace {

struct CycleEntry {
    std::string_view state;
    FigureMotion::Cycle cycle;
};
constexpr CycleEntry kCycles[] = {
    {"Idle", figure_cycles::Idle},
    {"AggressiveIdle", figure_cycles::AggressiveIdle},
    {"WalkForward", figure_cycles::WalkForward},
    {"WalkBackward", figure_cycles::WalkBackward},
    {"WalkSideways", figure_cycles::WalkSideways},
    {"Win", figure_cycles::Win},
    {"WinDance", figure_cycles::WinDance},
};

struct StrikeEntry {
    std::string_view state;
    Attacks attack;
};
constexpr StrikeEntry kStrikes[] = {
    {"Header", Attacks::Header},   {"Volley", Attacks::Volley},
    {"ServeKick", Attacks::Serve}, {"KickSoccerBall", Attacks::KickSoccerBall},
    {"Kneeing", Attacks::Kneeing}, {"StrongKick", Attacks::strongKick},
    {"Clutch", Attacks::clutch},
};

using Build = FigureMotion (*)(const AnimatorState&);
// These builders need only the state, not the strike targets. The three controls share one builder
// because their differences come from each clip's ball curve.
struct KeyedEntry {
    std::string_view state;
    Build build;
};
constexpr KeyedEntry kKeyed[] = {
    {"HighControl", figure_controls::Control},
    {"LowControl", figure_controls::Control},
    {"Control3", figure_controls::Control},
    {"Tackle", figure_reactions::Tackle},
    {"Miss", figure_reactions::Miss},
    {"DontSwipe", figure_reactions::DontSwipe},
    {"HittedByBall", figure_reactions::HittedByBall},
    {"MidGameCommemoration", figure_reactions::MidGameCommemoration},
    {"Lose", figure_reactions::Lose},
};

// The few controllers and targets worked out last; the game has one per character.
constexpr std::size_t kKeptControllers = 16;
struct Worked {
    std::shared_ptr<const platform::AnimatorController> controller;
    FigureTargets targets;
    std::shared_ptr<const FigureMoves::Motions> motions;
};

}  // namespace

std::shared_ptr<const FigureMoves::Motions> FigureMoves::ForController(
    const std::shared_ptr<const platform::AnimatorController>& controller,
    const FigureTargets& targets) {
    // Holding the controller keeps its address from being reused by another one.
    static std::vector<Worked> worked;
    auto it = std::find_if(worked.begin(), worked.end(), [&](const Worked& w) {
        // Controllers match by identity and targets by exact value, so moving a strike point even
        // slightly makes a new set.
        return w.controller == controller && w.targets == targets;
    });
    if (it != worked.end()) {
        return it->motions;
    }
    auto motions = std::make_shared<Motions>();
    // One motion is pushed for every state, including those without a move of their own; skipping
    // one would shift the indices of all that follow. The controller must not be null.
    for (const AnimatorState& state : controller->states()) {
        motions->push_back(ForState(state, targets));
    }
    // Drops the set added first, however recently it was used. Figures still holding that set keep
    // it alive through their shared pointer.
    if (worked.size() == kKeptControllers) {
        worked.erase(worked.begin());
    }
    worked.push_back({controller, targets, motions});
    return motions;
}

FigureMotion FigureMoves::ForState(const AnimatorState& state, const FigureTargets& targets) {
    // Handled apart from the table because it aims at the serve point. "ServeKick" is a different
    // name and goes through the strikes with the point stored for Attacks::Serve.
    if (state.name == "Serve") {
        return figure_strikes::Serve(state, targets.serve);
    }
    for (const StrikeEntry& e : kStrikes) {
        if (state.name == e.state) {
            return figure_strikes::Strike(state, e.attack, targets.strike(e.attack));
        }
    }
    for (const KeyedEntry& e : kKeyed) {
        if (state.name == e.state) {
            return e.build(state);
        }
    }
    for (const CycleEntry& e : kCycles) {
        if (state.name == e.state) {
            return FigureMotion::Cycling(e.cycle);
        }
    }
    return FigureMotion::Cycling(figure_cycles::Idle);
}

}  // namespace kickrally
