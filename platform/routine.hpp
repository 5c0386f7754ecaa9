#pragma once
// Timed routines: C++20 coroutines started on a component that run one step per frame and wait
// between steps. They stop, without finishing, when their owner is destroyed or deactivated, or
// when they are stopped through their handle.
//
//     Routine Blink(SceneObject& light) {
//         for (int i = 0; i < 3; ++i) {
//             light.SetActive(!light.activeSelf());
//             co_await NextFrame{};
//         }
//     }
//     RoutineHandle h = component.StartRoutine(Blink(light));  // the first step runs here
//
// Awaitables inside a routine: `NextFrame{}`, `EndOfFrame{}`, another `Routine` (runs nested,
// its first step at once, and the caller goes on in the frame the nested one ends), and a
// `RoutineHandle` of a routine started elsewhere (the caller goes on in the first frame after
// that one has ended).

#include <memory>

#include "platform/compat.hpp"
#include "platform/weak_ref.hpp"

namespace platform {

class Component;
struct RoutineState;

class [[nodiscard]] Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // A finished nested routine hands the turn back to the one awaiting it; the scheduler
    // resumes that one at once, in the same step (so no resume runs inside another one's frame,
    // and the stack stays flat however deep routines nest).
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested
        RoutineState* state = nullptr;

        Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    Handle Release();

    // Awaiting a routine runs it nested inside the awaiting one: the scheduler resumes it at
    // once, in the same step.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

  private:
    Handle handle_;
};

enum class RoutineWait { None, NextFrame, EndOfFrame, OtherRoutine };

// Book-keeping of one started routine, shared by the scheduler and the handles.
struct RoutineState {
    Routine::Handle root;
    Routine::Handle leaf;  // the innermost nested routine, the one to resume
    WeakRef<Component> owner;
    RoutineWait wait = RoutineWait::None;
    std::shared_ptr<RoutineState> waitingOn;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;

    ~RoutineState();
    void DestroyFrames();
};

// Refers to a started routine; asking it after the routine ended is safe.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}

    bool IsRunning() const { return state_ && !state_->finished; }
    void Stop();
    explicit operator bool() const { return IsRunning(); }

    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::Handle waiting) noexcept;
    void await_resume() const noexcept {}

  private:
    std::shared_ptr<RoutineState> state_;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) noexcept;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) noexcept;
    void await_resume() const noexcept {}
};

}  // namespace platform
