/*
 * Drives a CameraController in a small hand-built scene through the static match events and checks
 * where the camera ends up and how it is turned. SetUp builds the rig and runs one frame; a test
 * then places the ball and the character, raises events, lets time run and compares the camera
 * with a pose worked out from the markers. The close-up also depends on the flight time left,
 * which the controller asks for through a query answered from the fixture's remaining field, so a
 * test decides when a close-up may start by changing that field.
 */
#include "match_aids/camera_controller.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "camera_fixture.hpp"
#include "foundation/delegate.hpp"
#include "match/ball_behaviour.hpp"
#include "match/global_manager.hpp"
#include "platform/camera.hpp"

namespace kickrally::camera_test {
namespace {

using platform::SceneObject;

// The markers' unused coordinates are far from the used ones, so that reading the wrong marker
// or the wrong axis shows.
constexpr Vec3 kBackLimit{0, 6, -15};
// The follow takes x limits from the side markers, z limits from the front and back ones and its
// height from the back one. The back marker's x of 0 is also the line the yaw turns toward.
constexpr Vec3 kFrontLimit{2, 9, -9};
constexpr Vec3 kLeftLimit{-3, 2, 40};
constexpr Vec3 kRightLimit{3, 4, -40};
constexpr float kMatchPitch = 20;
// Ten degrees from the match pitch, so a tolerance of 0.1 tells clearly which of the two the
// camera has settled on.
constexpr float kServePitch = 30;
constexpr Vec3 kCloseUpOffset{0, -3, -5};
constexpr float kLerpCloseUp = 0.5f;
// This and the distance of 7 equal the controller's own defaults, which is why the defaults test
// can leave both unset and still use FollowTarget.
constexpr float kStartCloseUp = 0.2f;
constexpr float kDistanceFromPlayer = 7;
constexpr Vec3 kPlayerStart{0, 0, -5};
constexpr Vec3 kCloseShotMarker{1, 1.5f, -3};
constexpr Vec3 kCloseShotRotation{10, 0, 0};

// The match camera with its markers, a ball and the user's character, driven through the match
// events as the characters and the ball raise them. The ball's flight-time query is answered by
// the test.
class CameraControllerTest : public CameraTest {
  protected:
    // The listener counts are taken before the rig exists, so they leave out the camera's own
    // listeners; the test that destroys the camera relies on that.
    void SetUp() override {
        CameraTest::SetUp();
        BallBehaviour::timeRemaningInAir += remainingQuery;
        RecordListenerCounts(baseline);
        BuildRig();
        engine().Frame();
    }

    void TearDown() override {
        // The query is a static event that outlives the test, while the delegate holds a pointer
        // to this fixture, so it has to be taken off before the fixture goes.
        BallBehaviour::timeRemaningInAir -= remainingQuery;
        CameraTest::TearDown();
    }

    SceneObject& Marker(const char* name, Vec3 position) {
        SceneObject& marker = engine().CreateObject(name);
        marker.SetPosition(position);
        return marker;
    }

    // The markers, the ball and the character are made before the camera because the controller is
    // given pointers to them while it is being added.
    void BuildRig() {
        ball = &engine().CreateObject("Ball");
        player = &engine().CreateObject("Player");
        player->SetPosition(kPlayerStart);
        SceneObject& closeShot = Marker("CloseShot", kCloseShotMarker);
        closeShot.SetEulerAngles(kCloseShotRotation);
        SceneObject& front = Marker("Front", kFrontLimit);
        SceneObject& back = Marker("Back", kBackLimit);
        SceneObject& right = Marker("Right", kRightLimit);
        SceneObject& left = Marker("Left", kLeftLimit);
        camera = &engine().CreateObject("Main Camera");
        // Already the follow's place for the starting layout: height 6 from the back marker and z
        // -5 - 7 = -12. The camera therefore rests there until a test moves something.
        camera->SetPosition({0, 6, -12});
        camera->SetEulerAngles({kMatchPitch, 0, 0});
        camera->AddComponent<platform::Camera>();
        controller = &camera->AddComponentWith<CameraController>([&](CameraController& c) {
            c.ball = ball;
            c.player = player;
            c.inMatchRotation = {kMatchPitch, 0, 0};
            c.inServeRotation = {kServePitch, 0, 0};
            c.playerCloseCameraPosition = &closeShot;
            c.frontLimit = &front;
            c.backLimit = &back;
            c.rightLimit = &right;
            c.leftLimit = &left;
            c.ballCloseUpOffset = kCloseUpOffset;
            c.timeToLerpCloseUp = kLerpCloseUp;
            if (sceneSetsDefaultedFields) {
                c.timeToStartCloseUp = kStartCloseUp;
                c.cameraDistanceFromPlayer = kDistanceFromPlayer;
            }
        });
    }

