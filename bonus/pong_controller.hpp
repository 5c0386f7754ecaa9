#pragma once
// The rules of the bonus stage: counts the kicks left, tallies the barrels hit by type and the
// coins they are worth, puts the ball back on its spot after each shot, and ends the stage when
// the kicks run out or every barrel has been hit.

#include <map>
#include <vector>

#include "bonus/pong_barrel.hpp"
#include "foundation/events.hpp"
#include "foundation/game_memory.hpp"
#include "foundation/shared_types.hpp"
#include "match/game_data.hpp"
#include "platform/component.hpp"

namespace platform {
class SceneObject;
}

namespace kickrally {

class PongController : public platform::Component {
  public:
    using Tally = std::map<PongBarrelTypes, int>;

    // Set in the scene.
    int chances = 3;
    std::vector<platform::SceneObject*> barrels;

    GameData gameData;
    Tally barrelsHitted;
    int ballsMissed = 0;
    int coinsEarned = 0;

    float courtXSize() const { return gameData.courtXSize; }
    float courtZSize() const { return gameData.courtZSize; }

    static inline Rect2 courtBounds;
    static inline std::vector<platform::SceneObject*> barrelsPositions;
    static inline Event<void(int)> onChancesChange;
    static inline Event<void()> PutToKick;
    static inline Event<void(Tally, int, int, bool)> onGameEnd;

    // The aiming rectangle: the court's width, and from 0.5 to the far half's back line.
    static Rect2 GetCourt(const GameData& data);

    void OnGameStart();
    void OnPlayerHitBall(Vec2 swipe, float intensity);
    void OnBallHitGround();
    void OnBallHitInsideCup(PongBarrel* barrel);
    void CheckReset();
    void OnEnd(bool isWin);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void ShuffleBarrels();
    void ResetToStrike();

  private:
    // The process-wide records of this class, forgotten when a game ends.
    static inline const GameMemory::Forgets forgets_{[] {
        onChancesChange.Clear();
        PutToKick.Clear();
        onGameEnd.Clear();
    }};
};

}  // namespace kickrally
