#pragma once
// Counts a match's kicks, rallies and points from the match events, for the autoplay reports.

#include <nlohmann/json.hpp>

#include "autoplay/autoplay.hpp"
#include "foundation/shared_types.hpp"
#include "platform/component.hpp"

namespace kickrally {

class BallBehaviour;

class MatchRecorder : public platform::Component {
  public:
    MatchReport report;
    bool finished = false;

    void Awake() override;
    void OnDestroy() override;

  private:
    void OnGameStart();
    void OnBallCalculated(BallBehaviour*, Vec3, Vec3, float, bool, bool willHitNet);
    // Writes down how the point the side `winner` won came about.
    void EndPoint(Character winner, bool insideCourt);
    void OnPlayerKick(Vec2, float);
    void OnEnemyKick(Vec2, float);
    void EndRally();
    void OnPlayerPoint(bool);
    void OnEnemyPoint(bool);
    void OnWin();
    void OnLose();

    int rallyKicks_ = 0;
    double startedAt_ = -1;
    Character lastKick_ = Character::Player;
    bool lastKickIntoNet_ = false;
};

// The report's fields as the JSON report names them.
nlohmann::ordered_json ToJson(const MatchReport& r);

}  // namespace kickrally
