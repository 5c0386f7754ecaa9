#pragma once
// The versus screen that introduces each match's opponent before play starts. Until its panel
// exists, every match starts as the first match of a launch and a retried match do: at once,
// when the user leaves the start screen.

#include "foundation/events.hpp"
#include "platform/component.hpp"

namespace kickrally {

class VersusScreen : public platform::Component {
  public:
    static inline Event<void()> onShowVersus;
    static inline Event<void()> onTapToPlay;

    void Awake() override;
    void OnDestroy() override;

    void OnStartGame();
    void CallStartGameEvents();
};

}  // namespace kickrally
