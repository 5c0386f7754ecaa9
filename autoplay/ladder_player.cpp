#include "autoplay/ladder_player.hpp"

#include "autoplay/autoplay_shopper.hpp"
#include "autoplay/kept_on_screen.hpp"
#include "autoplay/match_recorder.hpp"
#include "autoplay/scripted_user.hpp"
#include "bonus/pong_final_screen.hpp"
#include "economy/coins_manager.hpp"
#include "economy/upgrade_screen.hpp"
#include "match/global_manager.hpp"
#include "platform/engine.hpp"
#include "platform/scene_manager.hpp"
#include "platform/widgets.hpp"
#include "progression/canvas_manager.hpp"
#include "progression/claim_trophy_controller.hpp"
#include "progression/level_manager.hpp"
#include "progression/versus_screen.hpp"

namespace kickrally {

void LadderPlayer::Awake() {
    engine().DontDestroyOnLoad(gameObject());
    // The callback captures this object, so the id is kept for OnDestroy to unsubscribe with.
    sceneLoadedListener_ =
        engine().scenes().SubscribeLoaded([this](const std::string&) { OnSceneLoaded(); });
}

void LadderPlayer::OnDestroy() {
    engine().scenes().UnsubscribeLoaded(sceneLoadedListener_);
}

float LadderPlayer::timeInScene() const {
    return engine().clock().time() - loadedAt_;
}

void LadderPlayer::OnSceneLoaded() {
    const MatchConfig* match = LevelManager::currentMatch;
    const TournamentConfig* tournament = LevelManager::currentTournament;
    if (!match || !tournament) {
        return;
    }
    LadderMatchReport report;
    report.tournament = tournament->tournamentId;
    report.matchId = match->matchId;
    report.type = match->type;
    report.retry = GlobalManager::retrying;
    current_ = report;
    recorder_ = &engine().CreateObject("MatchRecorder").AddComponent<MatchRecorder>();
    if (match->characterConfig) {
        recorder_->report.opponent = match->characterConfig->name();
    }
    // The ladder's buttons are this player's to press, the bonus stage's final one too.
    engine().CreateObject("ScriptedUser").AddComponentWith<ScriptedUser>([this](ScriptedUser& u) {
        u.collectsCoins = false;
        u.SeedThumb(thumbSeed + played.size());
    });
    finalScreen_ = KeepFirst<PongFinalScreen>(engine());
    waitingOn_ = nullptr;
    shopped_ = false;
    loadedAt_ = engine().clock().time();
    earnedAtLoad_ = CoinsManager::TotalCoinsEarned();
}

bool LadderPlayer::PlayFromVersusScreen() {
    VersusScreen* versus = VersusScreen::instance;
    if (!versus) {
        return false;
    }
    platform::Button* bonus = versus->playButtonBonusStage;
    // Returns true even while the think time still runs, so that Update does not go on to the
    // end-of-match buttons.
    if (bonus && bonus->isActiveAndEnabled()) {
        PressWhenReady(bonus);
        return true;
    }
    platform::Button* play = versus->playButton;
    if (!play || !play->isActiveAndEnabled() || !play->interactable) {
        return false;
    }
    // This point is reached on every frame of the think time, so the flag limits the shopping to
    // one visit per scene load. The upgrade comes first and so has first call on the coins.
    if (!shopped_) {
        if (buyUpgrades) {
            BuyCheapestUpgrade();
        }
        AutoplayShopper::BuyCheapestItem(engine());
    }
    shopped_ = true;
    PressWhenReady(play);
    return true;
}

// Relies on the caller having checked that the versus screen exists. Prices are compared among
// interactable buttons, with no look at the balance here; on a tie the first view wins.
void LadderPlayer::BuyCheapestUpgrade() {
    UpgradeScreen* screen =
        VersusScreen::instance->upgradeScreen
            ? VersusScreen::instance->upgradeScreen->GetComponent<UpgradeScreen>()
            : nullptr;
    if (!screen) {
        return;
    }
    UpgradeView* cheapest = nullptr;
    for (UpgradeView* view : screen->upgradeViews) {
        bool pressable =
            view && view->upgrade && view->upgradeButton && view->upgradeButton->interactable;
        if (pressable &&
            (!cheapest || view->upgrade->currentPrice < cheapest->upgrade->currentPrice)) {
            cheapest = view;
        }
    }
    if (cheapest) {
        cheapest->upgradeButton->Click();
    }
}

bool LadderPlayer::PressWhenReady(platform::Button* button) {
    if (!button || !button->isActiveAndEnabled() || !button->interactable) {
        return false;
    }
    // One button is timed at a time, and asking for another restarts the wait. With a think time
    // of 1, a button first seen at 12.0 is clicked in the first frame at 13.0 or later.
    if (waitingOn_ != button) {
        waitingOn_ = button;
        upSince_ = engine().clock().time();
    }
    if (engine().clock().time() - upSince_ < thinkTime) {
        return false;
    }
    // Forgotten before the click, so that the same button has to wait again if it is asked for
    // later.
    waitingOn_ = nullptr;
    return button->Click();
}

void LadderPlayer::Update() {
    if (!current_) {
        return;
    }
    if (current_->type == MatchType::Bonus) {
        if (PlayFromVersusScreen()) {
            return;
        }
        PongFinalScreen* finalScreen = OnScreen(finalScreen_);
        const int before = CoinsManager::currentCoins();
        if (finalScreen && PressWhenReady(finalScreen->nextLevelButton)) {
            Finish(CoinsManager::currentCoins() - before, 0);
        }
        return;
    }
    CanvasManager* overlay = CanvasManager::instance;
    if (!overlay) {
        return;
    }
    if (overlay->startScreen && overlay->startScreen->activeInHierarchy()) {
        PressWhenReady(overlay->startScreenButton);
        return;
    }
    if (PlayFromVersusScreen()) {
        return;
    }
    const int before = CoinsManager::currentCoins();
    // Earned since the scene loaded, before the prize: what the pick-ups paid.
    const int pickedUp = CoinsManager::TotalCoinsEarned() - earnedAtLoad_;
    platform::Button* claim = overlay->claimTrophyController
                                  ? overlay->claimTrophyController->claimTrophyButton
                                  : nullptr;
    if (PressWhenReady(overlay->nextMatchButton) || PressWhenReady(claim)) {
        Finish(CoinsManager::currentCoins() - before, pickedUp);
    } else if (PressWhenReady(overlay->retryButton)) {
        Finish(0, pickedUp);
    }
}

void LadderPlayer::Finish(int coins, int pickupCoins) {
    // Runs right after the click in the same Update, so it counts on the click leaving the
    // recorder alive until the report is copied.
    current_->match = recorder_->report;
    current_->coins = coins;
    current_->pickupCoins = pickupCoins;
    played.push_back(*current_);
    // Emptying it makes Update return early, so a button that stays up does not file the match
    // twice.
    current_.reset();
}

}  // namespace kickrally
