/*
 * Installs a near callback that filters the pairs Bullet's broadphase reports, and tightens the
 * breaking threshold of each new contact manifold. The filter reads state that the owner sets
 * between tests: the current pass and the list of placed bodies. SetPass therefore has to come
 * before a test, and ClearMoved after the one that follows moving.
 */
#include "platform/physics/touch_dispatcher.hpp"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

namespace platform {

TouchDispatcher::TouchDispatcher(btCollisionConfiguration* config, btScalar touchDistance)
    : btCollisionDispatcher(config), touchDistance_(touchDistance) {
    setNearCallback(&TouchDispatcher::NearCallback);
}

btPersistentManifold* TouchDispatcher::getNewManifold(const btCollisionObject* a,
                                                      const btCollisionObject* b) {
    btPersistentManifold* manifold = btCollisionDispatcher::getNewManifold(a, b);
    // Only ever lowers the threshold: a smaller one that Bullet chose for small bodies stays.
    manifold->setContactBreakingThreshold(
        std::min(manifold->getContactBreakingThreshold(), touchDistance_));
    return manifold;
}

// Each body is listed once however often it is placed. The pointers are only compared, never
// followed.
void TouchDispatcher::MarkMoved(const btCollisionObject* body) {
    if (!Moved(body)) {
        moved_.push_back(body);
    }
}

bool TouchDispatcher::Moved(const btCollisionObject* body) const {
    return std::find(moved_.begin(), moved_.end(), body) != moved_.end();
}

bool TouchDispatcher::NeedsTest(const btCollisionObject* a, const btCollisionObject* b) const {
    const bool placed = Moved(a) || Moved(b);
    const bool dynamic = !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject();
    // A dynamic body that was not placed, resting on static ground, is skipped before moving but
    // tested after.
    return pass_ == Pass::BeforeMoving ? placed && dynamic : placed || dynamic;
}

void TouchDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                   const btDispatcherInfo& info) {
    const auto& self = static_cast<const TouchDispatcher&>(dispatcher);
    // A pair has no algorithm until its first test, so new pairs bypass the filter.
    if (pair.m_algorithm) {
        const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (!self.NeedsTest(a, b)) {
            return;
        }
    }
    defaultNearCallback(pair, dispatcher, info);
}

}  // namespace platform
