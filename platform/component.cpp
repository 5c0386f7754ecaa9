/*
 * Ties a component to a shared life record from which its handles are made, and passes enabling
 * and routines on to the engine.
 */
#include "platform/component.hpp"

#include "platform/engine.hpp"
#include "platform/log.hpp"

namespace platform {

Component::Component() : life_(std::make_shared<ComponentLife>()) {
    life_->component = this;
}

Component::~Component() {
    // The record can outlive the component, so the pointer is cleared to show that it is gone.
    life_->component = nullptr;
}

Engine& Component::engine() const {
    return object_->engine();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed_) {
        return;
    }
    enabled_ = enabled;
    engine().RefreshComponent(*this);
}

bool Component::isActiveAndEnabled() const {
    return !destroyed_ && enabled_ && awoken_ && object_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Only the object's state is tested here: a component with enabled off on an active object
    // passes.
    if (destroyed_ || !object_->activeInHierarchy()) {
        Log::Warning("A routine cannot start on an inactive object", object_->name);
        return {};
    }
    return engine().routines().Start(std::move(routine), *this);
}

void Component::StopAllRoutines() {
    engine().routines().StopAllOf(*this);
}

}  // namespace platform
