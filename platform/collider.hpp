#pragma once
// A collision shape on a scene object: solid, or a trigger volume that only reports overlaps.
// Without a Rigidbody on its object the collider is static scenery (ground, net, barrels); it
// follows its object if the object is moved. The object's tag is what the game tests ("Ball",
// "Court"...).

#include "platform/component.hpp"
#include "platform/physics/physics_types.hpp"

namespace platform {

class Rigidbody;

class Collider : public Component {
  public:
    ShapeDesc shape;
    // The shape's centre in the object's own frame (a character's body stands on its feet).
    Vec3 center;
    bool isTrigger = false;
    float restitution = 0.8f;
    float friction = 0.5f;
    // False: the collider passes through static ones, untested and unreported (see BodyDesc).
    bool touchesStatic = true;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    BodyId body() const { return body_; }
    Vec3 WorldCenter() const;
    // Where the centre is on an object at this world position, rotation and scale.
    Vec3 CenterAt(Vec3 position, Quat rotation, Vec3 scale) const {
        return position + rotation * Vec3::Scale(center, scale);
    }

  private:
    friend class PhysicsSystem;
    BodyId body_ = kNoBody;
};

// What a solid contact tells the components of each of the two objects.
struct Collision {
    Collider* collider = nullptr;  // the other object's collider
    SceneObject* gameObject = nullptr;
    Vec3 point;
};

}  // namespace platform
