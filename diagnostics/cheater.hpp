#pragma once
// Keyboard shortcuts for a developer trying the game: hold Left Control and press Q for the
// next match, W for a point, E for a full special meter, R for a thousand coins.

#include "platform/component.hpp"

namespace kickrally {

class Cheater : public platform::Component {
  public:
    void Update() override;
};

}  // namespace kickrally
