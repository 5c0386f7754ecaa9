#pragma once
// Keeps the user's choice of full screen however it was made (F11, or the settings panel's
// box), so that the next start opens the window the same way.

#include <optional>

#include "platform/component.hpp"

namespace kickrally {

class FullscreenChoice : public platform::Component {
  public:
    void Update() override;

  private:
    // What the window was at the first frame (the stored choice, applied at start-up), then at
    // each change since.
    std::optional<bool> seen_;
};

}  // namespace kickrally
