#pragma once
// The developer's screen: a button that shows or hides the frame-rate panel, one that reloads
// the scene being played and one that wipes the saved progress, with the system and the version
// the build runs. Hidden until a developer opens it.

#include <array>

#include "platform/component.hpp"

namespace platform {
class Button;
class SceneObject;
class Text;
}  // namespace platform

namespace kickrally::TarnUtils {

class DebugCanvas : public platform::Component {
  public:
    platform::Button* togglePanel = nullptr;
    platform::Button* resetScene = nullptr;
    platform::Button* clearPrefs = nullptr;
    platform::SceneObject* fpsPanel = nullptr;
    platform::Text* platform = nullptr;
    platform::Text* versionNumber = nullptr;

    // Wires the three buttons (again, without doubling up) and fills in the two labels.
    void Setup();

    void Awake() override;

  private:
    void TogglePanel();
    void ResetScene();
    void ClearPrefs();

    // The listeners Setup added, so that a second Setup replaces them and leaves the buttons'
    // other listeners (their click sound) alone.
    std::array<int, 3> listeners_{};
};

}  // namespace kickrally::TarnUtils
