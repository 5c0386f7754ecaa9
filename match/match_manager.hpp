#pragma once
// The referee of a match scene: publishes the court bounds, keeps the match state, switches the
// swipe input at the start of the match, hands the user's swipes to the user's character while
// a match is under way, and after each ground contact decides which side wins the point.

#include "characters/character_config.hpp"
#include "foundation/events.hpp"
#include "foundation/game_memory.hpp"
#include "foundation/shared_types.hpp"
#include "match/game_data.hpp"
#include "platform/component.hpp"

namespace kickrally {

class BallBehaviour;

class MatchManager : public platform::Component {
  public:
    GameData gameData;
    CharacterConfig* playerConfig = nullptr;  // set in the scene

    static inline Rect2 courtBounds;
    static inline MatchState currentMatchState = MatchState::Starting;
    static inline float currentAttackGravityModifier = 1;
    static inline CharacterConfig* currentPlayerConfig = nullptr;
    static inline Event<void(CharacterConfig*)> onGetPlayerConfig;
    static inline Event<void(Vec2, float)> onPlayerThrowBall;

    float courtXSize() const { return gameData.courtXSize; }
    float courtZSize() const { return gameData.courtZSize; }

    void OnBallHitGround(BallBehaviour* ball);
    void OnPlayerHitBall(Vec2 attack, float intesity);
    void OnEnemyHitBall(Vec2 attack, float intensity);
    void SetMatch();
    void OnGameStart();
    void OnSwipe(Vec2 swipe, float intensity);
    void OnPlayerScore(bool insideCourt);
    void OnEnemyScore(bool insideCourt);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    bool swipeSubscribed_ = false;

  private:
    // The process-wide records of this class, forgotten when a game ends.
    static inline const GameMemory::Forgets forgets_{[] {
        courtBounds = {};
        currentMatchState = MatchState::Starting;
        currentAttackGravityModifier = 1;
        currentPlayerConfig = nullptr;
        onGetPlayerConfig.Clear();
        onPlayerThrowBall.Clear();
    }};
};

}  // namespace kickrally
