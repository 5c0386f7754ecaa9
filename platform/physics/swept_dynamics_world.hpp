#pragma once
// Bullet's dynamics world without its predictive contacts, for the physics world. A fast ball
// is then stopped by Bullet's swept test at the very point where it first touches the ground or
// the net, and bounces from there on the next step. With predictive contacts Bullet instead
// stops the ball at the end of the step in which it would hit, up to a whole step's travel past
// the real point of contact (0.25 units at 30 units/s and 120 steps a second), and gives that
// contact no restitution, so the ball lands off its marker and bounces lower.
//
// It also skips the work a step would do again to the same result on a body that keeps still:
// the bounding box of a kinematic body the game did not place since the last test (static ones
// are refreshed when placed), the velocity of a kinematic body that stood at the same pose
// at the last step too, and the whole step of a world with nothing dynamic in it.
//
// And the work that finds nothing for a ball in free flight, leaving every number as Bullet's
// own step would: with no contact point for the solver, its only effect is to add gravity (and
// any force) to the velocities, which the world does itself, and the islands it would be given
// are not worked out; with no box in reach of the ball's path over the step, the swept test
// cannot hit, and the world leaves it out. Damping, motion states and falling asleep, which the
// physics world never uses, are skipped too.

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <vector>

#include "platform/physics/touch_dispatcher.hpp"

class btDbvtBroadphase;

namespace platform {

class SweptDynamicsWorld : public btDiscreteDynamicsWorld {
  public:
    SweptDynamicsWorld(TouchDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                       btConstraintSolver* solver, btCollisionConfiguration* config);

    void updateAabbs() override;
    // The step of a world with no dynamic body: Bullet's would move nothing and solve nothing,
    // and its collision test could report nothing the physics world's own test after the step
    // does not; only the kinematic bodies' velocities are measured.
    void StepKinematicOnly(btScalar timeStep);
    // After the step's last collision test: the bodies the game places from now on need their
    // boxes refreshed at the next test.
    void EndStep() { placedBoxesFresh_ = false; }

    void solveConstraints(btContactSolverInfo& solverInfo) override;
    void synchronizeMotionStates() override;

  protected:
    void createPredictiveContacts(btScalar) override {}
    void saveKinematicState(btScalar timeStep) override;
    void integrateTransforms(btScalar timeStep) override;
    void predictUnconstraintMotion(btScalar timeStep) override;
    void calculateSimulationIslands() override;
    void updateActivationState(btScalar timeStep) override;

  private:
    // A body Bullet's solver takes in: everything it reads of the body then, and writes back
    // when it is done.
    struct Unconstrained {
        btRigidBody* body;
        btTransform pose;
        btVector3 linear;
        btVector3 angular;
        btVector3 forceImpulse;
        btVector3 torqueImpulse;
    };

    // Whether Bullet's solver would have a contact point or a constraint to work on.
    bool AnythingToSolve();
    // What Bullet's solver does to the bodies it is given when it has nothing to solve.
    void MoveUnconstrained(const btContactSolverInfo& solverInfo);
    // Whether any box Bullet's swept test would look at lies within reach of a sphere of the
    // given radius moving from one point to the other.
    bool AnythingInReach(const btCollisionObject& mover, const btVector3& from, const btVector3& to,
                         btScalar radius) const;

    TouchDispatcher* touchDispatcher_;
    btDbvtBroadphase* boxTree_;  // null unless the broadphase is Bullet's bounding-volume tree
    // The boxes of the kinematic bodies placed before this step are refreshed: a second test in
    // the same step only refreshes those of the bodies the step moved.
    bool placedBoxesFresh_ = false;
    // Whether this step's collision test left Bullet's solver anything to work on.
    bool anythingToSolve_ = true;
    // Where each of Bullet's moving bodies goes in this step; kept for the next step.
    std::vector<btTransform> predicted_;
    std::vector<Unconstrained> unconstrained_;  // reused at every step
};

}  // namespace platform
