#pragma once
// A line that tells the user how to kick, in the way of what they play with (see InputDevice):
// a swipe for a finger or the mouse, the aim and the kick key for the keyboard, the stick and
// the kick button for a controller, naming the key or button the kick is bound to. It follows a
// change of device, of binding or of language at the next frame.

#include <string>

#include "frontend/input_device.hpp"
#include "platform/component.hpp"

namespace platform {
class Text;
}

namespace kickrally {

class KickHint : public platform::Component {
  public:
    platform::Text* text = nullptr;
    // The line for each device, in English; in the keyboard's and the controller's, "{0}" is
    // where the kick's key or button is named.
    std::string pointer;
    std::string keyboard;
    std::string gamepad;
    // Shown only while the line has something to say (a hint that has no words for a swipe,
    // whose hand shows it): the label's backing.
    platform::SceneObject* backing = nullptr;

    // The line for `device`, in the language in force.
    std::string Line(InputDevice device) const;

    void OnEnable() override;
    void Update() override;

  private:
    void Show();

    // What the line was made for, so that it is made again only when one of them changes.
    InputDevice device_ = InputDevice::Pointer;
    std::string language_;
    std::string kickName_;
    bool shown_ = false;
};

}  // namespace kickrally
