/*
 * Deactivates its object in Start, not Awake, so waking comes first.
 */
#include "frontend/hidden_at_start.hpp"

#include "platform/scene_object.hpp"

namespace kickrally {

void HiddenAtStart::Start() {
    gameObject().SetActive(false);
}

}  // namespace kickrally
