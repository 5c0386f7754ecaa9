#include "platform/named_object.hpp"

#include "platform/engine.hpp"

namespace platform {

SceneObject* NamedObject::Get(const Engine& engine) {
    if (at_ != engine.hierarchyVersion()) {
        at_ = engine.hierarchyVersion();
        named_ = engine.FindAll(name_);
    }
    for (SceneObject* object : named_) {
        // An object renamed since it was kept no longer answers to the name.
        if (!object->destroyed() && object->activeInHierarchy() && object->name == name_) {
            return object;
        }
    }
    return nullptr;
}

}  // namespace platform
