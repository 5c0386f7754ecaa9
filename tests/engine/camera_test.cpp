// The camera's screen mapping, which turns the user's touches into court positions.

#include <gtest/gtest.h>

#include "platform/camera.hpp"
#include "tests/support/engine_test.hpp"

using platform::Camera;
using platform::Plane;
using platform::Quat;
using platform::Vec3;

namespace {

using test_support::EngineTest;

// Places the camera above and behind the origin, tilted and turned, so that a mapping which
// ignored its position or one of its two angles would not pass by luck.
class CameraMapping : public EngineTest {
  protected:
    CameraMapping() : camera(Create("Main Camera").AddComponent<Camera>()) {
        camera.gameObject().SetPosition({0, 6, -12});
        camera.gameObject().SetRotation(Quat::Euler(25, 10, 0));
    }

    Camera& camera;
};

TEST_F(CameraMapping, TheScreenCentreLooksAlongTheCameraForward) {
    platform::Vec2 size = camera.screenSize();
    platform::Ray ray = camera.ScreenPointToRay({size.x / 2, size.y / 2});
    Vec3 forward = camera.gameObject().forward();

    // For two unit vectors a dot product of 1 means the same direction.
    EXPECT_NEAR(Vec3::Dot(ray.direction, forward), 1, 1e-5f);
}

TEST_F(CameraMapping, WorldToScreenAndBackReturnsTheSamePoint) {
    for (Vec3 world : {Vec3{0, 0, 0}, Vec3{3, 1, 4}, Vec3{-3.5f, 0, 8}}) {
        Vec3 screen = camera.WorldToScreenPoint(world);
        // The z of the screen point has to be passed back too: x and y alone name a whole ray, not
        // one point.
        Vec3 back = camera.ScreenToWorldPoint(screen);
        EXPECT_NEAR(back.x, world.x, 1e-3f);
        EXPECT_NEAR(back.y, world.y, 1e-3f);
        EXPECT_NEAR(back.z, world.z, 1e-3f);
    }
}

TEST_F(CameraMapping, ATouchRayMeetsTheCourtWhereThatPointIsDrawn) {
    Vec3 spot{2, 0, 5};
    Vec3 screen = camera.WorldToScreenPoint(spot);
    // Only x and y are used, as a touch has no depth; the plane supplies it. The spot has y = 0 so
    // that it lies on the court.
    platform::Ray ray = camera.ScreenPointToRay({screen.x, screen.y});

    float distance = 0;
    ASSERT_TRUE(Plane{}.Raycast(ray, distance));
    Vec3 hit = ray.GetPoint(distance);
    EXPECT_NEAR(hit.x, spot.x, 1e-3f);
    EXPECT_NEAR(hit.z, spot.z, 1e-3f);
}

TEST_F(CameraMapping, TheMainCameraIsTheActiveOneWithTheHighestDepth) {
    Camera& overlay = Create("Overlay").AddComponent<Camera>();
    overlay.depth = 5;
    EXPECT_EQ(Camera::main(), &overlay);

    overlay.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &camera);
    // Active again, so the next check depends on the disabled component alone.
    overlay.gameObject().SetActive(true);
    overlay.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &camera);
}

// Creation order settles a tie, and destroying the first camera passes the role on.
TEST_F(CameraMapping, AmongCamerasOfEqualDepthTheOneMadeFirstIsMainUntilDestroyed) {
    Camera& later = Create("Later").AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &camera);

    engine().Destroy(camera.gameObject());
    EXPECT_EQ(Camera::main(), &later);
}

}  // namespace
