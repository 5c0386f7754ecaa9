#pragma once
// The click of a button of the game's screens: it plays when the button on the same object is
// pressed. A button's own visuals can also ask for the click (PlayClick) at the moment they
// show the press.

#include <string>

#include "platform/component.hpp"

namespace kickrally {

class ButtonClickSound : public platform::Component {
  public:
    std::string clip;  // the audio system's name of the sound, set in the scene
    float volume = 1;
    float pitch = 1;

    void PlayClick();

    void Awake() override;
    void OnDestroy() override;

  private:
    int listener_ = 0;
};

}  // namespace kickrally
