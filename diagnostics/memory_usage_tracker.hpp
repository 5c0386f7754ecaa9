#pragma once
// Writes the game's heap use to the log once a second, so a developer can see memory grow
// over a long session in the log file.

#include "platform/component.hpp"
#include "platform/routine.hpp"

namespace kickrally {

class MemoryUsageTracker : public platform::Component {
  public:
    void Start() override;

  private:
    platform::Routine LogEverySecond();
};

}  // namespace kickrally
