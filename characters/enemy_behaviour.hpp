#pragma once
// The computer opponent. For every match it rebuilds itself from the opponent's configuration
// (model, animation set-up, fake ball, strike table, behaviour flags). It answers each of the
// user's shots with a random strike, directly or after a control, dives for balls it cannot
// reach on foot when allowed, and aims with a precision budget that runs down during a point:
// first back to the user, later short and wide.

#include "characters/character_behaviour.hpp"
#include "foundation/game_memory.hpp"

namespace kickrally {

class EnemyBehaviour : public CharacterBehaviour {
  public:
    platform::SceneObject* currentCharacter = nullptr;
    bool characterConfigured = false;

    // The last configuration received; a newly created opponent configures itself from it.
    static inline CharacterConfig* currentEnemyConfig = nullptr;

    void OnGetCharacterConfig(CharacterConfig* config);
    void ConfigCharacter(CharacterConfig* config);
    void OnShowVersus();
    void OnEnableObject();
    void FixAnimation();
    void OnPlayerHitBall(Vec2 attack, float intensity);
    void ListenToCalculatedPosition(Character side);
    void PutPlayerToServe();
    void PutEnemyToServe();
    void OnFinishControl();

    // The aim of the opponent's next shot, in court units (y below 0.5 is the user's half).
    Vec2 ChooseTarget();

    void OnBallTargetCalculated(BallBehaviour* ball, Vec3 position, Vec3 velocity,
                                float timeToHitTarget, bool willHitInside,
                                bool willHitNet) override;
    void DoControlBall() override;
    void OnStrikeChoosedControlBall() override;
    void OnStrikeChoosed() override;
    void OnTimeToParryFinish() override;
    void OnTimeToControlFinish() override;
    void OnHitBallServing() override;
    void OnAttackHitBall() override;
    bool OnAnimationEvent(std::string_view name) override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void RefreshAnimator();
    void ResetPrecision();
    void DrawReturnStrike();

  private:
    // The process-wide records of this class, forgotten when a game ends.
    static inline const GameMemory::Forgets forgets_{[] { currentEnemyConfig = nullptr; }};
};

}  // namespace kickrally
