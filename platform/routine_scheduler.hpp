#pragma once
// Runs the started timed routines: resumes, once per frame, every routine waiting for the next
// frame, then (after the frame's late update) those waiting for its end.

#include <memory>
#include <vector>

#include "platform/routine.hpp"

namespace platform {

class RoutineScheduler {
  public:
    ~RoutineScheduler();

    // Runs the first step at once; the routine then belongs to `owner`.
    RoutineHandle Start(Routine routine, Component& owner);
    void StopAllOf(const Component& owner);
    void ResumeFrame();
    void ResumeEndOfFrame();
    std::size_t RunningCount() const { return states_.size(); }

  private:
    void Resume(RoutineState& state);
    void Collect();

    std::vector<std::shared_ptr<RoutineState>> states_;
};

}  // namespace platform
