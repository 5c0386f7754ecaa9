// The swept world leaves out Bullet's islands, solver, swept test, damping and sleep checks when
// they would change nothing. Rallies played in it and in a world that always runs Bullet's own
// must agree to the last bit.

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/swept_dynamics_world.hpp"
#include "platform/physics/touch_dispatcher.hpp"

namespace {

using platform::SweptDynamicsWorld;
using platform::TouchDispatcher;

// Bullet's own kinematic measures, motion, islands, solver and swept test at every step, with the
// rest of the swept world as it is.
class BulletsOwnWorld : public SweptDynamicsWorld {
  public:
    using SweptDynamicsWorld::SweptDynamicsWorld;
    void solveConstraints(btContactSolverInfo& info) override {
        btDiscreteDynamicsWorld::solveConstraints(info);
    }
    void synchronizeMotionStates() override { btDiscreteDynamicsWorld::synchronizeMotionStates(); }

  protected:
    void saveKinematicState(btScalar timeStep) override {
        btDiscreteDynamicsWorld::saveKinematicState(timeStep);
    }
    void calculateSimulationIslands() override {
        btDiscreteDynamicsWorld::calculateSimulationIslands();
    }
    void predictUnconstraintMotion(btScalar timeStep) override {
        btDiscreteDynamicsWorld::predictUnconstraintMotion(timeStep);
    }
    void integrateTransforms(btScalar timeStep) override {
        btDiscreteDynamicsWorld::integrateTransforms(timeStep);
    }
    void updateActivationState(btScalar timeStep) override {
        btDiscreteDynamicsWorld::updateActivationState(timeStep);
    }
};

class CountingSolver : public btSequentialImpulseConstraintSolver {
  public:
    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                        int numManifolds, btTypedConstraint** constraints, int numConstraints,
                        const btContactSolverInfo& info, btIDebugDraw* draw,
                        btDispatcher* dispatcher) override {
        ++calls;
        return btSequentialImpulseConstraintSolver::solveGroup(
            bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, draw,
            dispatcher);
    }
    int calls = 0;
};

// Bullet's swept test walks the broadphase with a ray.
class CountingBroadphase : public btDbvtBroadphase {
  public:
    void rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback,
                 const btVector3& aabbMin, const btVector3& aabbMax) override {
        ++rays;
        btDbvtBroadphase::rayTest(from, to, callback, aabbMin, aabbMax);
    }
    int rays = 0;
};

constexpr btScalar kStep = 1.0f / 120;
constexpr btScalar kBallRadius = 0.14f;

// A court set up as the physics world sets up a match: ground, net, a pick-up trigger, a
// character walking to and fro across the ball's path, and the ball.
template <typename World>
class Rally {
  public:
    Rally() {
        world.setGravity(btVector3(0, -40, 0));
        world.getDispatchInfo().m_allowedCcdPenetration = 0.002f;
        world.setForceUpdateAllAabbs(false);
        Add(new btBoxShape(btVector3(50, 0.5f, 50)), {0, -0.5f, 0}, 0, false);
        Add(new btBoxShape(btVector3(6, 0.6f, 0.05f)), {0, 0.6f, 0}, 0, false);
        btRigidBody& coin = Add(new btBoxShape(btVector3(0.5f, 0.5f, 0.5f)), {1, 2, -3}, 0, false);
        coin.setCollisionFlags(coin.getCollisionFlags() |
                               btCollisionObject::CF_NO_CONTACT_RESPONSE);
        character = &Add(new btCapsuleShape(0.3f, 1.2f), {0, 0.9f, -6}, 0, true);
        ball = &Add(new btSphereShape(kBallRadius), {0, 1, -6}, 0.4f, false);
        ball->setCcdMotionThreshold(kBallRadius * 0.1f);
        ball->setCcdSweptSphereRadius(kBallRadius);
    }

    ~Rally() {
        for (auto& body : bodies) {
            world.removeRigidBody(body.get());
        }
    }

    // The ball from the character's feet with this velocity, spinning as the game spins it.
    void Kick(btVector3 velocity) {
        btTransform pose(btQuaternion::getIdentity(), btVector3(0, 1, -6));
        ball->setWorldTransform(pose);
        ball->setInterpolationWorldTransform(pose);
        dispatcher.MarkMoved(ball);
        ball->setLinearVelocity(velocity);
        ball->setAngularVelocity(btVector3(velocity.z(), 0, velocity.x()) * 4);
    }

