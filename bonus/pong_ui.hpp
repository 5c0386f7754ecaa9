#pragma once
// The bonus stage's interface during play: the kicks left ("x3") and, for a first-time player,
// a call to action that says what to do.

#include "platform/component.hpp"

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

namespace kickrally {

class PongUI : public platform::Component {
  public:
    // Set in the scene.
    platform::Text* chancesText = nullptr;
    platform::SceneObject* callToAction = nullptr;

    void OnChancesChanged(int newChances);
    void ActivateAll();
    void DeactivateCallToAction();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace kickrally
