/*
 * Moves control between nested coroutine frames by editing the RoutineState they share. Awaiting a
 * Routine points `leaf` at the child, a child that ends points it back at its parent, and the
 * scheduler's loop resumes whatever `leaf` names. The other awaitables set `wait`, which ends that
 * loop for the current step.
 */
#include "platform/routine.hpp"

#include <exception>
#include <utility>

#include "platform/log.hpp"

namespace platform {

// Only the root has no continuation, so only its end marks the state finished. After a stop
// request `leaf` stays put, and the parent is not resumed.
void Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    RoutineState* state = promise.state;
    if (promise.continuation && state && !state->stopRequested) {
        state->leaf = Handle::from_address(promise.continuation.address());
    } else if (state && !promise.continuation) {
        state->finished = true;
    }
}

void Routine::promise_type::unhandled_exception() {
    // An error inside a routine ends the whole routine, as an error in a frame update would.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& error) {
        Log::Error(std::string("Routine stopped by an error: ") + error.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown error");
    }
    // Final suspend still follows; the flag keeps it from handing the turn to the awaiting
    // routine.
    if (state) {
        state->stopRequested = true;
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

Routine::Handle Routine::Release() {
    return std::exchange(handle_, {});
}

void Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    child.continuation = parent;
    // The child's own awaits dereference this pointer, so it is set before the child first runs.
    child.state = parent.promise().state;
    if (child.state) {
        child.state->leaf = handle_;
    }
}

RoutineState::~RoutineState() {
    DestroyFrames();
}

void RoutineState::DestroyFrames() {
    // Destroying the root frame destroys the nested routines it awaits with it.
    if (root) {
        root.destroy();
        root = {};
        leaf = {};
    }
    finished = true;
}

void RoutineHandle::Stop() {
    if (!IsRunning()) {
        return;
    }
    state_->stopRequested = true;
    // A routine stopping itself is still executing in its frame, so the scheduler destroys it once
    // the step returns.
    if (!state_->running) {
        state_->DestroyFrames();
    }
}

void RoutineHandle::await_suspend(Routine::Handle waiting) noexcept {
    RoutineState* state = waiting.promise().state;
    state->wait = RoutineWait::OtherRoutine;
    state->waitingOn = state_;
}

void NextFrame::await_suspend(Routine::Handle waiting) noexcept {
    waiting.promise().state->wait = RoutineWait::NextFrame;
}

void EndOfFrame::await_suspend(Routine::Handle waiting) noexcept {
    waiting.promise().state->wait = RoutineWait::EndOfFrame;
}

}  // namespace platform
