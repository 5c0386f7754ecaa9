#pragma once
// A pressable button whose chosen parts also shift while it is pressed (a label sliding into
// the button's face, a shadow left behind).

#include <map>
#include <vector>

#include "frontend/custom_button.hpp"

namespace kickrally {

class CustomButtonChildrenMoveDown : public CustomButton {
  public:
    platform::Vec3 displacement;
    std::vector<platform::SceneObject*> gameObjectsToMoveDown;
    std::map<platform::SceneObject*, platform::Vec3> originalPositions;

    void GetInformations() override;
    void PressEffect() override;
    void ReleaseEffect() override;
};

}  // namespace kickrally
