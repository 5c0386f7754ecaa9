#pragma once
// The match camera. It frames the rally from behind the user's character: it slides sideways
// with the ball and keeps its distance behind the character, inside four limit markers, and
// tilts differently while a point is served. After a user's shot that will land out it glides
// to a close-up of the landing spot; at the end of the match it swings to a close shot of the
// user's character and stays there.

#include "foundation/events.hpp"
#include "foundation/game_memory.hpp"
#include "foundation/shared_types.hpp"
#include "platform/component.hpp"
#include "platform/routine.hpp"

namespace platform {
class SceneObject;
}  // namespace platform

namespace kickrally {

class BallBehaviour;

class CameraController : public platform::Component {
  public:
    // A short shake (special kicks and their landing).
    static inline Event<void()> shakeCamera;

    // Set in the scene, which holds their values.
    platform::SceneObject* ball = nullptr;
    platform::SceneObject* player = nullptr;
    Vec3 inMatchRotation;  // only x, the pitch during a rally, in degrees
    Vec3 inServeRotation;  // only x, the pitch while a point is served
    platform::SceneObject* playerCloseCameraPosition = nullptr;  // the end-of-match close shot
    // The camera's x stays between the left and right markers' x, its z between the back and
    // front markers' z; its height is the back marker's, and it turns toward the back marker.
    platform::SceneObject* frontLimit = nullptr;
    platform::SceneObject* backLimit = nullptr;
    platform::SceneObject* rightLimit = nullptr;
    platform::SceneObject* leftLimit = nullptr;
    float cameraDistanceFromPlayer = 7;
    Vec3 ballCloseUpOffset;  // only y and z: the close-up's height change and its offset along z
    float timeToStartCloseUp = 0.2f;  // seconds of flight left when the close-up begins
    float timeToLerpCloseUp = 0;

    // State.
    bool followPlayer = true;
    bool serving = false;
    // Taken on creation: the character's position minus the close-shot marker's, and the
    // marker's rotation.
    Vec3 closeCameraDistanceFromPlayer;
    Quat closeCameraRotation;
    // Set for good once the end-of-match close shot has started.
    bool cameraCloseToPlayer = false;
    platform::RoutineHandle closeUpRoutine;

    void OnCharacterInServe();
    void RemoveOnSeving(Vec2 positionInCourt, float intensity);
    void OnPlayerHitBall(Vec2 positionInCourt, float intensity);
    void OnEnemyHitBall(Vec2 positionInCourt, float intensity);
    void OnBallCalculatePosition(BallBehaviour* ballBehaviour, Vec3 targetPosition,
                                 Vec3 ballVelocity, float predictionTime, bool inside,
                                 bool willHitNet);
    void OnCharacterControlBall(Character character);
    void OnBallHitGround(BallBehaviour* ballBehaviour);
    void OnMatchEnd();
    void PutPlayerCloseToPlayer();
    void ShakeCamera();
    // Stops a close-up and, unless the match has ended, lets the camera follow again.
    void ResumeFollow();
    platform::Routine PutCameraCloseToBall(BallBehaviour* ballBehaviour, Vec3 targetPosition);
    void MoveCamera(Vec3 position, Quat rotation, float moveDuration);
    void SmoothMove(Vec3 position, Quat rotation, float duration);

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    bool RigComplete() const;
    Vec3 FollowTarget() const;
    void Follow(float dt);
    void ArmServeOver();
    void DisarmServeOver();
    void ArmCloseUp();
    void DisarmCloseUp();

  private:
    // The process-wide records of this class, forgotten when a game ends.
    static inline const GameMemory::Forgets forgets_{[] { shakeCamera.Clear(); }};
};

}  // namespace kickrally
