#include "platform/physics/swept_dynamics_world.hpp"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/ConstraintSolver/btContactSolverInfo.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cmath>

namespace platform {
namespace {

// Where a kinematic body keeps the update count it had after a step that measured it standing
// still; no other part of the physics world uses Bullet's second user index.
int StillAt(const btCollisionObject& body) {
    return body.getUserIndex2();
}

// Bullet's swept test looks at the boxes its path passes within the sphere's radius of, give or
// take the rounding of its ray test and the rotation it allows for, both far below a
// millimetre; a box this much further away is out of reach for certain.
constexpr btScalar kReachSlack = 0.05f;

bool IsFinite(const btVector3& v) {
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

// Whether a manifold goes to Bullet's solver with the islands (see btSimulationIslandManager).
bool Solved(btDispatcher& dispatcher, const btPersistentManifold& manifold) {
    const btCollisionObject* a = manifold.getBody0();
    const btCollisionObject* b = manifold.getBody1();
    const bool awake =
        a->getActivationState() != ISLAND_SLEEPING || b->getActivationState() != ISLAND_SLEEPING;
    return awake && dispatcher.needsResponse(a, b);
}

}  // namespace

SweptDynamicsWorld::SweptDynamicsWorld(TouchDispatcher* dispatcher,
                                       btBroadphaseInterface* broadphase,
                                       btConstraintSolver* solver, btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config),
      touchDispatcher_(dispatcher),
      boxTree_(dynamic_cast<btDbvtBroadphase*>(broadphase)) {}

void SweptDynamicsWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* body = m_collisionObjects[i];
        if (!body->isActive()) {
            continue;
        }
        // Bodies the step moves, and kinematic ones the game placed since the last test; a box
        // is worked out from the body's pose alone, which has not changed for the others.
        if (!body->isStaticOrKinematicObject() ||
            (!placedBoxesFresh_ && body->isKinematicObject() && touchDispatcher_->Moved(body))) {
            updateSingleAabb(body);
        }
    }
    placedBoxesFresh_ = true;
}

void SweptDynamicsWorld::StepKinematicOnly(btScalar timeStep) {
    getDispatchInfo().m_timeStep = timeStep;
    getDispatchInfo().m_stepCount = 0;
    saveKinematicState(timeStep);
}

void SweptDynamicsWorld::saveKinematicState(btScalar timeStep) {
    // Bullet looks through every body, for a body made kinematic while in the world; the physics
    // world takes a body out to change its kind, so the kinematic ones are all among the moving
    // ones. Each is measured on its own, in any order.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject()) {
            continue;
        }
        // Bullet measures the velocity from the pose at the last step to the pose now. A body
        // that stood still then and has not been touched since would measure the same again.
        const bool still = body->getInterpolationWorldTransform() == body->getWorldTransform();
        if (still && body->getUpdateRevisionInternal() == StillAt(*body)) {
            continue;
        }
        body->saveKinematicState(timeStep);
        body->setUserIndex2(still ? body->getUpdateRevisionInternal() : -1);
    }
}

bool SweptDynamicsWorld::AnythingToSolve() {
    if (getNumConstraints() > 0 || m_predictiveManifolds.size() > 0) {
        return true;
    }
    // A dynamic body that may fall asleep or wake up is left to Bullet's islands; the physics
    // world keeps every moving body awake.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        const btRigidBody* body = m_nonStaticRigidBodies[i];
        if (!body->isStaticOrKinematicObject() &&
            body->getActivationState() != DISABLE_DEACTIVATION) {
            return true;
        }
    }
    for (int i = 0; i < m_dispatcher1->getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *m_dispatcher1->getManifoldByIndexInternal(i);
        if (manifold.getNumContacts() > 0 && Solved(*m_dispatcher1, manifold)) {
            return true;
        }
    }
    return false;
}

void SweptDynamicsWorld::MoveUnconstrained(const btContactSolverInfo& info) {
    // Bullet's sequential impulse solver, step by step, with no contact point and no constraint:
    // it takes in every dynamic body, then the kinematic bodies of the manifolds it is given
    // (empty ones too, for their velocity), each once; solving changes nothing; and writing
    // back adds the impulse of the forces (gravity) to each velocity.
    std::vector<Unconstrained>& bodies = unconstrained_;
    bodies.clear();
    auto takeIn = [&](btRigidBody& body) {
        body.setCompanionId(static_cast<int>(bodies.size()));
        bodies.push_back(
            {&body, body.getWorldTransform(), body.getLinearVelocity(), body.getAngularVelocity(),
             body.getTotalForce() * body.getInvMass() * info.m_timeStep,
             body.getTotalTorque() * body.getInvInertiaTensorWorld() * info.m_timeStep});
    };
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        if (!m_nonStaticRigidBodies[i]->isStaticOrKinematicObject()) {
            m_nonStaticRigidBodies[i]->setCompanionId(-1);
        }
    }
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        if (body.isStaticOrKinematicObject() || body.getCompanionId() >= 0 || !body.getInvMass()) {
            continue;
        }
        takeIn(body);
        btVector3& torque = bodies.back().torqueImpulse;
        if (body.getFlags() & BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT) {
            torque -= body.computeGyroscopicForceExplicit(info.m_maxGyroscopicForce) *
                      body.getInvInertiaTensorWorld() * info.m_timeStep;
        }
        if (body.getFlags() & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD) {
            torque += body.computeGyroscopicImpulseImplicit_World(info.m_timeStep);
        }
        if (body.getFlags() & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY) {
            torque += body.computeGyroscopicImpulseImplicit_Body(info.m_timeStep);
        }
    }
    for (int i = 0; i < m_dispatcher1->getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *m_dispatcher1->getManifoldByIndexInternal(i);
        if (!Solved(*m_dispatcher1, manifold)) {
            continue;
        }
        for (const btCollisionObject* object : {manifold.getBody0(), manifold.getBody1()}) {
            btRigidBody* body = btRigidBody::upcast(const_cast<btCollisionObject*>(object));
            if (body && body->getCompanionId() < 0 &&
                (body->getInvMass() || body->isKinematicObject())) {
                takeIn(*body);
            }
        }
    }
    for (Unconstrained& taken : bodies) {
        // The solver's velocity changes, none here, are added all the same: the sum turns a
        // negative zero into a positive one, as Bullet's would.
        taken.linear += btVector3(0, 0, 0);
        taken.angular += btVector3(0, 0, 0);
        taken.body->setLinearVelocity(taken.linear + taken.forceImpulse);
        taken.body->setAngularVelocity(taken.angular + taken.torqueImpulse);
        if (info.m_splitImpulse) {
            taken.body->setWorldTransform(taken.pose);
        }
        taken.body->setCompanionId(-1);
    }
}

