#pragma once
// "Save replay" on the win and loss panels: keeps the match just played among the saved
// replays, to watch until the player deletes it. Shown only for a match that is being recorded.

#include "platform/component.hpp"

namespace kickrally {

class SaveReplayButton : public platform::Component {
  public:
    void Start() override;

  private:
    void Save();
};

}  // namespace kickrally
