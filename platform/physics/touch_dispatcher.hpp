#pragma once
// Bullet's collision dispatcher keeping contact points only while two bodies are within the
// physics world's touching distance, for the physics world. Bullet otherwise keeps points up to a
// distance that grows with the bodies' size, and its solver bounces a ball off the ground from
// there: a landing that never comes close enough to count as touching would go unreported.
//
// It also keeps the physics world from testing a pair again when nothing about it can have
// changed. The world tests pairs twice a step: Bullet at the start of the step, for its solver,
// and the world itself once bodies moved, for the contact events. Before moving, only a pair
// with a body the game placed since the last test and a dynamic body (the solver ignores pairs
// of two bodies it does not move) needs testing; after moving, only a pair with a body the game
// placed or a dynamic body, which the step itself may have moved. A pair seen for the first time
// is always tested.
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
    bool Moved(const btCollisionObject* body) const;
    enum class Pass { BeforeMoving, AfterMoving };
    void SetPass(Pass pass) { pass_ = pass; }
    // After the test that follows moving: nothing has been placed since.
    void ClearMoved() { moved_.clear(); }

  private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    bool NeedsTest(const btCollisionObject* a, const btCollisionObject* b) const;

    btScalar touchDistance_;
    Pass pass_ = Pass::AfterMoving;
    std::vector<const btCollisionObject*> moved_;
};

}  // namespace platform
