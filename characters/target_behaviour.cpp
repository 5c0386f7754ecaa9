#include "characters/target_behaviour.hpp"

#include "platform/scene_object.hpp"

namespace kickrally {

void TargetBehaviour::DisableVisuals() {
    for (platform::SceneObject* child : gameObject().children()) {
        child->SetActive(false);
    }
}

void TargetBehaviour::ChangeCourtPosition(Vec3 position) {
    gameObject().SetPosition(position);
    for (platform::SceneObject* child : gameObject().children()) {
        child->SetActive(true);
    }
}

}  // namespace kickrally
