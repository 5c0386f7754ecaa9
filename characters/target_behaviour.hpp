#pragma once
// The landing marker: two rings on the court where the ball will come down, tinted by the
// situation (whose half it lands in, whether the user may swipe, who won the point). The outer
// ring shrinks toward the inner one as the opponent's shot comes in, and blinks while the user's
// character juggles the ball.

#include <vector>

#include "foundation/shared_types.hpp"
#include "platform/component.hpp"
#include "platform/routine.hpp"

namespace platform {
class MeshRenderer;
class SceneObject;
}  // namespace platform

namespace kickrally {

class BallBehaviour;

class TargetBehaviour : public platform::Component {
  public:
    // Set in the scene.
    std::vector<platform::MeshRenderer*> targetColors;  // every renderer SetColor tints
    platform::SceneObject* targetVisuals = nullptr;     // the whole marker, shown as one
    platform::SceneObject* innerTarget = nullptr;
    platform::SceneObject* outerTarget = nullptr;
    // Each visible and each hidden phase of a blink lasts 1 / blinkInterval game seconds.
    float blinkInterval = 4;
    // The five situations differ in brightness as well as in hue, so that players who cannot
    // tell the hues apart still read them (from the brightest to the darkest).
    Rgba neutralColor{0.95f, 0.95f, 0.95f, 1};          // landing on the opponent's half
    Rgba playerPointColor{1.0f, 0.8f, 0.1f, 1};         // the user won the point
    Rgba playerCanAttackColor{0.15f, 0.75f, 0.25f, 1};  // the user may swipe
    Rgba playerCourtcolor{0.15f, 0.35f, 0.9f, 1};       // landing on the user's half
    Rgba enemyPointColor{0.6f, 0.05f, 0.05f, 1};        // the opponent won the point

    // Set by the ball that creates the marker, or through SetBall.
    BallBehaviour* ball = nullptr;
    // The rings' local scales, taken on creation.
    Vec3 innerTargetInitialSize;
    Vec3 outerTargetInitialSize;

    // The user's half is z < 0; the net line itself belongs to the opponent.
    bool isOnPlayersCourt() const;

    void SetBall(BallBehaviour* newBall) { ball = newBall; }
    // Shows the marker with its outer ring.
    void EnableVisuals();
    // Hides the marker.
    virtual void DisableVisuals();
    // Shows the marker at `newPos`, tinted by the half it lies in.
    virtual void ChangeCourtPosition(Vec3 newPos);
    // The landing point predicted from the user's swipe, before the shot is computed, for the
    // marker's ball (nothing without one).
    void CalculateLandingPosition(Vec3 fromPosition, Vec3 attackAngle);
    void OnlyOutsideTarget();
    void OnlyInsideTarget();
    void ResetSize();
    void SetColor(Rgba color);
    // Shows both rings; the outer one at `value` (clamped to 0..1) of the way from the inner
    // ring's size to its own full size.
    void SetProximity(float value);
    // Shrinks the outer ring as the ball approaches; ends once the ball is within 0.4.
    platform::Routine CloseTargetAnimation();
    // Hides and shows the marker until stopped.
    platform::Routine Blink();

    void OnPlayerCanAttack(bool canAttack);
    void PutPlayerToServe();
    void PutEnemyToServe();
    void OnEnemyHitBall(Vec2 position, float intensity);
    void OnPlayerAttack();
    void OnCharacterControlBall(Character character);
    void OnPlayerScore(bool insideCourt);
    void OnEnemyScore(bool insideCourt);
    void OnGameFinish();

    void Awake() override;
    void OnDestroy() override;

  private:
    // Subscribes OnPlayerCanAttack to the input switch exactly once.
    void AttachToInputSwitch();
    void DetachFromInputSwitch();
    void EndPoint(Rgba scorerColor);

    platform::RoutineHandle closeAnimation_;
    platform::RoutineHandle blink_;
};

}  // namespace kickrally
