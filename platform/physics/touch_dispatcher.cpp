#include "platform/physics/touch_dispatcher.hpp"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

namespace platform {

TouchDispatcher::TouchDispatcher(btCollisionConfiguration* config, btScalar touchDistance)
    : btCollisionDispatcher(config), touchDistance_(touchDistance) {}

btPersistentManifold* TouchDispatcher::getNewManifold(const btCollisionObject* a,
                                                      const btCollisionObject* b) {
    btPersistentManifold* manifold = btCollisionDispatcher::getNewManifold(a, b);
    manifold->setContactBreakingThreshold(
        std::min(manifold->getContactBreakingThreshold(), touchDistance_));
    return manifold;
}

}  // namespace platform
