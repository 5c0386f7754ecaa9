/*
 * Plays the intro camera's flight into the match camera's pose and checks its timing, its easing
 * and its callback. Build sets up both cameras and runs a frame, Play starts the flight through
 * the static entry point, and the tests then advance time and read the pose and the arrival count.
 * Two tests skip Build to cover a scene with no intro and an intro with no cameras.
 */
#include "match_aids/intro_camera_player.hpp"

#include <gtest/gtest.h>

#include "camera_fixture.hpp"
#include "platform/camera.hpp"

namespace kickrally::camera_test {
namespace {

using platform::Camera;
using platform::Ease;
using platform::SceneObject;

constexpr Vec3 kMatchPosition{0, 6, -12};
constexpr Vec3 kMatchAngles{20, 0, 0};
constexpr Vec3 kIntroPosition{8, 10, -20};
constexpr Vec3 kIntroAngles{30, -25, 0};

// The match camera and the intro camera above and beside it, which carries the flight.
class IntroTest : public CameraTest {
  protected:
    // Both durations are in seconds and run one after the other: the freeze first, then the
    // flight.
    void Build(float freezeTime, float introTime) {
        SceneObject& match = engine().CreateObject("Main Camera");
        match.SetPosition(kMatchPosition);
        match.SetEulerAngles(kMatchAngles);
        mainCamera = &match.AddComponent<Camera>();
        intro = &engine().CreateObject("Intro Camera");
        intro->SetPosition(kIntroPosition);
        intro->SetEulerAngles(kIntroAngles);
        introCamera = &intro->AddComponentWith<Camera>([](Camera& c) { c.depth = 1; });
        player = &intro->AddComponentWith<IntroCameraPlayer>([&](IntroCameraPlayer& p) {
            p.freezeTime = freezeTime;
            p.introTime = introTime;
            p.introCamera = introCamera;
        });
        engine().Frame();
    }

    void Play() {
        IntroCameraPlayer::Play([this] { ++arrivals; });
    }

    SceneObject* intro = nullptr;
    Camera* mainCamera = nullptr;
    Camera* introCamera = nullptr;
    IntroCameraPlayer* player = nullptr;
    // A count and not a flag, so that a second callback would show.
    int arrivals = 0;
};

TEST_F(IntroTest, WaitsDisabledAndFindsTheMatchCamera) {
    Build(0.5f, 1);
    EXPECT_EQ(IntroCameraPlayer::instance, player);
    EXPECT_FALSE(introCamera->enabled());
    EXPECT_EQ(player->mainCamera, mainCamera);
    EXPECT_EQ(Camera::main(), mainCamera);
}

TEST_F(IntroTest, FliesIntoTheMatchCamerasPoseAfterTheFreezeThenCallsBackAndLeaves) {
    Build(0.5f, 1);
    Play();
    // The intro camera takes over at once, while it is still frozen in place.
    EXPECT_EQ(Camera::main(), introCamera);
    engine().RunFor(0.45);
    ExpectNear(intro->position(), kIntroPosition);

    // The freeze ends at 0.5 s and the flight at 1.5 s. The checks fall at 0.45, 1.4 and 1.6 s:
    // before the start, near the end and after it.
    engine().RunFor(0.95);
    EXPECT_EQ(arrivals, 0);
    EXPECT_GT(Vec3::Distance(intro->position(), kIntroPosition), 1.0f);

    engine().RunFor(0.2);
    EXPECT_EQ(arrivals, 1);
    ExpectNear(intro->position(), kMatchPosition);
    ExpectSameRotation(intro->rotation(), Quat::Euler(kMatchAngles));
    EXPECT_FALSE(intro->activeSelf());
    EXPECT_EQ(Camera::main(), mainCamera);
    engine().RunFor(1);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(IntroTest, FlightEasesOutByDefault) {
    Build(0, 1);
    const float start = now();
    Play();  // no freeze: the flight starts in this call
    engine().RunFor(0.3);
    // Progress is read from the clock because whole frames may not add up to exactly 0.3 s; with a
    // flight of 1 s, elapsed time is progress. At 0.3 the eased value is 1 - 0.7 * 0.7 = 0.51.
    const float t = now() - start;
    const float eased = 1 - (1 - t) * (1 - t);
    ExpectNear(intro->position(), Vec3::Lerp(kIntroPosition, kMatchPosition, eased));
}

TEST_F(IntroTest, FlightFollowsTheSceneSetEase) {
    Build(0, 1);
    // Set after Build, so the ease must be read no earlier than Play.
    player->ease = Ease::Linear;
    const float start = now();
    Play();
    engine().RunFor(0.3);
    ExpectNear(intro->position(), Vec3::Lerp(kIntroPosition, kMatchPosition, now() - start));
}

TEST_F(IntroTest, IntroCameraDestroyedMidFlightNeverCallsBack) {
    Build(0, 1);
    Play();
    engine().RunFor(0.3);
    engine().Destroy(*intro);
    // Destroying the object must clear the instance at once, before another frame runs.
    EXPECT_EQ(IntroCameraPlayer::instance, nullptr);
    engine().RunFor(1);
    EXPECT_EQ(arrivals, 0);
}

TEST_F(IntroTest, PlayWithoutAnIntroCameraLeavesTheCallbackToTheCaller) {
    // Build was not called, so there is no instance to run the callback.
    Play();
    engine().RunFor(1);
    EXPECT_EQ(arrivals, 0);
}

TEST_F(IntroTest, AnIntroWithoutItsCamerasCallsBackAtOnceSoTheMatchStillStarts) {
    engine().CreateObject("Intro").AddComponent<IntroCameraPlayer>();
    Play();
    // No frame has run since Play, so the callback must come from inside that call.
    EXPECT_EQ(arrivals, 1);
}

}  // namespace
}  // namespace kickrally::camera_test
