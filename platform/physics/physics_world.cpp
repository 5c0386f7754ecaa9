#include "platform/physics/physics_world.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "platform/physics/bullet_convert.hpp"
#include "platform/physics/contact_tracker.hpp"
#include "platform/physics/shape_factory.hpp"
#include "platform/physics/swept_dynamics_world.hpp"
#include "platform/physics/touch_dispatcher.hpp"

// How the ball comes down where the game predicts.
//
// Bullet integrates semi-implicitly: each step adds g*dt to the velocity, then moves the body by
// the new velocity. After n steps the centre is at p + v t + g t^2/2 + g t dt/2: off the
// parabola the game aims with by g t dt/2, growing with the flight (0.25 units after 1.5 s at
// g = -80 and 240 steps a second). Handing Bullet the velocity lowered by g dt/2 cancels that
// term exactly at any step, so the positions after each step lie on the game's parabola; the
// game always reads and writes the true velocity, Bullet's plus g dt/2. When gravity changes,
// bodies keep their true velocity and the offset moves to the new gravity.
//
// The landing itself: the swept test (see SweptDynamicsWorld) stops the ball at the point where
// it first touches the ground, within the step, and contacts are collected after bodies moved,
// so the ground contact is reported at most one step late with the ball on the predicted spot.
// The same swept test keeps a 30 units/s ball from passing through the 0.1 thick net.

