#pragma once
// Shows another object exactly while the object this sits on is shown: a hint drawn on the screen
// (the tutorial's hand) that belongs to a hint placed in the world, or the stage whose film a
// screen shows.

#include "platform/component.hpp"

namespace kickrally {

class ShownWith : public platform::Component {
  public:
    platform::SceneObject* shown = nullptr;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace kickrally