    void Step(int n) {
        // Turning for a step now and then, running straight in between.
        btTransform pose(btQuaternion(btVector3(0, 1, 0), 0.3f * (n / 25)),
                         btVector3(2.5f * std::sin(n * 0.03f), 0.9f, -6 + std::cos(n * 0.05f)));
        character->setWorldTransform(pose);
        dispatcher.MarkMoved(character);
        dispatcher.SetPass(TouchDispatcher::Pass::BeforeMoving);
        world.stepSimulation(kStep, 0, kStep);
        dispatcher.SetPass(TouchDispatcher::Pass::AfterMoving);
        world.performDiscreteCollisionDetection();
        world.EndStep();
        dispatcher.ClearMoved();
    }

    int Touching() const {
        int touching = 0;
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            touching += dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0;
        }
        return touching;
    }

    btDefaultCollisionConfiguration config;
    TouchDispatcher dispatcher{&config, 0.005f};
    CountingBroadphase broadphase;
    CountingSolver solver;
    World world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    btRigidBody* character = nullptr;
    btRigidBody* ball = nullptr;

  private:
    btRigidBody& Add(btCollisionShape* shape, btVector3 at, btScalar mass, bool kinematic) {
        shapes.emplace_back(shape);
        btVector3 inertia(0, 0, 0);
        if (mass > 0) {
            shape->calculateLocalInertia(mass, inertia);
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        info.m_restitution = 0.8f;
        auto& body = *bodies.emplace_back(std::make_unique<btRigidBody>(info));
        const bool isStatic = mass == 0 && !kinematic;
        if (kinematic) {
            // Bullet marks a body without mass static; the physics world makes it kinematic
            // instead.
            body.setCollisionFlags(
                (body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                btCollisionObject::CF_KINEMATIC_OBJECT);
        }
        body.forceActivationState(isStatic ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
        if (isStatic) {
            world.addRigidBody(&body, btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        } else {
            world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter,
                               btBroadphaseProxy::AllFilter);
        }
        dispatcher.MarkMoved(&body);
        return body;
    }
};

std::string Bits(const btVector3& v) {
    return std::to_string(std::bit_cast<std::uint32_t>(v.x())) + " " +
           std::to_string(std::bit_cast<std::uint32_t>(v.y())) + " " +
           std::to_string(std::bit_cast<std::uint32_t>(v.z()));
}

// Everything of a body the game reads or the next step builds on, bit for bit.
std::string State(const btRigidBody& body) {
    const btTransform& pose = body.getWorldTransform();
    return Bits(pose.getOrigin()) + " | " + Bits(pose.getBasis()[0]) + " " +
           Bits(pose.getBasis()[1]) + " " + Bits(pose.getBasis()[2]) + " | " +
           Bits(body.getLinearVelocity()) + " | " + Bits(body.getAngularVelocity()) + " | " +
           Bits(body.getInterpolationWorldTransform().getOrigin());
}

TEST(SweptWorldShortcuts, RalliesMatchBulletsOwnStepsBitForBit) {
    // Serves over the net, a smash into it, a kick along the ground, a lob through the pick-up,
    // and a ball dropped on the walking character.
    const btVector3 kicks[] = {{1.5f, 13.6f, 16}, {0, 4, 30}, {3, 0.5f, 2},
                               {0.8f, 14, 3.5f},  {0, 0, 0},  {-2, 9, 12}};
    Rally<SweptDynamicsWorld> swept;
    Rally<BulletsOwnWorld> bullets;
    int steps = 0;
    int touchingSteps = 0;
    for (const btVector3& kick : kicks) {
        swept.Kick(kick);
        bullets.Kick(kick);
        for (int i = 0; i < 180; ++i, ++steps) {
            swept.Step(steps);
            bullets.Step(steps);
            ASSERT_EQ(State(*swept.ball), State(*bullets.ball)) << "step " << steps;
            ASSERT_EQ(State(*swept.character), State(*bullets.character)) << "step " << steps;
            ASSERT_EQ(swept.Touching(), bullets.Touching()) << "step " << steps;
            touchingSteps += bullets.Touching() > 0;
        }
    }
    // Both ways were taken: the rallies had contacts to solve and steps of free flight.
    EXPECT_GT(touchingSteps, 50);
    EXPECT_EQ(bullets.solver.calls, steps);
    EXPECT_GT(swept.solver.calls, 0);
    EXPECT_LT(swept.solver.calls, steps / 2);
    EXPECT_GT(swept.broadphase.rays, 0);
    EXPECT_LT(swept.broadphase.rays, bullets.broadphase.rays / 2);
}

}  // namespace