namespace platform {
namespace {

// A dynamic body runs the swept test once it moves more than this share of its inner radius in
// one step.
constexpr float kSweepMotionShare = 0.1f;
// The swept test leaves hits that would sink a body no deeper than this to the contact solver
// (a ball rolling on the ground). Bullet's own 0.04 would let a ball that comes down less than
// 0.04 in a step sink in unswept and land up to a step's travel off its marker.
constexpr float kSweepAllowedPenetration = 0.002f;
constexpr Vec3 kDefaultGravity{0, -9.81f, 0};

// A match has a dozen bodies and a few dozen pairs in reach of each other. Bullet's pools of
// contact manifolds and pair algorithms are sized for thousands (4.4 MB, filled in when a world
// is made); these hold a match's pairs, and Bullet takes any beyond them from the heap.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 128;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 128;
    return info;
}

// The collision group of a moving body that does not touch static ones.
constexpr int kPassesStatic = btBroadphaseProxy::CharacterFilter;

struct Body {
    BodyId id = kNoBody;
    BodyKind kind = BodyKind::Static;
    bool trigger = false;
    bool enabled = true;
    bool touchesStatic = true;
    float mass = 0;
    std::uintptr_t user = 0;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> rigid;
};

std::string Where(const char* function) {
    return std::string("PhysicsWorld::") + function;
}

void RequireFinite(Vec3 v, const char* function, const char* field) {
    if (!v.IsFinite()) {
        throw std::invalid_argument(Where(function) + ": " + field + " must be finite");
    }
}

void RequireNonNegative(float value, const char* function, const char* field) {
    if (!(std::isfinite(value) && value >= 0)) {
        throw std::invalid_argument(Where(function) + ": " + field +
                                    " must be a finite number of zero or more, got " +
                                    std::to_string(value));
    }
}

void RequireMass(float mass, const char* function) {
    if (!(std::isfinite(mass) && mass > 0)) {
        throw std::invalid_argument(Where(function) +
                                    ": mass must be above zero for a dynamic body, got " +
                                    std::to_string(mass));
    }
}

void CheckDesc(const BodyDesc& desc) {
    CheckShape(desc.shape, Where("AddBody"));
    RequireFinite(desc.position, "AddBody", "position");
    if (!(std::isfinite(desc.rotation.x) && std::isfinite(desc.rotation.y) &&
          std::isfinite(desc.rotation.z) && std::isfinite(desc.rotation.w))) {
        throw std::invalid_argument(Where("AddBody") + ": rotation must be finite");
    }
    RequireNonNegative(desc.restitution, "AddBody", "restitution");
    RequireNonNegative(desc.friction, "AddBody", "friction");
    if (desc.kind == BodyKind::Dynamic) {
        RequireMass(desc.mass, "AddBody");
    }
}

// Bullet's flags for the body's kind and trigger setting, keeping the others.
int CollisionFlags(const Body& body, int flags) {
    flags &= ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
               btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (body.kind == BodyKind::Static) {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    } else if (body.kind == BodyKind::Kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    if (body.trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    return flags;
}

btTransform Pose(Vec3 position, Quat rotation) {
    return btTransform(ToBullet(rotation.Normalized()), ToBullet(position));
}

}  // namespace

struct PhysicsWorld::Impl {
    explicit Impl(float step);
    ~Impl();

    Body& Get(BodyId id, const char* function) const;
    // Puts the body into Bullet's world with the collision filter of its kind.
    void Insert(Body& body);
    // Sets Bullet's mass, flags and activation for the body's kind; the body must be out of
    // Bullet's world.
    void ApplyKind(Body& body);
    Vec3 HalfStepOfGravity() const;
    Vec3 VelocityOf(const Body& body) const;
    void SetVelocityOf(Body& body, Vec3 velocity);
    void ApplyPendingGravity();
    void CollectContacts();

    float fixedStep;
    Vec3 gravity = kDefaultGravity;  // what the next step uses; Bullet holds the current one
    btDefaultCollisionConfiguration config{PoolSizes()};
    TouchDispatcher dispatcher{&config, kTouchDistance};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SweptDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::unordered_map<BodyId, std::unique_ptr<Body>> bodies;
    BodyId nextId = kNoBody + 1;
    ContactTracker contacts;
};

PhysicsWorld::Impl::Impl(float step) : fixedStep(step) {
    world.setGravity(ToBullet(gravity));
    world.getDispatchInfo().m_allowedCcdPenetration = kSweepAllowedPenetration;
    // Bullet refreshes the bounding boxes of the moving bodies only, twice a step; a static
    // body's box is refreshed when the game places it (SetPose).
    world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
    for (auto& [id, body] : bodies) {
        world.removeRigidBody(body->rigid.get());
    }
}

Body& PhysicsWorld::Impl::Get(BodyId id, const char* function) const {
    auto it = bodies.find(id);
    if (it == bodies.end()) {
        throw std::out_of_range(Where(function) + ": no body with id " + std::to_string(id));
    }
    return *it->second;
}

void PhysicsWorld::Impl::Insert(Body& body) {
    // Two static bodies never need testing against each other: neither ever moves. A body that
    // does not touch static ones is in a group of its own, which static bodies leave out.
    const bool isStatic = body.kind == BodyKind::Static;
    const int group = isStatic             ? btBroadphaseProxy::StaticFilter
                      : body.touchesStatic ? btBroadphaseProxy::DefaultFilter
                                           : kPassesStatic;
    int mask = btBroadphaseProxy::AllFilter;
    if (isStatic) {
        mask ^= btBroadphaseProxy::StaticFilter | kPassesStatic;
    } else if (!body.touchesStatic) {
        mask ^= btBroadphaseProxy::StaticFilter;
    }
    world.addRigidBody(body.rigid.get(), group, body.enabled ? mask : 0);
    dispatcher.MarkMoved(body.rigid.get());
}

void PhysicsWorld::Impl::ApplyKind(Body& body) {
    btRigidBody& rigid = *body.rigid;
    const bool dynamic = body.kind == BodyKind::Dynamic;
    btVector3 inertia(0, 0, 0);
    if (dynamic) {
        body.shape->calculateLocalInertia(body.mass, inertia);
    }
    rigid.setMassProps(dynamic ? body.mass : 0, inertia);
    rigid.updateInertiaTensor();

    rigid.setCollisionFlags(CollisionFlags(body, rigid.getCollisionFlags()));

    // Moving bodies never sleep: the ball must answer a kick at any moment, and Bullet skips
    // pairs of two resting bodies, which would hide a character standing still in a trigger.
    rigid.forceActivationState(body.kind == BodyKind::Static ? ISLAND_SLEEPING
                                                             : DISABLE_DEACTIVATION);
    // A kinematic body's velocity is measured from here on.
    rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
}

Vec3 PhysicsWorld::Impl::HalfStepOfGravity() const {
    return FromBullet(world.getGravity()) * (fixedStep * 0.5f);
}

Vec3 PhysicsWorld::Impl::VelocityOf(const Body& body) const {
    Vec3 velocity = FromBullet(body.rigid->getLinearVelocity());
    return body.kind == BodyKind::Dynamic ? velocity + HalfStepOfGravity() : velocity;
}

void PhysicsWorld::Impl::SetVelocityOf(Body& body, Vec3 velocity) {
    if (body.kind == BodyKind::Static) {
        return;
    }
    if (body.kind == BodyKind::Dynamic) {
        velocity -= HalfStepOfGravity();
    }
    body.rigid->setLinearVelocity(ToBullet(velocity));
}

void PhysicsWorld::Impl::ApplyPendingGravity() {
    const btVector3 next = ToBullet(gravity);
    const btVector3 current = world.getGravity();
    if (next == current) {
        return;
    }
    const btVector3 shift = (next - current) * (fixedStep * 0.5f);
    for (auto& [id, body] : bodies) {
        if (body->kind == BodyKind::Dynamic) {
            body->rigid->setLinearVelocity(body->rigid->getLinearVelocity() - shift);
        }
    }
    world.setGravity(next);
}

void PhysicsWorld::Impl::CollectContacts() {
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const btManifoldPoint* closest = nullptr;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() <= kTouchDistance &&
                (!closest || point.getDistance() < closest->getDistance())) {
                closest = &point;
            }
        }
        if (!closest) {
            continue;
        }
        const auto* a = static_cast<const Body*>(manifold->getBody0()->getUserPointer());
        const auto* b = static_cast<const Body*>(manifold->getBody1()->getUserPointer());
        Vec3 where =
            FromBullet((closest->getPositionWorldOnA() + closest->getPositionWorldOnB()) * 0.5f);
        contacts.Touch({a->id, b->id, a->user, b->user, a->trigger || b->trigger, where});
    }
    contacts.FinishStep();
}

