/*
 * Ties scene colliders to bodies of the physics world through a table sorted by body id. Each
 * entry keeps the pose at which object and body last agreed, which is how a step tells an object
 * the game moved from one the world moved. The order within a step matters: gravity and the game's
 * moves go in, the world steps, dynamic poses come out, and contacts are told last, so that
 * handlers find objects where the step left them.
 */
#include "platform/physics_system.hpp"

#include <algorithm>
#include <cmath>

#include "platform/collider.hpp"
#include "platform/physics_settings.hpp"
#include "platform/rigidbody.hpp"

namespace platform {

PhysicsSystem::PhysicsSystem() : world_(std::make_unique<PhysicsWorld>()) {}

PhysicsSystem::~PhysicsSystem() = default;

// A binary search, which works only while the table is sorted; EntryFor keeps it so by inserting
// at the place found here.
std::vector<std::pair<BodyId, PhysicsSystem::Entry>>::iterator PhysicsSystem::Place(BodyId id) {
    return std::lower_bound(bodies_.begin(), bodies_.end(), id,
                            [](const auto& entry, BodyId key) { return entry.first < key; });
}

PhysicsSystem::Entry* PhysicsSystem::FindEntry(BodyId id) {
    auto place = Place(id);
    return place != bodies_.end() && place->first == id ? &place->second : nullptr;
}

PhysicsSystem::Entry& PhysicsSystem::EntryFor(BodyId id) {
    auto place = Place(id);
    if (place == bodies_.end() || place->first != id) {
        place = bodies_.insert(place, {id, Entry{}});
    }
    return place->second;
}

BodyKind PhysicsSystem::KindOf(const Collider& collider) const {
    const Rigidbody* body = collider.GetComponent<Rigidbody>();
    if (!body) {
        return BodyKind::Static;
    }
    return body->isKinematic() ? BodyKind::Kinematic : BodyKind::Dynamic;
}

void PhysicsSystem::Add(Collider& collider) {
    const SceneObject& object = collider.gameObject();
    BodyDesc desc;
    desc.shape = collider.shape;
    Vec3 scale = object.lossyScale();
    // A radius has no axis of its own, so the largest scale by size counts: a scale of (1, -3, 2)
    // turns a radius of 0.5 into 1.5. Half extents are scaled axis by axis.
    float uniform = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    desc.shape.radius *= uniform;
    desc.shape.height *= uniform;
    desc.shape.halfExtents = Vec3::Scale(desc.shape.halfExtents, scale);
    desc.kind = KindOf(collider);
    desc.trigger = collider.isTrigger;
    desc.touchesStatic = collider.touchesStatic;
    desc.position = collider.WorldCenter();
    desc.rotation = object.rotation();
    desc.restitution = collider.restitution;
    desc.friction = collider.friction;
    const Rigidbody* rigidbody = collider.GetComponent<Rigidbody>();
    desc.mass = rigidbody ? rigidbody->mass : 1;
    collider.body_ = world_->AddBody(desc);
    Entry& entry = EntryFor(collider.body_);
    entry.collider = collider.handleAs<Collider>();
    // The body starts at this very pose, so the first PushPoses, which looks at any new entry,
    // finds nothing to move.
    entry.lastPosition = desc.position;
    entry.lastRotation = desc.rotation;
    entry.kind = desc.kind;
    if (rigidbody) {
        world_->SetVelocity(collider.body_, rigidbody->velocity_);
        world_->SetAngularVelocity(collider.body_, rigidbody->angularVelocity_);
    }
}

void PhysicsSystem::SetEnabled(Collider& collider, bool enabled) {
    if (world_->Contains(collider.body_)) {
        world_->SetEnabled(collider.body_, enabled);
    }
}

void PhysicsSystem::Remove(Collider& collider) {
    world_->RemoveBody(collider.body_);
    if (auto place = Place(collider.body_);
        place != bodies_.end() && place->first == collider.body_) {
        bodies_.erase(place);
    }
    collider.body_ = kNoBody;
}

void PhysicsSystem::OnKindChanged(Rigidbody& body) {
    Collider* collider = body.collider();
    if (collider && world_->Contains(collider->body_)) {
        SceneObject& object = collider->gameObject();
        // The pose is brought up to date before the kind changes, as a move the game made since
        // the last step has not reached the body yet. The entry notes the same pose, so PushPoses
        // does not set it again.
        world_->SetPose(collider->body_, collider->WorldCenter(), object.rotation());
        world_->SetBodyKind(collider->body_, KindOf(*collider));
        Entry& entry = EntryFor(collider->body_);
        entry.lastPosition = collider->WorldCenter();
        entry.lastRotation = object.rotation();
        entry.kind = KindOf(*collider);
    }
}

// Updates just the kind noted in the entries, which PullPoses reads; the body's kind in the world
// is set by Add and OnKindChanged.
void PhysicsSystem::RefreshKinds() {
    const std::uint64_t version = Engine::Get().componentListVersion();
    if (version == kindsAt_) {
        return;
    }
    kindsAt_ = version;
    for (auto& [id, entry] : bodies_) {
        if (const Collider* collider = entry.collider.get()) {
            entry.kind = KindOf(*collider);
        }
    }
}

void PhysicsSystem::PushPoses() {
    // A body whose object was moved by the game since the last step goes where the object is.
    for (auto& [id, entry] : bodies_) {
        Collider* collider = entry.collider.get();
        if (!collider) {
            continue;
        }
        const std::uint64_t revision = collider->gameObject().worldRevision();
        if (revision == entry.seenRevision && collider->center == entry.seenCenter) {
            continue;
        }
        entry.seenRevision = revision;
        entry.seenCenter = collider->center;
        Vec3 position = collider->WorldCenter();
        Quat rotation = collider->gameObject().rotation();
        // A changed revision need not mean a changed pose, so the poses themselves are compared
        // before the body is placed.
        if (!(position == entry.lastPosition) || !(rotation == entry.lastRotation)) {
            world_->SetPose(id, position, rotation);
            entry.lastPosition = position;
            entry.lastRotation = rotation;
        }
    }
}

void PhysicsSystem::PullPoses() {
    RefreshKinds();
    for (auto& [id, entry] : bodies_) {
        Collider* collider = entry.collider.get();
        if (!collider || entry.kind != BodyKind::Dynamic) {
            continue;
        }
        SceneObject& object = collider->gameObject();
        // Rotation goes first: the collider's centre turns about the object with it, and the
        // position below is corrected by where that centre then lies.
        object.SetRotation(world_->Rotation(id));
        if (object.parent()) {
            // Shifts the object so that the collider's centre lands on the body: with the object
            // at x = 2, the centre at 2.5 and the body at 3, the object goes to 2.5 and the centre
            // to 3.
            object.SetPosition(object.position() + world_->Position(id) - collider->WorldCenter());
            // Worked out again from the object, not copied from the body: rounding may part the
            // two, and PushPoses would then see a move the game never made.
            entry.lastPosition = collider->WorldCenter();
            entry.lastRotation = object.rotation();
        } else {
            // An object at the top of its scene is where its own values put it: the same sums
            // without working its world transform out twice.
            const Quat rotation = object.localRotation();
            const Vec3 scale = object.localScale();
            const Vec3 center = collider->CenterAt(object.localPosition(), rotation, scale);
            object.SetPosition(object.localPosition() + world_->Position(id) - center);
            entry.lastPosition = collider->CenterAt(object.localPosition(), rotation, scale);
            entry.lastRotation = rotation;
        }
        // The body is where its object now is, until the game moves the object. A pose that is
        // not finite is looked at again, to be refused when it is set on the body.
        const Quat& q = entry.lastRotation;
        if (entry.lastPosition.IsFinite() && std::isfinite(q.x) && std::isfinite(q.y) &&
            std::isfinite(q.z) && std::isfinite(q.w)) {
            // Read after the writes above, so that PushPoses does not take this step's own move
            // for one by the game.
            entry.seenRevision = object.worldRevision();
            entry.seenCenter = collider->center;
        }
    }
}

void PhysicsSystem::FixedStep() {
    if (const Vec3 gravity = Physics::gravity(); !(gravity == world_->Gravity())) {
        world_->SetGravity(gravity);
    }
    PushPoses();
    world_->Step();
    PullPoses();
    // Copied: a handler may add or remove bodies.
    std::vector<ContactEvent> contacts = world_->NewContacts();
    for (const ContactEvent& contact : contacts) {
        Deliver(contact);
    }
}

void PhysicsSystem::Deliver(const ContactEvent& contact) {
    // Hands out a copy of the weak reference, since a pointer to the entry would not outlast a
    // handler that adds or removes a body.
    auto find = [&](BodyId id) -> WeakRef<Collider> {
        const Entry* entry = FindEntry(id);
        return entry ? entry->collider : WeakRef<Collider>{};
    };
    WeakRef<Collider> a = find(contact.a);
    WeakRef<Collider> b = find(contact.b);
    auto tell = [&](const WeakRef<Collider>& self, const WeakRef<Collider>& other) {
        if (!self || !other) {
            return;
        }
        std::vector<WeakRef<Component>> receivers;
        // Handles are gathered first because a handler may add or remove components, which would
        // upset a walk over the live list.
        for (const auto& c : self->gameObject().components()) {
            receivers.push_back(c->handle());
        }
        for (const auto& receiver : receivers) {
            Component* c = receiver.get();
            // Checked anew for each receiver: an earlier one may have destroyed or disabled this
            // component, or destroyed the other collider.
            if (!c || !c->isActiveAndEnabled() || !other) {
                continue;
            }
            if (contact.trigger) {
                c->OnTriggerEnter(*other.get());
            } else {
                c->OnCollisionEnter(Collision{other.get(), &other->gameObject(), contact.point});
            }
        }
    };
    tell(a, b);
    tell(b, a);
}

}  // namespace platform
