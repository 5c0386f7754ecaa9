#include "progression/canvas_manager.hpp"

#include <optional>
#include <string>

#include "economy/coins_hud.hpp"
#include "economy/coins_manager.hpp"
#include "foundation/timed_routines.hpp"
#include "match/global_manager.hpp"
#include "match/score_controller.hpp"
#include "platform/animation/animator.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/widgets.hpp"
#include "progression/claim_trophy_controller.hpp"
#include "progression/level_manager.hpp"
#include "progression/pending_reward.hpp"
#include "progression/trophies_controller.hpp"

namespace kickrally {
namespace {

constexpr float kCurtainDelay = 1.25f;
constexpr float kChampionScreenDelay = 1;
// The prize paid at start-up, flying into the coin counter.
constexpr int kCoinsFlown = 20;
constexpr float kCoinsSpread = 0.05f;
constexpr float kCoinsFlight = 0.5f;

void SetButtonEnabled(platform::Button* button, bool enabled) {
    if (button) {
        button->SetEnabled(enabled);
    }
}

}  // namespace

void CanvasManager::Awake() {
    instance = this;
    GlobalManager::onPlayerWin += Bind(this, &CanvasManager::OnPlayerWin);
    GlobalManager::onPlayerLose += Bind(this, &CanvasManager::LoseAnimation);
    if (nextMatchButton) {
        nextMatchButton->AddListener([this] { OnNextMatchButtonClick(); });
    }
    if (retryButton) {
        retryButton->AddListener([this] { OnRetryButtonClick(); });
    }
    // The button starts the game directly, with no "cover" animation before it; it ends in the
    // same StartGame as the animator's event.
    if (startScreenButton) {
        startScreenButton->AddListener([this] { StartGameFlagTransitionEnd(); });
    }
    // Each leads out of its screen once, when that screen is up.
    SetButtonEnabled(nextMatchButton, false);
    SetButtonEnabled(retryButton, false);
}

void CanvasManager::Start() {
    if (goStraightOn) {
        goStraightOn = false;
        StartGame();
    } else if (startScreen) {
        startScreen->SetActive(true);
    }
    // A prize a quit left on the win screen was paid as the game started; its coins arrive
    // on the first screen, as they would have after Next match.
    if (int coins = PendingReward::TakeCoinsPaidAtStart(); coins > 0) {
        const platform::Vec3 from = startScreen ? startScreen->position() : platform::Vec3{};
        CoinsHUD::DoCoinAnimationToHUD(from, kCoinsFlown, kCoinsSpread, 1, nullptr, kCoinsFlight);
    }
}

void CanvasManager::OnDestroy() {
    GlobalManager::onPlayerWin -= Bind(this, &CanvasManager::OnPlayerWin);
    GlobalManager::onPlayerLose -= Bind(this, &CanvasManager::LoseAnimation);
    // Awake takes over the instance unconditionally, so a newer overlay may already hold it;
    // clearing it then would cut that one off.
    if (instance == this) {
        instance = nullptr;
    }
}

void CanvasManager::SetTrigger(const char* trigger) {
    if (matchEndAnimator) {
        matchEndAnimator->SetTrigger(trigger);
    }
}

// Without an overlay the callback is dropped and never runs. There is one listener for all
// curtains, and it is stored when the delay is over, not when the call is made: a second curtain
// that starts before the first has closed replaces the first one's callback.
void CanvasManager::Transition(std::function<void()> callback) {
    if (!instance) {
        return;
    }
    CanvasManager* overlay = instance;
    TimedRoutines::DoAfterTime(
        kCurtainDelay,
        [overlay, callback = std::move(callback)] {
            overlay->SetTrigger("change");
            transitionListener = callback;
        },
        *overlay);
}

void CanvasManager::OnTransitionEnd() {
    // Taken out first: the callback may ask for the next curtain.
    std::function<void()> listener = std::move(transitionListener);
    // A moved-from std::function is valid but unspecified, so it is emptied explicitly; otherwise
    // a later curtain end could run the old callback again.
    transitionListener = nullptr;
    if (listener) {
        listener();
    }
}

void CanvasManager::StartGame() {
    if (startScreen) {
        startScreen->SetActive(false);
    }
    GlobalManager::onStartGame.Raise();
}

void CanvasManager::StartGameFlagTransitionStart() {
    if (instance) {
        instance->SetTrigger("cover");
    }
}

void CanvasManager::StartGameFlagTransitionEnd() {
    StartGame();
}

// The ladder has already moved on when this runs (it subscribed first), so the match just won
// is its previous match.
void CanvasManager::OnPlayerWin() {
    const MatchConfig* won = LevelManager::previousMatch;
    if (!LevelManager::freeMatch && won && won->type == MatchType::Champion) {
        WinChampionAnimation();
    } else {
        WinAnimation();
    }
}

// The prize stays hidden while the screen comes in; OnWinAnimationEnd shows it and switches the
// button on.
void CanvasManager::WinAnimation() {
    if (prizeHolder) {
        prizeHolder->SetActive(false);
    }
    SetTrigger("win");
}

// Without a claim panel in the scene, a champion's win is shown and paid as any other win.
void CanvasManager::WinChampionAnimation() {
    platform::Log::Info("[CanvasManager] Win throphy screen pops!");
    if (!claimTrophyController) {
        WinAnimation();
        return;
    }
    // Looked up at once, while previousMatch is still the match just won, and carried through the
    // delay by pointer.
    Trophy* trophy = TrophyJustWon();
    TimedRoutines::DoAfterTime(
        kChampionScreenDelay,
        [this, trophy] {
            // The panel is set up before the trigger, so the end of the animation finds it ready.
            // It gets NextMatch as its last step because this path never uses the next-match
            // button.
            claimTrophyController->Setup(trophy, [this] { NextMatch(); });
            SetTrigger("winChampion");
        },
        *this);
}

// The ladder has moved on to the next tournament by now, so the trophy at stake is found
// through the champion match just won, not through the tournament now current.
Trophy* CanvasManager::TrophyJustWon() {
    if (std::optional<int> owed = PendingReward::TrophyId();
        owed && TrophiesController::getTrophy.HasSubscribers()) {
        return TrophiesController::getTrophy(*owed);
    }
    const MatchConfig* won = LevelManager::previousMatch;
    const LevelManager* ladder = LevelManager::instance;
    if (won && ladder && ladder->tournamentsConfig &&
        TrophiesController::getTrophy.HasSubscribers()) {
        for (const TournamentConfig& tournament : ladder->tournamentsConfig->tournaments) {
            const std::vector<MatchConfig>& matches = tournament.matches;
            if (!matches.empty() && won >= &matches.front() && won <= &matches.back()) {
                return TrophiesController::getTrophy(tournament.trophy);
            }
        }
    }
    return TrophiesController::getCurrentTrophy.HasSubscribers()
               ? TrophiesController::getCurrentTrophy()
               : nullptr;
}

void CanvasManager::OnWinAnimationEnd() {
    SetButtonEnabled(nextMatchButton, true);
    // A free match wins no prize.
    if (prizeHolder) {
        prizeHolder->SetActive(!LevelManager::freeMatch);
    }
    if (prize && LevelManager::currentEnemy) {
        prize->text = std::to_string(LevelManager::currentEnemy->coins);
    }
}

// The prize was kept with the ladder's place when the match was won; it is paid here, and
// dropped from what is owed in the same step. A win the ladder did not record (no ladder in
// the scene) pays the beaten opponent's prize directly.
void CanvasManager::OnNextMatchButtonClick() {
    SetButtonEnabled(nextMatchButton, false);
    NextMatch();
    const MatchConfig* won = LevelManager::previousMatch;
    PendingReward::PayPrize(won && won->characterConfig ? won->characterConfig->coins : 0);
}

void CanvasManager::NextMatch() {
    goStraightOn = true;
    SetTrigger("cover");
    GlobalManager::startNextMatch.Raise();
}

void CanvasManager::LoseAnimation() {
    SetButtonEnabled(retryButton, true);
    const auto* board = engine().FindObjectOfType<ScoreController>();
    if (finalScore && board) {
        finalScore->text =
            std::to_string(board->playerScore) + " : " + std::to_string(board->enemyScore);
    }
    SetTrigger("lose");
}

void CanvasManager::OnRetryButtonClick() {
    SetButtonEnabled(retryButton, false);
    goStraightOn = true;
    SetTrigger("reset");
    GlobalManager::retry.Raise();
}

}  // namespace kickrally
