#pragma once
// The pause of a match: Escape (or the pause key, a controller's Start), the pause button, the
// window losing the focus or a controller being unplugged stops the game's clock and the swipe
// input and opens the settings panel; resuming (the same keys, or the controller's east button)
// gives both back as they were, and quitting leaves the match for the start screen.

#include "foundation/events.hpp"
#include "foundation/game_memory.hpp"
#include "platform/component.hpp"

namespace platform {
class Button;
class SceneObject;
}  // namespace platform

namespace kickrally {

class PauseMenu : public platform::Component {
  public:
    platform::SceneObject* panel = nullptr;  // shown while paused; it blocks the court
    platform::Button* pauseButton = nullptr;
    platform::Button* resumeButton = nullptr;
    platform::Button* quitButton = nullptr;

    // The user left the match for the start screen; the game's flow answers it.
    static inline Event<void()> onQuitToStartScreen;

    bool paused() const { return paused_; }
    void Pause();
    void Resume();
    void QuitToStartScreen();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void OnInputSetEnable(bool enabled);
    void Show(bool paused);

    bool paused_ = false;
    bool inputEnabled_ = false;
    bool inputWasEnabled_ = false;

  private:
    // The process-wide records of this class, forgotten when a game ends.
    static inline const GameMemory::Forgets forgets_{[] { onQuitToStartScreen.Clear(); }};
};

}  // namespace kickrally
