#pragma once
// A node of the scene: a name, a tag, a layer, an active flag, a place in the hierarchy, a
// transform, and the components that give it behaviour. Objects are made and destroyed through
// the Engine, which owns them.
//
// Transform: local position, rotation and scale relative to the parent; world values are
// composed through the parents (scale is applied per axis, without shear). World values are kept
// and recomputed only after this object or one of its parents moved.

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/component.hpp"
#include "platform/math.hpp"

namespace platform {

class Engine;

class SceneObject {
  public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string name;
    std::string tag;
    int layer = 0;

    Engine& engine() const { return *engine_; }
    bool destroyed() const { return destroyed_; }

    // Activation.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    SceneObject* FindChild(const std::string& childName) const;  // direct children only
    SceneObject* FindDescendant(const std::string& childName) const;
    SceneObject& Root();

    // Transform, local.
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    // Setting the value an object already has leaves the world transforms below it as they are.
    void SetLocalPosition(Vec3 p) { Assign(localPosition_, p); }
    void SetLocalRotation(Quat q) { Assign(localRotation_, q.Normalized()); }
    void SetLocalScale(Vec3 s) { Assign(localScale_, s); }
    Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }

    // Transform, world.
    Vec3 position() const { return World().placement.t; }
    Quat rotation() const { return World().rotation; }
    Vec3 lossyScale() const { return World().scale; }
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }
    void LookAt(Vec3 worldTarget, Vec3 up = Vec3::Up());
    Vec3 TransformPoint(Vec3 local) const { return World().placement * local; }
    Vec3 InverseTransformPoint(Vec3 world) const;
    // Changes whenever the world transform is worked out anew, so that a system can tell the
    // object has not moved since it last looked without comparing the transform.
    std::uint64_t worldRevision() const {
        World();
        return worldRevision_;
    }
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    // Adds a component, lets `configure` set its fields, then runs its creation hooks.
    template <class T>
    T& AddComponentWith(const std::function<void(T&)>& configure);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Set on the root of a template and of every copy made from it.
    const std::string& templatePath() const { return templatePath_; }

  private:
    friend class Engine;
    friend class TemplateStore;

    Component& Attach(std::unique_ptr<Component> component,
                      const std::function<void(Component&)>& configure, unsigned hooks);
    void RemoveChild(SceneObject* child);
    struct WorldTransform {
        Affine placement;
        Quat rotation;
        Vec3 scale = Vec3::One();
    };
    // Marks the kept world transform of this object and its subtree out of date.
    void MarkMoved();
    // Compared bit for bit, so that a zero's sign or a NaN is kept as it was set.
    template <class Value>
    void Assign(Value& held, const Value& value) {
        if (std::memcmp(&held, &value, sizeof(Value)) != 0) {
            held = value;
            MarkMoved();
        }
    }
    const WorldTransform& World() const;
    // Brings the kept activeInHierarchy of this object and its subtree up to date.
    void RefreshActiveInHierarchy();
    void CollectInChildren(bool includeInactive,
                           const std::function<void(Component&)>& visit) const;

    Engine* engine_;
    bool activeSelf_ = true;
    // Kept, not walked up to the root at each call: many components ask it every frame.
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::One();
    // Out of date here means out of date in the whole subtree too.
    mutable bool worldDue_ = true;
    mutable WorldTransform world_;
    mutable std::uint64_t worldRevision_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
    std::string templatePath_;
};

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T&>(
        Attach(std::make_unique<T>(std::forward<Args>(args)...), {}, HooksOf<T>()));
}

template <class T>
T& SceneObject::AddComponentWith(const std::function<void(T&)>& configure) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T&>(Attach(
        std::make_unique<T>(), [&](Component& c) { configure(static_cast<T&>(c)); }, HooksOf<T>()));
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyed()) {
            return typed;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
        if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyed()) {
            found.push_back(typed);
        }
    }
    return found;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    CollectInChildren(includeInactive, [&](Component& c) {
        if (!found) {
            found = dynamic_cast<T*>(&c);
        }
    });
    return found;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(includeInactive, [&](Component& c) {
        if (auto* typed = dynamic_cast<T*>(&c)) {
            found.push_back(typed);
        }
    });
    return found;
}

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

}  // namespace platform
