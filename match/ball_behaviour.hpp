#pragma once
// The match ball. A hit turns the court position the hitter aimed at into a launch velocity (an
// arc that clears the net and comes down on the aimed point, or a shot into the net for aims at
// the middle band), sets the world gravity for that shot, predicts where and when the ball will
// land, moves the landing marker there and announces the prediction. It reports its first court
// contact after each kick, or its escape from the play area, as the ground hit that ends the
// rally.

#include "foundation/events.hpp"
#include "foundation/game_memory.hpp"
#include "foundation/shared_types.hpp"
#include "platform/component.hpp"
#include "platform/routine.hpp"

namespace platform {
class ParticleEffect;
class Rigidbody;
class SceneObject;
}  // namespace platform

namespace kickrally {

class TargetBehaviour;

class BallBehaviour : public platform::Component {
  public:
    // Set in the scene, which holds their values.
    platform::Rigidbody* rigidBody = nullptr;
    platform::SceneObject* net = nullptr;
    const platform::SceneObject* targetTemplate = nullptr;
    const platform::SceneObject* confettiTemplate = nullptr;
    platform::SceneObject* normalTrail = nullptr;
    platform::SceneObject* specialkickTrail = nullptr;
    platform::ParticleEffect* trailEffect = nullptr;
    platform::ParticleEffect* hitEffect = nullptr;
    platform::SceneObject* fireBall = nullptr;
    Rgba playerShootColor;
    Rgba enemyShootColor;
    Rgba specialShootColor;
    int hitsToSpecial = 0;  // at least 1
    float netHeight = 0;
    Vec3 playerServePosition;
    Vec3 enemyServePosition;

    // State.
    bool canMakePoint = false;
    bool willHitNet = false;
    Character lastCharacterHit = Character::Player;
    Vec3 targetPosition;
    TargetBehaviour* target = nullptr;
    platform::ParticleEffect* confetti = nullptr;
    int hits = 0;
    Upgrade activeUpgrade;

    static inline BallBehaviour* instance = nullptr;
    static inline Event<Vec3()> getBallPosition;
    static inline Event<Vec3()> distanceToTarget;
    static inline Event<float()> timeRemaningInAir;
    static inline Event<float(float)> timeRemaningToHeight;

    void OnPlayerHitBall(Vec2 positionInCourt, float intensity);
    void OnEnemyHitBall(Vec2 positionInCourt, float intensity);
    void Shoot(Vec2 attackAngle, float intensity, Character character, bool relative);

    // What a kick's flight depends on besides its start, its aim, the gravity and the court.
    struct FlightSetting {
        Vec3 net;                  // the net's reference point; only x and z are used
        float netHeight = 0;       // the arc clears the net by the ball's scale and a margin
        float ballScale = 0;       // the landing is predicted for a ball of this size
        bool specialKick = false;  // the special kick is launched from the ball's height
    };

    static Vec3 CalculateBallVelocity(Vec3 from, Vec2 swipe, float gravity, Rect2 court,
                                      bool relative, const FlightSetting& setting);
    static Vec3 CalculateBallVelocityHittingNet(Vec3 from, Vec2 swipe, float gravity, Rect2 court,
                                                bool relative, const FlightSetting& setting);
    // Where a kick of the user from `from` would land, as Shoot predicts it.
    static Vec3 CalculateLandingPosition(Vec3 from, Vec2 attackAngle, float gravity, Rect2 court,
                                         const FlightSetting& setting);
    // Seconds until a ball launched upwards at `vy` from `height` comes down to `landingHeight`.
    static float PredictLandingTime(float vy, float gravity, float height, float landingHeight);

    // This ball's setting: its net, its size, the special kick's switch now.
    FlightSetting Flight() const;
    void ApplyBallVelocity(Vec3 ballVelocity);
    float GetTimeRemaningToHeight(float height) const;
    float TimeRemaningInAir() const { return GetTimeRemaningToHeight(0); }
    Vec3 GetBallPositionInHeight(float height) const;
    Vec3 GetBallPosition() const;
    Vec3 DistanceToTarget() const;

    void DontMakePoint() { canMakePoint = false; }
    void StopBoundsWatch();
    // A character carries the ball by setting its position: it stops flying until the next
    // kick or until the character lets go (OnCharacterLoseControl).
    void HoldForControl();
    void OnCharacterLoseControl();
    void PutInPlayerServePosition();
    void PutInEnemyServePosition();
    void ResetBall();
    void EnableTrail();
    void DisableTrail();
    void SetBallHitVisuals(Character character);
    void OnPlayerScore(bool insideCourt);
    void UpgradeSetup(Upgrade upgrade) { activeUpgrade = upgrade; }

    void Awake() override;
    void OnDestroy() override;
    void OnCollisionEnter(const platform::Collision& collision) override;

  private:
    platform::Routine CheckOutsideBounds();
    void PlayHitEffect();
    float Scale() const;

    platform::RoutineHandle boundsWatch_;

  private:
    // The process-wide records of this class, forgotten when a game ends.
    static inline const GameMemory::Forgets forgets_{[] {
        instance = nullptr;
        getBallPosition.Clear();
        distanceToTarget.Clear();
        timeRemaningInAir.Clear();
        timeRemaningToHeight.Clear();
    }};
};

}  // namespace kickrally
