#pragma once
// The meeting point of the match: holds the working copy of the tunable game data, keeps its
// adjustable part (the swipe sensitivities) in the settings store, sets the world gravity and
// the frame rate at start-up, and declares the process-wide events through which the match's
// components talk.

#include <optional>

#include "foundation/events.hpp"
#include "foundation/game_memory.hpp"
#include "foundation/shared_types.hpp"
#include "match/game_data.hpp"
#include "platform/component.hpp"

namespace kickrally {

class BallBehaviour;

class GlobalManager : public platform::Component {
  public:
    GameData gameData;  // set in the scene to the asset; the working copy after creation

    static inline GlobalManager* instance = nullptr;
    static inline bool firstMatch = true;
    static inline bool retrying = false;

    // Match start.
    static inline Event<void()> setMatch;
    static inline Event<void()> onLevelLoaded;
    static inline Event<void()> onStartGame;
    static inline Event<void()> onGameStart;
    static inline Events<> putPlayerToServe;
    static inline Events<> putEnemyToServe;
    static inline Event<void(Character)> inPositionToServe;
    // A rally.
    static inline Event<void(Vec2, float)> onPlayerHitBallServing;
    static inline Events<Vec2, float> onPlayerHitBall;
    static inline Event<void(Vec2, float)> onEnemyHitBall;
    static inline Event<void(BallBehaviour*, Vec3, Vec3, float, bool, bool)>
        onBallCalculatedPosition;
    static inline Event<void(Character)> onCharacterControlBall;
    static inline Event<void(Character)> onCharacterInPositionToParry;
    static inline Event<void()> onFreezeOnTutorial;
    static inline Event<void()> onPlayerAttack;
    static inline Event<void(BallBehaviour*)> onBallHitGround;
    // Points and the end of a match.
    static inline Event<void(bool)> onPlayerScore;
    static inline Event<void(bool)> onEnemyScore;
    static inline Event<void()> onPlayerWin;
    static inline Event<void()> onPlayerLose;
    static inline Event<void()> startNextMatch;
    static inline Event<void()> retry;
    // Queries and the never-raised.
    static inline Event<Vec2()> GetPlayerPositionInCourt;
    static inline Event<void()> onBallCloseToTarget;

    static GameData GetGameData();
    static void SetGameData(const GameData& data);
    static void SaveGameData(const GameData& data);
    static std::optional<GameData> LoadGameData();

    void Awake() override;
    void OnDestroy() override;

  private:
    // The process-wide records of this class, forgotten when a game ends.
    static inline const GameMemory::Forgets forgets_{[] {
        instance = nullptr;
        firstMatch = true;
        retrying = false;
        setMatch.Clear();
        onLevelLoaded.Clear();
        onStartGame.Clear();
        onGameStart.Clear();
        putPlayerToServe.Clear();
        putEnemyToServe.Clear();
        inPositionToServe.Clear();
        onPlayerHitBallServing.Clear();
        onPlayerHitBall.Clear();
        onEnemyHitBall.Clear();
        onBallCalculatedPosition.Clear();
        onCharacterControlBall.Clear();
        onCharacterInPositionToParry.Clear();
        onFreezeOnTutorial.Clear();
        onPlayerAttack.Clear();
        onBallHitGround.Clear();
        onPlayerScore.Clear();
        onEnemyScore.Clear();
        onPlayerWin.Clear();
        onPlayerLose.Clear();
        startNextMatch.Clear();
        retry.Clear();
        GetPlayerPositionInCourt.Clear();
        onBallCloseToTarget.Clear();
    }};
};

}  // namespace kickrally
