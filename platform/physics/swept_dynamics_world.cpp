#include "platform/physics/swept_dynamics_world.hpp"

#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace platform {
namespace {

// Where a kinematic body keeps the update count it had after a step that measured it standing
// still; no other part of the physics world uses Bullet's second user index.
int StillAt(const btCollisionObject& body) {
    return body.getUserIndex2();
}

}  // namespace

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
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
        if (!body || body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject()) {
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

}  // namespace platform
