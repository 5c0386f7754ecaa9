/*
 * Runs a champion's claim in steps that each open the next. Setup stores the trophy and the
 * callback and keeps the button off; the end of the win animation turns it on; the click pays the
 * prize and sends a copy of the trophy to its slot in the row; the landing counts the trophy and,
 * after a pause, runs the callback that leads on to the next match. A claim that cannot show the
 * flight goes straight to the landing, so the callback still comes.
 */
#include "progression/claim_trophy_controller.hpp"

#include <string>

#include "characters/character_config.hpp"
#include "economy/coins_manager.hpp"
#include "foundation/timed_routines.hpp"
#include "frontend/custom_button.hpp"
#include "frontend/scripted_animation.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/template_store.hpp"
#include "progression/level_manager.hpp"
#include "progression/pending_reward.hpp"
#include "progression/trophies_controller.hpp"

namespace kickrally {

namespace {

constexpr float kFlightTime = 1;
constexpr float kFlightScale = 0.6f;
// Counted from the landing, not the click: with a flight of 1 the callback comes about 2.75 after
// the click, without one 1.75.
constexpr float kDelayAfterLanding = 1.75f;

// The ladder sets currentEnemy when a scene loads, so during the ceremony it is still the beaten
// opponent, although the current match has already moved on.
int ChampionPrize() {
    return LevelManager::currentEnemy ? LevelManager::currentEnemy->coins : 0;
}

}  // namespace

// The claim button waits switched off until a champion's screen has arrived.
void ClaimTrophyController::Awake() {
    SetClaimable(false);
}

void ClaimTrophyController::Setup(Trophy* trophy, std::function<void()> callback) {
    currentTrophy = trophy;
    onFinishTrophyAnimationCallback = std::move(callback);
    claimed_ = false;
    // The previous listener goes first, or a button set up twice would call the click handler
    // twice per press.
    if (platform::Button* button = listenedButton_.get()) {
        button->RemoveListener(clickListener_);
    }
    if (claimTrophyButton) {
        clickListener_ = claimTrophyButton->AddListener([this] { OnClaimTrophyClick(); });
        listenedButton_ = claimTrophyButton->handleAs<platform::Button>();
    }
    SetClaimable(false);
    if (trophiesVersusView) {
        trophiesVersusView->UpdateTrophies();
    }
    if (trophyImage && trophy) {
        trophyImage->sprite = trophy->unlockedSprite;
    }
    if (coinsHolder) {
        coinsHolder->SetActive(false);
    }
}

void ClaimTrophyController::OnWinChampionAnimationEnd() {
    SetClaimable(true);
    if (prizeChampion) {
        prizeChampion->text = std::to_string(ChampionPrize());
    }
}

// The prize shown on the champion screen is paid here, once, before the balance is shown.
void ClaimTrophyController::OnClaimTrophyClick() {
    if (claimed_) {
        return;
    }
    claimed_ = true;
    PendingReward::PayPrize(ChampionPrize());
    if (coinsHolder) {
        coinsHolder->SetActive(true);
    }
    // The label that showed the prize now shows the whole balance.
    if (prizeChampion) {
        prizeChampion->text = std::to_string(CoinsManager::currentCoins());
    }
    SetClaimable(false);
    TrophyView* slot = currentTrophy ? SlotOf(*currentTrophy) : nullptr;
    platform::TemplateStore& templates = engine().templates();
    // The null test must come first: FlyingTemplate reads the trophy's id, so that id 3 gives
    // "UI/FlyingTrophy/3".
    const platform::SceneObject* copy = currentTrophy && templates.Has(FlyingTemplate())
                                            ? templates.Load(FlyingTemplate())
                                            : nullptr;
    // The button is already off here, so returning without landing would leave the player stuck on
    // this screen.
    if (!slot || !canvas || !trophyImage || !copy) {
        platform::Log::Error(
            "ClaimTrophyController: no trophy to fly or no place in the row to fly it to; "
            "counting it at once");
        OnTrophyLanded();
        return;
    }
    ScriptedAnimation::ScreenAnimation(*copy, trophyImage->gameObject().position(),
                                       slot->gameObject(), *canvas, kFlightTime, 1, kFlightScale, 0,
                                       [this] { OnTrophyLanded(); });
}

// The trophy kept with the ladder's place is counted as it lands; a claim the ladder did not
// record (no ladder in the scene) counts the trophy on show.
void ClaimTrophyController::OnTrophyLanded() {
    if (!PendingReward::PayTrophy() && !LevelManager::instance) {
        TrophiesController::onTrophyWon.Trigger(currentTrophy);
    }
    TimedRoutines::DoAfterTime(
        kDelayAfterLanding,
        [this] {
            if (onFinishTrophyAnimationCallback) {
                onFinishTrophyAnimationCallback();
            }
        },
        *this);
}

std::string ClaimTrophyController::FlyingTemplate() const {
    return flyingTrophyTemplate + std::to_string(currentTrophy->id);
}

// Null when there is no row or no view has the trophy's id; empty entries are skipped.
TrophyView* ClaimTrophyController::SlotOf(const Trophy& trophy) const {
    if (!trophiesVersusView) {
        return nullptr;
    }
    for (TrophyView* view : trophiesVersusView->trophiesView) {
        if (view && view->id == trophy.id) {
            return view;
        }
    }
    return nullptr;
}

// The plain button's own flag is set only when there is no custom visual to take the state.
void ClaimTrophyController::SetClaimable(bool claimable) {
    if (claimTrophyButtonVisual) {
        claimTrophyButtonVisual->SetEnableState(claimable);
    } else if (claimTrophyButton) {
        claimTrophyButton->interactable = claimable;
    }
}

void ClaimTrophyController::OnDestroy() {
    // The listener captures this panel, so it must not outlive it on a button that remains.
    if (platform::Button* button = listenedButton_.get()) {
        button->RemoveListener(clickListener_);
    }
}

}  // namespace kickrally
