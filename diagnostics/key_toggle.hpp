#pragma once
// Shows or hides an object each time a key is pressed: F3 opens and closes the frame-rate
// panel, and a developer's key the debug screen.

#include "platform/component.hpp"
#include "platform/input_driver.hpp"

namespace kickrally {

class KeyToggle : public platform::Component {
  public:
    platform::Key key = platform::Key::F3;
    platform::SceneObject* target = nullptr;

    void Update() override;
};

}  // namespace kickrally
