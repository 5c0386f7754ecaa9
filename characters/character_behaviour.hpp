#pragma once
// One side of the rally, shared by the user's character and the computer opponent: it sets up
// and plays the serve, walks to where an incoming ball can be met, chooses and times its strike
// so that the animation meets the ball, changes the gravity of the coming shot, controls (juggles)
// the ball first when its flags say so, and reacts to ground contact, points and the end of the
// match.

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "characters/character_config.hpp"
#include "foundation/shared_types.hpp"
#include "platform/animation/animation_event_receiver.hpp"
#include "platform/component.hpp"
#include "platform/routine.hpp"

namespace platform {
class Animator;
class Collider;
class SceneObject;
}  // namespace platform

namespace kickrally {

class BallBehaviour;
class CharacterMover;

class CharacterBehaviour : public platform::Component, public platform::AnimationEventReceiver {
  public:
    // Tuning, set in the scene (the opponent replaces the flags from its configuration).
    bool calculateStrikeBefore = false;
    bool moveToCenterOfCourt = false;
    bool enableTackle = false;
    bool controlBall = true;
    Character character = Character::Player;
    platform::Animator* playerAnimator = nullptr;
    platform::Collider* sollidCollider = nullptr;
    CharacterMover* characterMover = nullptr;
    platform::SceneObject* closeCameraPosition = nullptr;
    platform::SceneObject* fakeBall = nullptr;
    float referenceTimeToPrecision = 0.2f;
    float tackleTime = 0;
    Vec3 ballPositionInTackle;
    Vec3 ballPositionInRecevingSpecial;
    Vec3 servePosition;
    Vec3 startPosition;
    Vec3 waitOpponentServePosition;
    Vec3 startRotation;
    std::vector<StrikesConfig> strikesConfig;

    // State.
    bool serving = false;
    bool waitingToDefend = false;
    bool waitingInput = false;
    bool inPosition = false;
    bool attacked = false;
    int ballsHitted = 0;
    bool won = false;
    bool lose = false;
    Vec3 attackAngle;
    BallBehaviour* ballControlled = nullptr;
    CharacterConfig* characterConfig = nullptr;
    std::optional<StrikesConfig> currentStrikeConfig;

    // Serve.
    virtual void OnGameStart();
    virtual void InPositionToServe();
    virtual void Serve();
    virtual void OnHitBallServing();
    virtual void OnEndServing();
    // Strikes and controls.
    virtual void OnFinishAttack();
    virtual void OnBallPassedAttackPoint();
    virtual void Control(Controlls control, Attacks attack);
    virtual void DoAttackAfterControll();
    virtual void DoParryAttack(const StrikesConfig& strikeConfig, BallBehaviour* ball);
    virtual void StopFollowingFakeBall();
    virtual void OnAttackHitBall();
    virtual void OnBallTargetCalculated(BallBehaviour* ball, Vec3 position, Vec3 velocity,
                                        float timeToHitTarget, bool willHitInside, bool willHitNet);
    virtual void OnStrikeChoosed();
    virtual void OnStrikeChoosedControlBall();
    virtual void DoControlBall();
    virtual void OnTimeToParryFinish();
    virtual void OnTimeToControlFinish();
    virtual void CalculateStrike(BallBehaviour* ball);
    // Ground, points, end of match.
    virtual void OnBallHitGround(BallBehaviour* ball);
    virtual void OnPlayerWin();
    virtual void OnPlayerLose();

    void Move(Vec3 position);
    void OnArriveInPosition() { inPosition = true; }
    void PositionToRecieve(BallBehaviour* ball, Vec3 position, bool willHitInside, bool willHitNet);
    void ChangeGravity();
    void OnPlayerMakePoint(bool insideCourt);
    void OnEnemyMakePoint(bool insideCourt);
    void OnBallHitTackle();
    void OnFreezeOnTutorial();
    void OnFinishWaitBall();
    // Both ends of a match: the winner celebrates, the loser slumps, both turn to the camera.
    void OnMatchEnd(Character winner);

    // Entry points the animation clips call by name; false for a name this character lacks.
    bool OnAnimationEvent(std::string_view name) override;

    void Awake() override;
    void OnDestroy() override;
    void OnCollisionEnter(const platform::Collision& collision) override;

  protected:
    // Timed routines.
    platform::Routine WaitUntilTimeToGround(float timeUntilGround, float height,
                                            std::function<void()> callback);
    platform::Routine WaitToTackle();
    platform::Routine LookToCamera(float duration);
    platform::Routine LerpBallToInitialControlPosition(BallBehaviour* ball, float animationDuration,
                                                       platform::SceneObject* target,
                                                       std::function<void()> onEnd);
    platform::Routine StartControlledBallFollowingFake();
    platform::Routine WaitForBallHeight();
    platform::Routine LerpBallToShootPosition();

    // Starts the lead-time wait in its slot, ending in `callback`.
    void StartLeadTimeWait(float timeUntilGround, float height,
                           void (CharacterBehaviour::*callback)());
    void StopLeadTimeWait() { leadTime_.Stop(); }
    void SetTrigger(const char* name);
    void SetInteger(const char* name, int value);
    void SetBool(const char* name, bool value);
    void PlaceAt(Vec3 position);
    static BallBehaviour* MatchBall();

    platform::RoutineHandle controlledBallFollowingFake_;
    platform::RoutineHandle lerpBallToPosition_;
    platform::RoutineHandle leadTime_;
};

}  // namespace kickrally
