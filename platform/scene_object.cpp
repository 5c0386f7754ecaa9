/*
 * Maintains a tree of nodes with kept world transforms and active flags. Transform changes only
 * mark the subtree as due, and World() recomputes on the next read, parents first. Active flags
 * are instead refreshed at once down the subtree, and then the engine is told. SetParent affects
 * both, so the order of its steps matters.
 */
#include "platform/scene_object.hpp"

#include <algorithm>

#include "platform/engine.hpp"

namespace platform {

SceneObject::SceneObject(Engine& engine, std::string name_)
    : name(std::move(name_)), engine_(&engine) {}

SceneObject::~SceneObject() = default;

void SceneObject::RefreshActiveInHierarchy() {
    // The parent's flag is read as kept, so it must be current before its children are refreshed;
    // hence the walk from the top down.
    activeInHierarchy_ = !destroyed_ && activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    for (SceneObject* child : children_) {
        child->RefreshActiveInHierarchy();
    }
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) {
        return;
    }
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    engine_->RefreshActivation(*this);
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) {
        return;
    }
    // Read while the old parent is still linked, because world values are composed through it.
    Vec3 worldPosition = position();
    Quat worldRotation = rotation();
    Vec3 worldScale = lossyScale();
    if (parent_) {
        parent_->RemoveChild(this);
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    engine_->HierarchyChanged();
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3::One();
        // World scale 2 under a parent scale of 4 gives local 0.5; on an axis where the parent's
        // scale is 0, the world value itself becomes the local one.
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
        SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)});
    }
    // Needed even after the setters above: they mark nothing when the local value is unchanged,
    // yet a new parent can still change the world transform.
    MarkMoved();
    RefreshActiveInHierarchy();
    engine_->RefreshActivation(*this);
}

void SceneObject::RemoveChild(SceneObject* child) {
    std::erase(children_, child);
}

SceneObject* SceneObject::FindChild(const std::string& childName) const {
    for (SceneObject* child : children_) {
        if (child->name == childName && !child->destroyed_) {
            return child;
        }
    }
    return nullptr;
}

SceneObject* SceneObject::FindDescendant(const std::string& childName) const {
    for (SceneObject* child : children_) {
        if (child->destroyed_) {
            continue;
        }
        if (child->name == childName) {
            return child;
        }
        if (SceneObject* deeper = child->FindDescendant(childName)) {
            return deeper;
        }
    }
    return nullptr;
}

SceneObject& SceneObject::Root() {
    SceneObject* o = this;
    while (o->parent_) {
        o = o->parent_;
    }
    return *o;
}

void SceneObject::MarkMoved() {
    // Stopping here is sound because World() brings the parents up to date before a node, so
    // nothing below a due node is current.
    if (worldDue_) {
        return;
    }
    worldDue_ = true;
    for (SceneObject* child : children_) {
        child->MarkMoved();
    }
}

const SceneObject::WorldTransform& SceneObject::World() const {
    if (!worldDue_) {
        return world_;
    }
    Affine local = Affine::FromTrs(localPosition_, localRotation_, localScale_);
    if (parent_) {
        const WorldTransform& above = parent_->World();
        world_ = {above.placement * local, (above.rotation * localRotation_).Normalized(),
                  Vec3::Scale(above.scale, localScale_)};
    } else {
        world_ = {local, localRotation_, localScale_};
    }
    worldDue_ = false;
    // Counts recomputations, not differences, so it also rises when the result comes out equal.
    ++worldRevision_;
    return world_;
}

void SceneObject::SetPosition(Vec3 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void SceneObject::SetRotation(Quat world) {
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * world : world);
}

void SceneObject::LookAt(Vec3 worldTarget, Vec3 upVector) {
    Vec3 direction = worldTarget - position();
    // The limit is on the squared length, so a target within about 1e-6 units leaves the rotation
    // as it was.
    if (direction.SqrMagnitude() > 1e-12f) {
        SetRotation(Quat::LookRotation(direction, upVector));
    }
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
    // Undoes the outermost parent first, then this object's position, rotation and scale. With
    // position 1, scale 2 and no rotation, 5 becomes (5 - 1) / 2 = 2. An axis scaled to 0 yields
    // 0.
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vec3 unrotated = localRotation_.Inverse() * (p - localPosition_);
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

Component& SceneObject::Attach(std::unique_ptr<Component> component,
                               const std::function<void(Component&)>& configure, unsigned hooks) {
    // Set before `configure` runs, so that it can already reach the object; the engine hears of
    // the component only once its fields are set.
    component->object_ = this;
    Component& added = *component;
    components_.push_back(std::move(component));
    if (configure) {
        configure(added);
    }
    engine_->OnComponentAttached(added, hooks);
    return added;
}

void SceneObject::CollectInChildren(bool includeInactive,
                                    const std::function<void(Component&)>& visit) const {
    // An object skipped here hides its whole subtree. Otherwise its own components are visited
    // before those of its children.
    if (destroyed_ || (!includeInactive && !activeInHierarchy())) {
        return;
    }
    for (const auto& c : components_) {
        if (!c->destroyed()) {
            visit(*c);
        }
    }
    for (SceneObject* child : children_) {
        child->CollectInChildren(includeInactive, visit);
    }
}

}  // namespace platform
