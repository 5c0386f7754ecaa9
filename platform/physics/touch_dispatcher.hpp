#pragma once
// Bullet's collision dispatcher keeping contact points only while two bodies are within the
// physics world's touching distance, for the physics world. Bullet otherwise keeps points up to a
// distance that grows with the bodies' size, and its solver bounces a ball off the ground from
// there: a landing that never comes close enough to count as touching would go unreported.

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace platform {

class TouchDispatcher : public btCollisionDispatcher {
  public:
    TouchDispatcher(btCollisionConfiguration* config, btScalar touchDistance);

    btPersistentManifold* getNewManifold(const btCollisionObject* a,
                                         const btCollisionObject* b) override;

  private:
    btScalar touchDistance_;
};

}  // namespace platform