PhysicsWorld::PhysicsWorld(float fixedStep) {
    if (!(std::isfinite(fixedStep) && fixedStep > 0)) {
        throw std::invalid_argument(
            "PhysicsWorld: fixedStep must be a finite number of seconds above zero, got " +
            std::to_string(fixedStep));
    }
    impl_ = std::make_unique<Impl>(fixedStep);
}

PhysicsWorld::~PhysicsWorld() = default;

float PhysicsWorld::FixedStep() const {
    return impl_->fixedStep;
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
    RequireFinite(gravity, "SetGravity", "gravity");
    impl_->gravity = gravity;
}

Vec3 PhysicsWorld::Gravity() const {
    return impl_->gravity;
}

BodyId PhysicsWorld::AddBody(const BodyDesc& desc) {
    CheckDesc(desc);
    auto body = std::make_unique<Body>();
    body->id = impl_->nextId++;
    body->kind = desc.kind;
    body->trigger = desc.trigger;
    body->touchesStatic = desc.touchesStatic;
    body->mass = desc.mass;
    body->user = desc.user;
    body->shape = MakeShape(desc.shape);

    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, body->shape.get());
    info.m_startWorldTransform = Pose(desc.position, desc.rotation);
    info.m_restitution = desc.restitution;
    info.m_friction = desc.friction;
    body->rigid = std::make_unique<btRigidBody>(info);
    body->rigid->setUserPointer(body.get());
    const float inner = InnerRadius(desc.shape);
    body->rigid->setCcdMotionThreshold(inner * kSweepMotionShare);
    body->rigid->setCcdSweptSphereRadius(inner);

    impl_->ApplyKind(*body);
    impl_->Insert(*body);
    impl_->SetVelocityOf(*body, Vec3::Zero());
    BodyId id = body->id;
    impl_->bodies.emplace(id, std::move(body));
    return id;
}

void PhysicsWorld::RemoveBody(BodyId id) {
    auto it = impl_->bodies.find(id);
    if (it == impl_->bodies.end()) {
        return;
    }
    impl_->world.removeRigidBody(it->second->rigid.get());
    impl_->contacts.Forget(id);
    impl_->bodies.erase(it);
}

bool PhysicsWorld::Contains(BodyId id) const {
    return impl_->bodies.contains(id);
}