void SweptDynamicsWorld::calculateSimulationIslands() {
    // Islands group the bodies the solver works on together; only the solver reads them, and
    // Bullet finds them anew at every step.
    anythingToSolve_ = AnythingToSolve();
    if (anythingToSolve_) {
        btDiscreteDynamicsWorld::calculateSimulationIslands();
    }
}

void SweptDynamicsWorld::solveConstraints(btContactSolverInfo& solverInfo) {
    if (anythingToSolve_) {
        btDiscreteDynamicsWorld::solveConstraints(solverInfo);
    } else {
        MoveUnconstrained(solverInfo);
    }
}

bool SweptDynamicsWorld::AnythingInReach(const btCollisionObject& mover, const btVector3& from,
                                         const btVector3& to, btScalar radius) const {
    const btScalar reach = radius + kReachSlack;
    btVector3 low = from;
    low.setMin(to);
    low -= btVector3(reach, reach, reach);
    btVector3 high = from;
    high.setMax(to);
    high += btVector3(reach, reach, reach);
    if (!IsFinite(low) || !IsFinite(high)) {
        return true;
    }
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        const btCollisionObject* other = m_collisionObjects[i];
        // The swept test never stops at the body itself or at a trigger.
        if (other == &mover || !other->hasContactResponse()) {
            continue;
        }
        const auto* proxy = static_cast<const btDbvtProxy*>(other->getBroadphaseHandle());
        if (!proxy) {
            continue;  // out of the broadphase, where the swept test looks
        }
        if (!proxy->leaf) {
            return true;
        }
        // The box in the tree the swept test walks, which may be larger than the body's own.
        const btDbvtVolume& box = proxy->leaf->volume;
        if (box.Mins().x() <= high.x() && low.x() <= box.Maxs().x() && box.Mins().y() <= high.y() &&
            low.y() <= box.Maxs().y() && box.Mins().z() <= high.z() && low.z() <= box.Maxs().z()) {
            return true;
        }
    }
    return false;
}

void SweptDynamicsWorld::synchronizeMotionStates() {
    // Only bodies with a motion state are synchronised, and the physics world gives none one.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        if (m_nonStaticRigidBodies[i]->getMotionState()) {
            btDiscreteDynamicsWorld::synchronizeMotionStates();
            return;
        }
    }
}

void SweptDynamicsWorld::updateActivationState(btScalar timeStep) {
    // A body that may never sleep is left as it is; the physics world keeps every moving body
    // awake.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        if (m_nonStaticRigidBodies[i]->getActivationState() != DISABLE_DEACTIVATION) {
            btDiscreteDynamicsWorld::updateActivationState(timeStep);
            return;
        }
    }
}

void SweptDynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject()) {
            continue;
        }
        // Damping multiplies the velocities by (1 - damping) to the power of the step: by
        // exactly one without damping, which the physics world never sets (nor Bullet's
        // additional damping).
        if (body->getLinearDamping() != 0 || body->getAngularDamping() != 0) {
            body->applyDamping(timeStep);
        }
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

void SweptDynamicsWorld::integrateTransforms(btScalar timeStep) {
    // Bullet's own step moves each awake dynamic body to where its velocity takes it, unless its
    // swept test hits something on the way. When no body's path has a box within reach, no
    // test can hit, and the bodies are moved here just as Bullet would move them after
    // finding nothing.
    if (!boxTree_ || m_applySpeculativeContactRestitution) {
        btDiscreteDynamicsWorld::integrateTransforms(timeStep);
        return;
    }
    predicted_.resize(m_nonStaticRigidBodies.size());
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (!body->isActive() || body->isStaticOrKinematicObject()) {
            continue;
        }
        body->predictIntegratedTransform(timeStep, predicted_[i]);
        const bool swept = getDispatchInfo().m_useContinuous && body->getCcdSquareMotionThreshold();
        if (swept && AnythingInReach(*body, body->getWorldTransform().getOrigin(),
                                     predicted_[i].getOrigin(), body->getCcdSweptSphereRadius())) {
            btDiscreteDynamicsWorld::integrateTransforms(timeStep);
            return;
        }
    }
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        body->setHitFraction(1.f);
        if (body->isActive() && !body->isStaticOrKinematicObject()) {
            body->proceedToTransform(predicted_[i]);
        }
    }
}

}  // namespace platform
