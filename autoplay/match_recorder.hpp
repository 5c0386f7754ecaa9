#pragma once
// Counts a match's kicks, rallies and points from the match events, for the autoplay reports.

#include <nlohmann/json.hpp>

#include "autoplay/autoplay.hpp"
#include "foundation/shared_types.hpp"
#include "platform/component.hpp"

namespace kickrally {

class MatchRecorder : public platform::Component {
  public:
    MatchReport report;
    bool finished = false;

    void Awake() override;
    void OnDestroy() override;

  private:
    void OnPlayerKick(Vec2, float);
    void OnEnemyKick(Vec2, float);
    void EndRally();
    void OnPlayerPoint(bool);
    void OnEnemyPoint(bool);
    void OnWin();
    void OnLose();

    int rallyKicks_ = 0;
};

// The report's fields as the JSON report names them.
nlohmann::ordered_json ToJson(const MatchReport& r);

}  // namespace kickrally
