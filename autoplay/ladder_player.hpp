#pragma once
// Plays the tournament ladder the way a person does: in every match scene the scripted user
// takes the user's place, and the overlay's buttons are pressed once they are up (play on the
// start screen, play on the versus screen after an upgrade and a shop item bought, next match on
// the win screen, claim on the champion screen, retry on the loss screen). It writes down each
// match it played, where in the ladder it was and what it paid.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/autoplay.hpp"
#include "platform/component.hpp"
#include "platform/weak_ref.hpp"
#include "progression/match_config.hpp"

namespace platform {
class Button;
}

namespace kickrally {

class MatchRecorder;
class PongFinalScreen;

struct LadderMatchReport {
    MatchReport match;
    int tournament = 0;
    int matchId = 0;
    MatchType type = MatchType::Normal;
    // Paid into the balance for it: the prize, and the pick-ups collected on the court.
    int coins = 0;
    int pickupCoins = 0;
    // A replay of the match just lost.
    bool retry = false;
};

class LadderPlayer : public platform::Component {
  public:
    // Game seconds a button is up before it is pressed, as a person takes in the screen.
    float thinkTime = 1;
    // Buys the cheapest upgrade the coins cover on each visit of the upgrade screen, as a
    // thrifty player does.
    bool buyUpgrades = true;
    // Seeds the scripted thumb of each match in turn: the run's seed, then one more a match.
    std::uint64_t thumbSeed = 0;

    std::vector<LadderMatchReport> played;

    // Game seconds since the match scene in play was loaded.
    float timeInScene() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void OnSceneLoaded();
    // Presses `button` once it has been up for the think time.
    bool PressWhenReady(platform::Button* button);
    void Finish(int coins, int pickupCoins);
    // The versus screen's play buttons; true while it is up.
    bool PlayFromVersusScreen();
    void BuyCheapestUpgrade();

    int sceneLoadedListener_ = 0;
    std::optional<LadderMatchReport> current_;
    MatchRecorder* recorder_ = nullptr;
    // The bonus stage's final screen, kept from the stage's load.
    platform::WeakRef<PongFinalScreen> finalScreen_;
    platform::Button* waitingOn_ = nullptr;
    float upSince_ = 0;
    float loadedAt_ = 0;
    int earnedAtLoad_ = 0;
    bool shopped_ = false;
};

}  // namespace kickrally
