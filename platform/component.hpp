#pragma once
// The base of every scene component, the game's and the engine's.
//
// Lifecycle, in the order the engine calls the hooks:
//   Awake       once, when the component exists on an object that is active in the hierarchy
//               (at once in AddComponent, or when a scene or template finishes building, or when
//               an inactive object is first activated);
//   OnEnable    after Awake and each time the component becomes active and enabled again;
//   Start       once, before the component's first frame update (at the start of the next frame);
//   FixedUpdate each fixed physics step; Update and LateUpdate each frame;
//   OnDisable   when it stops being active and enabled (and before destruction);
//   OnDestroy   once, when it is destroyed (only if Awake ran).
// Within one pass, components are called in creation order: the order in which scene wiring
// added them. Destroyed components receive nothing further.

#include <memory>
#include <string>
#include <type_traits>

#include "platform/routine.hpp"
#include "platform/weak_ref.hpp"

namespace platform {

class SceneObject;
class Engine;
class Collider;
struct Collision;

// The per-frame hooks a kind of component overrides: the engine calls only those, so that the
// many components without an Update (meshes, colliders, joints) cost nothing per frame.
enum ComponentHooks : unsigned {
    kFixedUpdateHook = 1u << 0,
    kUpdateHook = 1u << 1,
    kLateUpdateHook = 1u << 2,
    kEveryHook = kFixedUpdateHook | kUpdateHook | kLateUpdateHook,
};

// Kinds of component that the engine's walks over many objects look for (the interface's pointer
// walk): each kind marks itself, so that a walk reads a bit instead of asking every component's
// type.
enum ComponentRole : unsigned {
    kCanvasRole = 1u << 0,
    kCanvasGroupRole = 1u << 1,
    kWidgetRole = 1u << 2,
    kScrollViewRole = 1u << 3,
};

class Component {
  public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& gameObject() const { return *object_; }
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }
    bool HasRole(ComponentRole role) const { return (roles_ & role) != 0; }

    WeakRef<Component> handle() const { return WeakRef<Component>(life_); }
    template <class T>
    WeakRef<T> handleAs() const {
        return WeakRef<T>(life_);
    }

    template <class T>
    T* GetComponent() const;

    // Starts a timed routine owned by this component; its first step runs inside this call.
    // An inactive component cannot start routines (a warning is logged, nothing runs).
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Physics notifications, once per new touching pair (solid) or new overlap (trigger).
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}

  protected:
    void AddRole(ComponentRole role) { roles_ |= role; }

  private:
    friend class SceneObject;
    friend class Engine;

    SceneObject* object_ = nullptr;
    std::shared_ptr<ComponentLife> life_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool active_ = false;  // the last state told through OnEnable/OnDisable
    bool destroyed_ = false;
    unsigned roles_ = 0;
};

template <class T>
constexpr unsigned HooksOf() {
    // A hook T does not override is still Component's own member.
    using Hook = void (Component::*)();
    unsigned hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Hook>) {
        hooks |= kFixedUpdateHook;
    }
    if constexpr (!std::is_same_v<decltype(&T::Update), Hook>) {
        hooks |= kUpdateHook;
    }
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Hook>) {
        hooks |= kLateUpdateHook;
    }
    return hooks;
}

}  // namespace platform

// Components are used with their objects; Component::GetComponent is defined there.
#include "platform/scene_object.hpp"
