#include "platform/widgets.hpp"

#include <algorithm>

namespace platform {

int Button::AddListener(Listener listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

void Button::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

bool Button::Click() {
    if (!interactable || !isActiveAndEnabled()) {
        return false;
    }
    for (const SceneObject* o = &gameObject(); o; o = o->parent()) {
        if (auto* group = o->GetComponent<CanvasGroup>(); group && !group->interactable) {
            return false;
        }
    }
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners) {
        listener();
    }
    return true;
}

}  // namespace platform
