/*
 * Flips the target's active state once per key press, however long it is held.
 */
#include "diagnostics/key_toggle.hpp"

#include "platform/input.hpp"
#include "platform/scene_object.hpp"

namespace kickrally {

void KeyToggle::Update() {
    if (platform::Input::GetKeyDown(key)) {
        target->SetActive(!target->activeSelf());
    }
}

}  // namespace kickrally
