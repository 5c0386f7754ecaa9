#pragma once
// Bullet's dynamics world without its predictive contacts, for the physics world. A fast ball
// is then stopped by Bullet's swept test at the very point where it first touches the ground or
// the net, and bounces from there on the next step. With predictive contacts Bullet instead
// stops the ball at the end of the step in which it would hit, up to a whole step's travel past
// the real point of contact (0.25 units at 30 units/s and 120 steps a second), and gives that
// contact no restitution, so the ball lands off its marker and bounces lower.

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace platform {

class SweptDynamicsWorld : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  protected:
    void createPredictiveContacts(btScalar) override {}
};

}  // namespace platform
