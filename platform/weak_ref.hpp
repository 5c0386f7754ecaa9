#pragma once
// Weak handles to components: they can be asked, without dangling, whether the component still
// exists. The event bus uses them to drop listeners whose owner is gone.

#include <memory>

namespace platform {

class Component;

// Shared between a component and every handle to it; cleared when the component is destroyed.
struct ComponentLife {
    Component* component = nullptr;
};

template <class T = Component>
class WeakRef {
  public:
    WeakRef() = default;
    WeakRef(std::shared_ptr<ComponentLife> life) : life_(std::move(life)) {}
    template <class U>
    WeakRef(const WeakRef<U>& other) : life_(other.life()) {}

    T* get() const {
        return life_ && life_->component ? static_cast<T*>(life_->component) : nullptr;
    }
    bool alive() const { return get() != nullptr; }
    explicit operator bool() const { return alive(); }
    T* operator->() const { return get(); }
    const std::shared_ptr<ComponentLife>& life() const { return life_; }
    bool operator==(const WeakRef& other) const { return life_ == other.life_; }

  private:
    std::shared_ptr<ComponentLife> life_;
};

}  // namespace platform
