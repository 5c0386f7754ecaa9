#pragma once
// Hands the focus ring to a screen's main button when it appears (Next match, Retry), for a
// player who moves with the keys: the ring otherwise goes to whichever button came into view
// first, and on a screen that slides down from above that is the lowest one (Save replay), so
// that Enter would save the replay instead of going on. A player who uses the mouse sees no
// ring and keeps it so.

#include "platform/component.hpp"

namespace platform {
class Button;
}

namespace kickrally {

class FocusOnAppear : public platform::Component {
  public:
    platform::Button* button = nullptr;

    void Update() override;

  private:
    bool wasShown_ = false;
    // From the frame the button appears until it holds the focus: it takes the focus once it
    // is in the window, which on a sliding screen is a few frames after it appears.
    bool pending_ = false;
};

}  // namespace kickrally
