#include "match_aids/keep_original_position.hpp"

#include <gtest/gtest.h>

#include "camera_fixture.hpp"

namespace kickrally::camera_test {
namespace {

using platform::SceneObject;

// Moves the ball in the frame's update, as the ball's own flight does before the frame ends.
class BallPusher : public platform::Component {
  public:
    SceneObject* ball = nullptr;
    Vec3 step;
    void Update() override { ball->SetPosition(ball->position() + step); }
};

TEST_F(CameraTest, TrailerKeepsItsOffsetFromTheBallAndItsHoldersRotation) {
    SceneObject& ball = engine().CreateObject("Ball");
    ball.SetPosition({1, 2, 3});
    SceneObject& trailer = engine().CreateObject("Shadow");
    trailer.SetPosition({1.5f, 0.1f, 2});
    SceneObject& holder = engine().CreateObject("Visual", &trailer);
    holder.SetEulerAngles({90, 30, 0});
    const Quat held = holder.rotation();
    // Created after the pusher, and still placed after this frame's push.
    auto& pusher = engine().CreateObject("Pusher").AddComponent<BallPusher>();
    pusher.ball = &ball;
    pusher.step = {0.5f, 1, -2};
    trailer.AddComponentWith<KeepOriginalPosition>([&](KeepOriginalPosition& k) {
        k.ball = &ball;
        k.holder = &holder;
    });

    holder.SetEulerAngles({0, 120, 45});  // something turns it, as a parent's turn would
    engine().Frame();
    engine().Frame();
    ExpectNear(ball.position(), {2, 4, -1});
    ExpectNear(trailer.position(), Vec3{2, 4, -1} + Vec3{0.5f, -1.9f, -1});
    ExpectSameRotation(holder.rotation(), held);
}

}  // namespace
}  // namespace kickrally::camera_test
