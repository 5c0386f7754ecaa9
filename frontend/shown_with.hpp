#pragma once
// Shows an interface canvas exactly while the object this sits on is shown: a hint drawn on the
// screen (the tutorial's hand) that belongs to a hint placed in the world.

#include "platform/component.hpp"

namespace kickrally {

class ShownWith : public platform::Component {
  public:
    platform::SceneObject* shown = nullptr;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace kickrally
