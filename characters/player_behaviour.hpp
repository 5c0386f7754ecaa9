#pragma once
// The user's character: turns swipes into the serve and returns, chooses the user's strike,
// slows the game down before a return so the user has time to swipe, closes the swipe window
// when the ball gets too low, lets a tap on the court reposition it while the opponent has the
// ball, shows an aura before a special kick, and tells the landing marker where its strike will
// happen.

#include "characters/character_behaviour.hpp"
#include "foundation/events.hpp"
#include "foundation/game_memory.hpp"

namespace kickrally {

class PlayerBehaviour : public CharacterBehaviour {
  public:
    static inline Event<void(Vec3, Vec3)> onPositionWhereStrikeWillOccurCalculated;

    float slowDownTimeScale = 0.2f;
    bool swipeEnabledFromAttack = true;
    platform::SceneObject* specialAura = nullptr;
    platform::SceneObject* victoryParticle = nullptr;
    float originalTimeScale = 1;
    bool canAttack = false;
    bool canMoveToPosition = false;
    Upgrade activeUpgrade;

    // The slow-motion time scale for the number of tournaments won.
    static float SlowDownTimeScaleFor(int tournamentsWon);
    // The aim of a swipe, in court units: x in -0.15..1.15, y in 0.625..1.1.
    static Vec3 AimOf(Vec2 swipe);

    void OnSwipe(Vec2 swipe, float inputDuration);
    void PutPlayerToServe();
    void PutEnemyToServe();
    void OnEnemyHitBall(Vec2 attack, float intensity);
    void CheckSpecialAura();
    void SetUpgrade(Upgrade upgrade);
    void EnableClickToMove(Vec2 position, float intensity);
    void DisableClickToMove(BallBehaviour* ball);
    void ClickToMove(Vec3 courtPosition);
    Vec2 GetPlayerPositionInCourt() const;
    void EnemyConfigDefined(CharacterConfig*) {}
    const StrikesConfig* GetLastStrikeAvailable() const;
    void OnTimeToStrikeFinish();
    void SlowDownToParry();
    void RevertSlowDown();

    void Serve() override;
    void OnStrikeChoosed() override;
    void OnTimeToParryFinish() override;
    void OnHitBallServing() override;
    void OnAttackHitBall() override;
    void OnBallTargetCalculated(BallBehaviour* ball, Vec3 position, Vec3 velocity,
                                float timeToHitTarget, bool willHitInside,
                                bool willHitNet) override;
    void CalculateStrike(BallBehaviour* ball) override;
    void Control(Controlls control, Attacks attack) override;
    void OnBallPassedAttackPoint() override;
    void OnBallHitGround(BallBehaviour* ball) override;
    void OnPlayerWin() override;
    void OnPlayerLose() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    platform::Routine CheckBallPosition();
    Vec2 Aim() const { return {attackAngle.x, attackAngle.y}; }
    void StartTimeScale(platform::Routine routine);
    // Where the user's character heads for a ball that is going out.
    Vec3 OutBallDestination(Vec3 landing) const;

    platform::RoutineHandle timeScale_;
    platform::RoutineHandle deadline_;
    platform::RoutineHandle netWatch_;

  private:
    // The process-wide records of this class, forgotten when a game ends.
    static inline const GameMemory::Forgets forgets_{
        [] { onPositionWhereStrikeWillOccurCalculated.Clear(); }};
};

}  // namespace kickrally