    // Long enough for the follow to settle on its place and its angle.
    void Settle() { engine().RunFor(4); }
    // Works out the place from the constants alone, without asking the controller, so it can serve
    // as the expected value.
    Vec3 FollowTarget(float ballX, float playerZ) const {
        float x = platform::mathf::Clamp(ballX, kLeftLimit.x, kRightLimit.x);
        float z =
            platform::mathf::Clamp(playerZ - kDistanceFromPlayer, kBackLimit.z, kFrontLimit.z);
        return {x, kBackLimit.y, z};
    }
    float pitch() const { return camera->eulerAngles().x; }

    // The hit comes before the predicted landing, as in a match. The user's hit arms the
    // controller's landing hook and the prediction then uses it up, so the other order would leave
    // the prediction unheard.
    void UserHits(bool inside, bool net, Vec3 landing = {4, 0, 10}) {
        GlobalManager::onPlayerHitBall.Trigger({0.5f, 0.8f}, 1);
        GlobalManager::onBallCalculatedPosition.Raise(nullptr, landing, {0, 5, 8}, 1, inside, net);
    }
    // Raises no user's hit, so the landing hook is not armed by it and the prediction should mean
    // nothing to the camera.
    void OpponentHits(bool inside = false) {
        GlobalManager::onEnemyHitBall.Raise({0.5f, 0.2f}, 1);
        GlobalManager::onBallCalculatedPosition.Raise(nullptr, {4, 0, -14}, {0, 5, -8}, 1, inside,
                                                      false);
    }

    // How many listeners each event the camera uses has.
    static void RecordListenerCounts(std::vector<std::size_t>& counts) {
        // An event missing here is not checked for listeners left behind, so one the controller
        // newly subscribes to needs an entry. Baseline and later counts both come from this
        // function, which keeps their order the same.
        counts = {GlobalManager::putPlayerToServe.listeners.size(),
                  GlobalManager::putEnemyToServe.listeners.size(),
                  GlobalManager::onPlayerHitBall.listeners.size(),
                  GlobalManager::onEnemyHitBall.SubscriberCount(),
                  GlobalManager::onBallCalculatedPosition.SubscriberCount(),
                  GlobalManager::onCharacterControlBall.SubscriberCount(),
                  GlobalManager::onBallHitGround.SubscriberCount(),
                  GlobalManager::onPlayerWin.SubscriberCount(),
                  GlobalManager::onPlayerLose.SubscriberCount(),
                  CameraController::shakeCamera.SubscriberCount()};
    }

