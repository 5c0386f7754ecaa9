/*
 * Adds a shift of chosen objects to the base button's looks, always offset from positions recorded
 * at set-up.
 */
#include "frontend/custom_button_children_move_down.hpp"

#include "platform/scene_object.hpp"

namespace kickrally {

void CustomButtonChildrenMoveDown::GetInformations() {
    for (platform::SceneObject* object : gameObjectsToMoveDown) {
        originalPositions[object] = object->localPosition();
    }
    // The base set-up ends by calling the overridden press or release effect, which needs the
    // positions recorded above.
    CustomButton::GetInformations();
}

void CustomButtonChildrenMoveDown::PressEffect() {
    CustomButton::PressEffect();
    for (auto& [object, position] : originalPositions) {
        object->SetLocalPosition(position + displacement);
    }
}

void CustomButtonChildrenMoveDown::ReleaseEffect() {
    CustomButton::ReleaseEffect();
    for (auto& [object, position] : originalPositions) {
        object->SetLocalPosition(position);
    }
}

}  // namespace kickrally
