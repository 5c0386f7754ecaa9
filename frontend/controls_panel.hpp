#pragma once
// The controls page of the settings: every action of a match with the key and the controller
// button that play it. Pressing an action's key (or button) cell waits for the next key (or
// controller button) and binds it, or says why not when another action or the game already has
// it; Escape while waiting leaves the binding as it was, and otherwise closes the page. The reset
// puts every binding back to its default. Each change is kept in the settings store at once.

#include <optional>
#include <vector>

#include "match/input_bindings.hpp"
#include "platform/component.hpp"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace kickrally {

class ControlsPanel : public platform::Component {
  public:
    struct Row {
        InputAction action;
        platform::Button* keyCell = nullptr;
        platform::Text* keyLabel = nullptr;
        platform::Button* buttonCell = nullptr;  // none for the aim, which has the stick
        platform::Text* buttonLabel = nullptr;
    };

    std::vector<Row> rows;
    platform::Text* message = nullptr;  // what the user is asked, or why a binding was refused
    platform::Button* reset = nullptr;

    // The action waiting for its new key or button, if any.
    std::optional<InputAction> waitingFor() const { return waiting_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void Wait(InputAction action, bool forKey);
    void StopWaiting();
    void Refresh();
    void Say(const std::string& text);

    std::optional<InputAction> waiting_;
    bool waitingForKey_ = true;
    std::int64_t waitingSince_ = 0;
};

}  // namespace kickrally
