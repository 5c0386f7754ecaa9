#pragma once
// The small sensitivity panel: shows both swipe sensitivities and lets the user raise or lower
// them, with its buttons or its sliders; each change is stored at once and applies to the next
// swipe.

#include <string>

#include "platform/component.hpp"

namespace platform {
class Slider;
class Text;
}  // namespace platform

namespace kickrally {

class UIGameDataConfig : public platform::Component {
  public:
    platform::Text* sensibilityX = nullptr;
    platform::Text* sensibilityY = nullptr;
    // Optional: each slider sets its own sensitivity alone.
    platform::Slider* sliderX = nullptr;
    platform::Slider* sliderY = nullptr;

    void IncreaseSensibilityX();
    void DecreaseSensibilityX();
    // The vertical buttons move the horizontal value too.
    void IncreaseSensibilityY();
    void DecreaseSensibilityY();
    // A slider's value, kept to two decimals (as shown).
    void SetSensibilityX(float value);
    void SetSensibilityY(float value);

    void Awake() override;

    // "{0:0.##}": at most two decimals, no trailing zeros.
    static std::string FormatSensitivity(float value);

  private:
    void Show();
};

}  // namespace kickrally