void PhysicsWorld::SetBodyKind(BodyId id, BodyKind kind) {
    Body& body = impl_->Get(id, "SetBodyKind");
    if (body.kind == kind) {
        return;
    }
    if (kind == BodyKind::Dynamic) {
        RequireMass(body.mass, "SetBodyKind");
    }
    const Vec3 velocity = impl_->VelocityOf(body);
    const btVector3 spin = body.rigid->getAngularVelocity();
    impl_->world.removeRigidBody(body.rigid.get());
    body.kind = kind;
    impl_->ApplyKind(body);
    impl_->Insert(body);
    if (kind == BodyKind::Static) {
        body.rigid->setLinearVelocity(btVector3(0, 0, 0));
        body.rigid->setAngularVelocity(btVector3(0, 0, 0));
        return;
    }
    impl_->SetVelocityOf(body, velocity);
    body.rigid->setAngularVelocity(spin);
}

void PhysicsWorld::SetEnabled(BodyId id, bool enabled) {
    Body& body = impl_->Get(id, "SetEnabled");
    if (body.enabled == enabled) {
        return;
    }
    impl_->world.removeRigidBody(body.rigid.get());
    body.enabled = enabled;
    impl_->Insert(body);
    impl_->contacts.Forget(id);
}

void PhysicsWorld::SetPose(BodyId id, Vec3 position, Quat rotation) {
    Body& body = impl_->Get(id, "SetPose");
    RequireFinite(position, "SetPose", "position");
    const btTransform pose = Pose(position, rotation);
    body.rigid->setWorldTransform(pose);
    impl_->dispatcher.MarkMoved(body.rigid.get());
    // A kinematic body keeps its previous pose for measuring its velocity over the step.
    if (body.kind != BodyKind::Kinematic) {
        body.rigid->setInterpolationWorldTransform(pose);
    }
    body.rigid->updateInertiaTensor();
    if (body.kind == BodyKind::Static) {
        impl_->world.updateSingleAabb(body.rigid.get());
    }
}

Vec3 PhysicsWorld::Position(BodyId id) const {
    return FromBullet(impl_->Get(id, "Position").rigid->getWorldTransform().getOrigin());
}

Quat PhysicsWorld::Rotation(BodyId id) const {
    return FromBullet(impl_->Get(id, "Rotation").rigid->getWorldTransform().getRotation());
}

void PhysicsWorld::SetVelocity(BodyId id, Vec3 velocity) {
    Body& body = impl_->Get(id, "SetVelocity");
    RequireFinite(velocity, "SetVelocity", "velocity");
    impl_->SetVelocityOf(body, velocity);
}

Vec3 PhysicsWorld::Velocity(BodyId id) const {
    return impl_->VelocityOf(impl_->Get(id, "Velocity"));
}

void PhysicsWorld::SetAngularVelocity(BodyId id, Vec3 radiansPerSecond) {
    Body& body = impl_->Get(id, "SetAngularVelocity");
    RequireFinite(radiansPerSecond, "SetAngularVelocity", "radiansPerSecond");
    if (body.kind != BodyKind::Static) {
        body.rigid->setAngularVelocity(ToBullet(radiansPerSecond));
    }
}

Vec3 PhysicsWorld::AngularVelocity(BodyId id) const {
    return FromBullet(impl_->Get(id, "AngularVelocity").rigid->getAngularVelocity());
}

void PhysicsWorld::Step() {
    impl_->ApplyPendingGravity();
    // Bullet tests collisions at the start of a step, before bodies move. Testing again once
    // they moved makes the events match the poses the game reads after this step. Each pass
    // skips the pairs it cannot find changed (see TouchDispatcher).
    // Every body is in Bullet's world, a dynamic one among its moving bodies.
    const btAlignedObjectArray<btRigidBody*>& moving = impl_->world.getNonStaticRigidBodies();
    bool anyDynamic = false;
    for (int i = 0; i < moving.size() && !anyDynamic; ++i) {
        anyDynamic = !moving[i]->isStaticOrKinematicObject();
    }
    if (anyDynamic) {
        impl_->dispatcher.SetPass(TouchDispatcher::Pass::BeforeMoving);
        impl_->world.stepSimulation(impl_->fixedStep, 0, impl_->fixedStep);
    } else {
        impl_->world.StepKinematicOnly(impl_->fixedStep);
    }
    impl_->dispatcher.SetPass(TouchDispatcher::Pass::AfterMoving);
    impl_->world.performDiscreteCollisionDetection();
    impl_->world.EndStep();
    impl_->dispatcher.ClearMoved();
    impl_->CollectContacts();
}

const std::vector<ContactEvent>& PhysicsWorld::NewContacts() const {
    return impl_->contacts.NewContacts();
}

}  // namespace platform