    // Off for a camera that keeps the values it has by default.
    bool sceneSetsDefaultedFields = true;
    // Seconds of flight the ball is said to have left. The default of 1 is well above the
    // close-up's start time, so an out shot waits until a test lowers it.
    float remaining = 1;
    // Kept as a member so that TearDown can remove the same delegate that SetUp added. It reads
    // remaining at each call, so a change takes effect at the next query.
    Delegate<float()> remainingQuery =
        Delegate<float()>::FromFunction([this] { return remaining; });
    std::vector<std::size_t> baseline;
    SceneObject* ball = nullptr;
    SceneObject* player = nullptr;
    SceneObject* camera = nullptr;
    CameraController* controller = nullptr;
};

// A scene that leaves the distance and the close-up's start alone gets 7 behind the character
// and a close-up a fifth of a second before the landing.
class CameraDefaultsTest : public CameraControllerTest {
  protected:
    // Set in the constructor because the rig is built in SetUp, which runs after it; a change in
    // the test body would come too late.
    CameraDefaultsTest() { sceneSetsDefaultedFields = false; }
};

TEST_F(CameraDefaultsTest, KeepsSevenBehindAndClosesUpAtAFifthOfASecondLeft) {
    Settle();
    ExpectNear(camera->position(), FollowTarget(0, kPlayerStart.z));
    UserHits(false, false);
    // Just above the default start time the camera must still follow; at exactly 0.2 it must let
    // go, so the limit itself counts.
    remaining = 0.21f;
    engine().Frame();
    EXPECT_TRUE(controller->followPlayer);
    remaining = 0.2f;
    engine().Frame();
    EXPECT_FALSE(controller->followPlayer);
}

// The follow's place: x from the ball inside the side markers, z behind the character inside
// the back and front markers, the height of the back marker.
struct PlaceCase {
    std::string name;
    float ballX;
    float playerZ;
};
void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.name;
}

class CameraPlaceTest : public CameraControllerTest,
                        public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(CameraPlaceTest, SettlesOnTheClampedFollowTarget) {
    const PlaceCase& c = GetParam();
    ball->SetPosition({c.ballX, 1, 0});
    player->SetPosition({0, 0, c.playerZ});
    Settle();
    ExpectNear(camera->position(), FollowTarget(c.ballX, c.playerZ));
}

// With the character at z -12 the follow wants -19 and is held at -15; at 0 it wants -7 and is
// held at -9; at -4 it gets its -11. Ball positions 5 and -4 are held at 3 and -3.
INSTANTIATE_TEST_SUITE_P(
    Limits, CameraPlaceTest,
    ::testing::Values(PlaceCase{"BallInsideTheSideMarkersIsFollowed", 1.5f, -5},
                      PlaceCase{"BallBeyondTheRightMarkerHoldsAtItsX", 5, -5},
                      PlaceCase{"BallBeyondTheLeftMarkerHoldsAtItsX", -4, -5},
                      PlaceCase{"CharacterThreeInFrontOfTheBackMarkerHoldsAtItsZ", 0, -12},
                      PlaceCase{"CharacterFarForwardHoldsAtTheFrontMarkersZ", 0, 0},
                      PlaceCase{"CharacterMidwayKeepsItsDistanceBehind", 0, -4}),
    [](const auto& info) { return info.param.name; });

// The yaw: 3 degrees back toward the back marker's line per unit of sideways offset.
struct YawCase {
    std::string name;
    float cameraX;
    float yaw;
};
void PrintTo(const YawCase& c, std::ostream* os) {
    *os << c.name;
}

class CameraYawTest : public CameraControllerTest, public ::testing::WithParamInterface<YawCase> {};

TEST_P(CameraYawTest, TurnsBackTowardTheBackMarker) {
    const YawCase& c = GetParam();
    // The yaw cases stay inside the side markers at -3 and 3, so the camera's x becomes the ball's
    // x.
    ball->SetPosition({c.cameraX, 1, 0});
    Settle();
    // The yaw depends on the camera's own offset, so the comparison means nothing unless the
    // camera has reached that x.
    ASSERT_NEAR(camera->position().x, c.cameraX, 1e-3f);
    // Compared as a rotation and not as angles, since a yaw of -6 may be read back as 354.
    ExpectSameRotation(camera->rotation(), Quat::Euler(kMatchPitch, c.yaw, 0));
}

// Two units right of the back marker's line gives 2 * -3 = -6 degrees, and two units left gives 6.
INSTANTIATE_TEST_SUITE_P(Yaw, CameraYawTest,
                         ::testing::Values(YawCase{"TwoToTheRightTurnsMinusSix", 2, -6},
                                           YawCase{"TwoToTheLeftTurnsSix", -2, 6},
                                           YawCase{"OnTheBackMarkersLineLooksStraight", 0, 0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CameraControllerTest, RollIsKeptWhilePitchAndYawAreSteered) {
    // Pitch 5 and yaw 20 are both off their targets, so the follow has to turn the camera; writing
    // a whole new rotation would lose the 15 degrees of roll.
    camera->SetEulerAngles({5, 20, 15});
    Settle();
    const Vec3 angles = camera->eulerAngles();
    EXPECT_NEAR(angles.z, 15, 0.1f);
    EXPECT_NEAR(angles.x, kMatchPitch, 0.1f);
}

// The serve pitch lasts from a serve position to the serve's hit, by either side.
struct ServeCase {
    std::string name;
    bool userServes;
    bool userHits;
};
void PrintTo(const ServeCase& c, std::ostream* os) {
    *os << c.name;
}

class CameraServeTest : public CameraControllerTest,
                        public ::testing::WithParamInterface<ServeCase> {};

TEST_P(CameraServeTest, ServePitchHoldsUntilTheServesHit) {
    const ServeCase& c = GetParam();
    (c.userServes ? GlobalManager::putPlayerToServe : GlobalManager::putEnemyToServe).Trigger();
    // Lets the serve pitch be reached first, so that the later return to 20 is a real change.
    Settle();
    EXPECT_TRUE(controller->serving);
    EXPECT_NEAR(pitch(), kServePitch, 0.1f);

    if (c.userHits) {
        GlobalManager::onPlayerHitBall.Trigger({0.5f, 0.8f}, 1);
    } else {
        GlobalManager::onEnemyHitBall.Raise({0.5f, 0.2f}, 1);
    }
    Settle();
    EXPECT_FALSE(controller->serving);
    EXPECT_NEAR(pitch(), kMatchPitch, 0.1f);
}

// The third case crosses the sides: whoever was put to serve, a hit by either side ends the serve
// pitch.
INSTANTIATE_TEST_SUITE_P(Serves, CameraServeTest,
                         ::testing::Values(ServeCase{"UserServesAndHits", true, true},
                                           ServeCase{"OpponentServesAndHits", false, false},
                                           ServeCase{"UserServeEndsAtAnOpponentsHitToo", true,
                                                     false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CameraControllerTest, ServeHookIsSpentByItsHit) {
    GlobalManager::putPlayerToServe.Trigger();
    // The first hit ends the serve and takes the hook off both sides' hits. With the flag then set
    // by hand, a hook left on the opponent's hit would clear it again.
    GlobalManager::onPlayerHitBall.Trigger({0.5f, 0.8f}, 1);
    controller->serving = true;  // nothing but a serve position may end it now
    GlobalManager::onEnemyHitBall.Raise({0.5f, 0.2f}, 1);
    EXPECT_TRUE(controller->serving);
}

// The close-up on a user's shot predicted out.
TEST_F(CameraControllerTest, OutShotClosesUpOnlyOnceAtMostTheStartTimeOfFlightRemains) {
    Settle();
    const Vec3 landing{4, 0, 10};
    remaining = 1;
    UserHits(false, false, landing);
    // A hundredth of a second too early, held for half a second: the wait must go on however long
    // the query stays above the start time.
    remaining = kStartCloseUp + 0.01f;
    engine().RunFor(0.5);
    EXPECT_TRUE(controller->followPlayer);
    ExpectNear(camera->position(), FollowTarget(0, kPlayerStart.z));

    remaining = kStartCloseUp;
    // Taken before the frame that starts the glide, because the close-up's height is measured from
    // the camera's height at that moment.
    const Vec3 p0 = camera->position();
    engine().Frame();
    EXPECT_FALSE(controller->followPlayer);
    // The x and z come from the landing but the height from the camera: with the camera at height
    // 6 this is {4, 6 - 3, 10 - 5} = {4, 3, 5}.
    const Vec3 closeUp{landing.x, p0.y + kCloseUpOffset.y, landing.z + kCloseUpOffset.z};
    engine().RunFor(kLerpCloseUp + 0.1);
    // The glide stops at its last step, a frame short of the close-up pose.
    const float lastStep = static_cast<float>(kFrame) / kLerpCloseUp;
    // The distance still left may be at most the share of the path that one frame covers, plus a
    // small tolerance for rounding.
    EXPECT_LE(Vec3::Distance(camera->position(), closeUp),
              Vec3::Distance(p0, closeUp) * lastStep + 1e-3f);

    const Vec3 heldAt = camera->position();
    engine().RunFor(0.5);
    // Exact equality, because after the glide nothing may move the camera until the ball has
    // landed.
    EXPECT_EQ(camera->position(), heldAt);
    EXPECT_FALSE(controller->followPlayer);
}

struct NoCloseUpCase {
    std::string name;
    bool userShot;
    bool inside;
    bool net;
};
void PrintTo(const NoCloseUpCase& c, std::ostream* os) {
    *os << c.name;
}

class CameraNoCloseUpTest : public CameraControllerTest,
                            public ::testing::WithParamInterface<NoCloseUpCase> {};

TEST_P(CameraNoCloseUpTest, KeepsFollowing) {
    const NoCloseUpCase& c = GetParam();
    Settle();
    // With no flight time left the time condition is met at once, so only the kind of shot can
    // keep the close-up from starting.
    remaining = 0;
    if (c.userShot) {
        UserHits(c.inside, c.net);
    } else {
        OpponentHits(c.inside);
    }
    engine().RunFor(1);
    EXPECT_TRUE(controller->followPlayer);
    // Also rules out a close-up that is still waiting and could start later.
    EXPECT_FALSE(controller->closeUpRoutine.IsRunning());
    ExpectNear(camera->position(), FollowTarget(0, kPlayerStart.z));
}

INSTANTIATE_TEST_SUITE_P(
    Shots, CameraNoCloseUpTest,
    ::testing::Values(NoCloseUpCase{"UserShotPredictedInside", true, true, false},
                      NoCloseUpCase{"UserShotIntoTheNet", true, false, true},
                      NoCloseUpCase{"OpponentsShotPredictedOut", false, false, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(CameraControllerTest, LandingHookIsSpentByTheUsersShot) {
    Settle();
    remaining = 0;
    UserHits(true, false);
    // The user's shot, predicted inside, has used up the landing hook. Had it stayed armed, this
    // out prediction would start a close-up at once, as remaining is 0.
    OpponentHits(false);
    engine().RunFor(1);
    EXPECT_TRUE(controller->followPlayer);
    ExpectNear(camera->position(), FollowTarget(0, kPlayerStart.z));
}

TEST_F(CameraControllerTest, OpponentsReturnDuringTheWaitCancelsTheCloseUp) {
    remaining = 1;
    UserHits(false, false);
    engine().RunFor(0.2);
    // Makes sure there is a wait to cancel; without it the checks below would pass even if no
    // close-up had been due.
    ASSERT_TRUE(controller->closeUpRoutine.IsRunning());

    GlobalManager::onEnemyHitBall.Raise({0.5f, 0.2f}, 1);
    // Checked with no frame in between: the opponent's hit stops the routine while the event is
    // being raised.
    EXPECT_FALSE(controller->closeUpRoutine.IsRunning());
    // This would satisfy the wait if it were still running, so the camera would leave the follow.
    remaining = 0;
    engine().RunFor(1);
    EXPECT_TRUE(controller->followPlayer);
}

TEST_F(CameraControllerTest, FollowResumesOneSecondAfterTheBallLands) {
    remaining = 0;
    UserHits(false, false);
    // The glide takes 0.5 seconds, so it is over before the landing is raised.
    engine().RunFor(kLerpCloseUp + 0.1);
    ASSERT_FALSE(controller->followPlayer);

    GlobalManager::onBallHitGround.Raise(nullptr);
    // 0.9 and then 1.1 seconds after the landing enclose the one second delay from both sides.
    engine().RunFor(0.9);
    EXPECT_FALSE(controller->followPlayer);
    engine().RunFor(0.2);
    EXPECT_TRUE(controller->followPlayer);
}

// The end of the match: the close shot of the character, for good.
class CameraMatchEndTest : public CameraControllerTest,
                           public ::testing::WithParamInterface<bool> {};

TEST_P(CameraMatchEndTest, SwingsToTheCloseShotAndNothingRestartsTheFollow) {
    std::vector<std::string> lines;
    // Subscribed only around the event, so the line checked below must be logged while the win or
    // loss is being raised.
    auto id = platform::Log::Subscribe([&](const std::string& line, const std::string&,
                                           platform::LogLevel) { lines.push_back(line); });
    // Moved from where the rig put the character, so that a close shot kept at the marker's
    // original place would fail.
    player->SetPosition({2, 0, -6});
    (GetParam() ? GlobalManager::onPlayerWin : GlobalManager::onPlayerLose).Raise();
    platform::Log::Unsubscribe(id);
    EXPECT_TRUE(controller->cameraCloseToPlayer);
    EXPECT_FALSE(controller->followPlayer);

    // The marker keeps its offset from the character as the scene placed it.
    const Vec3 closeShot = Vec3{2, 0, -6} - (kPlayerStart - kCloseShotMarker);
    // The marker is (1, 1.5, 2) from the character at the start, so it now belongs at (3, 1.5,
    // -4). The camera faces the character from there, turned by the inverse of the marker's own
    // rotation.
    const Quat aim = Quat::LookRotation((Vec3{2, 0, -6} - closeShot).Normalized()) *
                     Quat::Euler(kCloseShotRotation).Inverse();
    ASSERT_FALSE(lines.empty());
    // rfind from position 0 tests whether the line starts with this text, so the rotation's
    // numbers are left open.
    EXPECT_EQ(lines.back().rfind("Moving to position (3.00, 1.50, -4.00) e rotation (", 0), 0u)
        << lines.back();
    engine().RunFor(1.1);
    ExpectNear(camera->position(), closeShot);
    ExpectSameRotation(camera->rotation(), aim);

    // Hits, ball control, a prediction and a landing are all raised after the end. The wait of 1.5
    // seconds outlasts the one second after which a landing would otherwise resume the follow.
    GlobalManager::onPlayerHitBall.Trigger({0.5f, 0.8f}, 1);
    GlobalManager::onEnemyHitBall.Raise({0.5f, 0.2f}, 1);
    GlobalManager::onCharacterControlBall.Raise(Character::Oponnent);
    GlobalManager::onBallCalculatedPosition.Raise(nullptr, {0, 0, 3}, {}, 1, true, false);
    GlobalManager::onBallHitGround.Raise(nullptr);
    engine().RunFor(1.5);
    EXPECT_FALSE(controller->followPlayer);
    ExpectNear(camera->position(), closeShot);
}

INSTANTIATE_TEST_SUITE_P(Ends, CameraMatchEndTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Win" : "Loss"; });

TEST_F(CameraControllerTest, ShakeChangesNothing) {
    Settle();
    const Vec3 position = camera->position();
    const Quat rotation = camera->rotation();
    CameraController::shakeCamera.Raise();
    engine().RunFor(0.5);
    ExpectNear(camera->position(), position, 1e-4f);
    ExpectSameRotation(camera->rotation(), rotation);
}

TEST_F(CameraControllerTest, DestroyedCameraLeavesEveryEventItListenedTo) {
    // With the serve hook and the landing hook both armed.
    GlobalManager::putPlayerToServe.Trigger();
    // This hit arms the landing hook but uses up the serve hook, so a second serve position
    // follows to arm that one again.
    GlobalManager::onPlayerHitBall.Trigger({0.5f, 0.8f}, 1);
    GlobalManager::putEnemyToServe.Trigger();
    engine().Destroy(*camera);
    engine().Frame();
    std::vector<std::size_t> after;
    RecordListenerCounts(after);
    // Equality catches both a listener the camera left behind and one it removed that was not its
    // own.
    EXPECT_EQ(after, baseline);
}

}  // namespace
}  // namespace kickrally::camera_test
