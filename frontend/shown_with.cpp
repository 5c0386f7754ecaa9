/*
 * Passes its own enabling and disabling on to the linked object, if one is set.
 */
#include "frontend/shown_with.hpp"

#include "platform/scene_object.hpp"

namespace kickrally {

void ShownWith::OnEnable() {
    if (shown) {
        shown->SetActive(true);
    }
}

void ShownWith::OnDisable() {
    if (shown) {
        shown->SetActive(false);
    }
}

}  // namespace kickrally
