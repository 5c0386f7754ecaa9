#include "platform/routine_scheduler.hpp"

#include <algorithm>

#include "platform/component.hpp"

namespace platform {

RoutineScheduler::~RoutineScheduler() {
    for (auto& state : states_) {
        state->DestroyFrames();
    }
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component& owner) {
    if (!routine.valid()) {
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->root = routine.Release();
    state->leaf = state->root;
    state->owner = owner.handle();
    state->root.promise().state = state.get();
    states_.push_back(state);
    Resume(*state);
    return RoutineHandle{state};
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    for (auto& state : states_) {
        if (state->owner.get() == &owner && !state->finished) {
            RoutineHandle{state}.Stop();
        }
    }
}

void RoutineScheduler::Resume(RoutineState& state) {
    state.wait = RoutineWait::None;
    state.waitingOn.reset();
    state.running = true;
    // A step ends when the routine waits (for a frame or another routine), finishes or is
    // stopped; a nested routine starting or ending only passes the turn to the next frame down
    // or up, which goes on in this same step.
    do {
        state.leaf.resume();
    } while (state.wait == RoutineWait::None && !state.finished && !state.stopRequested);
    state.running = false;
    if (state.stopRequested || state.finished) {
        state.DestroyFrames();
    }
}

void RoutineScheduler::ResumeFrame() {
    // A routine awaiting another goes on in the first frame after that one ended, whichever of
    // the two was started first: only the waits already over when this pass begins are due.
    for (auto& state : states_) {
        if (state->wait == RoutineWait::OtherRoutine &&
            (!state->waitingOn || state->waitingOn->finished)) {
            state->wait = RoutineWait::NextFrame;
        }
    }
    // Routines started during this pass already ran their first step; they wait for next frame.
    // A routine started during the pass may move the list, not the states: the list holds them
    // until Collect, after the pass.
    std::size_t count = states_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState* state = states_[i].get();
        if (state->finished) {
            continue;
        }
        if (!state->owner.alive()) {
            state->DestroyFrames();
            continue;
        }
        if (state->wait == RoutineWait::NextFrame) {
            Resume(*state);
        }
    }
    Collect();
}

void RoutineScheduler::ResumeEndOfFrame() {
    std::size_t count = states_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState* state = states_[i].get();
        if (!state->finished && state->wait == RoutineWait::EndOfFrame && state->owner.alive()) {
            Resume(*state);
        }
    }
    Collect();
}

void RoutineScheduler::Collect() {
    std::erase_if(states_, [](const auto& state) { return state->finished; });
}

}  // namespace platform
