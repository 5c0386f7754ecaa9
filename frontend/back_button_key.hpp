#pragma once
// Escape (or a controller's east button) presses this button: the way back of a screen that
// stands alone, with no match or pause panel under it to hear the key (the Replays screen).

#include "platform/component.hpp"

namespace platform {
class Button;
}

namespace kickrally {

class BackButtonKey : public platform::Component {
  public:
    platform::Button* button = nullptr;

    void Update() override;
};

}  // namespace kickrally
