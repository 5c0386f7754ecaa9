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

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "platform/physics/touch_dispatcher.hpp"

namespace platform {

class SweptDynamicsWorld : public btDiscreteDynamicsWorld {
  public:
    SweptDynamicsWorld(TouchDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                       btConstraintSolver* solver, btCollisionConfiguration* config)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config),
          touchDispatcher_(dispatcher) {}

    void updateAabbs() override;
    // The step of a world with no dynamic body: Bullet's would move nothing and solve nothing,
    // and its collision test could report nothing the physics world's own test after the step
    // does not; only the kinematic bodies' velocities are measured.
    void StepKinematicOnly(btScalar timeStep);
    // After the step's last collision test: the bodies the game places from now on need their
    // boxes refreshed at the next test.
    void EndStep() { placedBoxesFresh_ = false; }

  protected:
    void createPredictiveContacts(btScalar) override {}
    void saveKinematicState(btScalar timeStep) override;

  private:
    TouchDispatcher* touchDispatcher_;
    // The boxes of the kinematic bodies placed before this step are refreshed: a second test in
    // the same step only refreshes those of the bodies the step moved.
    bool placedBoxesFresh_ = false;
};

}  // namespace platform
