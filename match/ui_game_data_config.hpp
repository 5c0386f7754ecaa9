#pragma once
// The small sensitivity panel: shows both swipe sensitivities and lets the user raise or lower
// them; each change is stored at once and applies to the next swipe.

#include <string>

#include "platform/component.hpp"

namespace platform {
class Text;
}

namespace kickrally {

class UIGameDataConfig : public platform::Component {
  public:
    platform::Text* sensibilityX = nullptr;
    platform::Text* sensibilityY = nullptr;

    void IncreaseSensibilityX();
    void DecreaseSensibilityX();
    // The vertical buttons move the horizontal value too.
    void IncreaseSensibilityY();
    void DecreaseSensibilityY();

    void Awake() override;

    // "{0:0.##}": at most two decimals, no trailing zeros.
    static std::string FormatSensitivity(float value);

  private:
    void Show();
};

}  // namespace kickrally
