#pragma once
// Bullet's collision dispatcher keeping contact points only while two bodies are within the
// physics world's touching distance, for the physics world. Bullet otherwise keeps points up to a
// distance that grows with the bodies' size, and its solver bounces a ball off the ground from
// there: a landing that never comes close enough to count as touching would go unreported.
//
// It also lets the physics world test each pair once per step. The world tests every pair after
// the bodies moved (so that contacts match the poses the game reads); Bullet tests again at the
// start of the next step, where only pairs with a body the game moved in between can have
// changed: in that pass the others keep the contact points they have.

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

#include <vector>

namespace platform {

class TouchDispatcher : public btCollisionDispatcher {
  public:
    TouchDispatcher(btCollisionConfiguration* config, btScalar touchDistance);

    btPersistentManifold* getNewManifold(const btCollisionObject* a,
                                         const btCollisionObject* b) override;

    // A body the game placed since the last test of all pairs.
    void MarkMoved(const btCollisionObject* body);
    // While on, pairs without a moved body are not tested again.
    void SetMovedOnly(bool movedOnly) { movedOnly_ = movedOnly; }
    // After a test of all pairs: nothing has moved since.
    void ClearMoved() { moved_.clear(); }

  private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    bool Moved(const btCollisionObject* body) const;

    btScalar touchDistance_;
    bool movedOnly_ = false;
    std::vector<const btCollisionObject*> moved_;
};

}  // namespace platform
