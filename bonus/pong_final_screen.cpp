#include "bonus/pong_final_screen.hpp"

#include <optional>
#include <string>

#include "economy/coins_hud.hpp"
#include "economy/coins_manager.hpp"
#include "frontend/custom_button.hpp"
#include "match/global_manager.hpp"
#include "platform/engine.hpp"
#include "platform/settings_store.hpp"
#include "platform/widgets.hpp"
#include "progression/level_manager.hpp"
#include "progression/pending_reward.hpp"

namespace kickrally {

namespace {
// The paid coins fly from the screen's coin picture into the counter; the next match loads
// once they have arrived.
constexpr int kFlyingCoins = 30;
constexpr float kCoinsSpread = 0.05f;
constexpr float kCoinsFlight = 0.25f;

// Through the button's pressable look when it has one, so that it also looks (un)pressable.
void SetClickable(platform::Button* button, bool clickable) {
    if (!button) {
        return;
    }
    if (auto* look = button->GetComponent<CustomButton>()) {
        look->SetEnableState(clickable);
    } else {
        button->interactable = clickable;
    }
}

void Show(platform::Text* label, int value) {
    if (label) {
        label->text = std::to_string(value);
    }
}
}  // namespace

void PongFinalScreen::Awake() {
    PongController::onGameEnd += Bind(this, &PongFinalScreen::OnGameEnd);
    if (nextLevelButton) {
        nextLevelButton->AddListener([this] { OnNextLevelButtonClicked(); });
    }
    gameObject().SetActive(false);
}

void PongFinalScreen::OnDestroy() {
    PongController::onGameEnd -= Bind(this, &PongFinalScreen::OnGameEnd);
}

void PongFinalScreen::OnGameEnd(PongController::Tally barrelsHitted, int ballsMissed, int coinsWon,
                                bool) {
    // The bonus stage always counts as won for the ladder, barrels left or not; its coins are
    // kept with the ladder's new place, so that leaving on this screen loses none of them.
    {
        platform::SettingsStore& store = engine().settings();
        platform::SettingsStore::Transaction win(store);
        GlobalManager::onPlayerWin.Raise();
        if (LevelManager::instance) {
            PendingReward::Record(coinsWon, std::nullopt);
        }
        win.Commit();
    }
    gameObject().SetActive(true);
    SetClickable(nextLevelButton, true);
    coins = coinsWon;
    Show(redBarrels, barrelsHitted[PongBarrelTypes::red]);
    Show(goldenBarrels, barrelsHitted[PongBarrelTypes::golden]);
    Show(misses, ballsMissed);
    Show(coinsEarned, coinsWon);
}

void PongFinalScreen::OnNextLevelButtonClicked() {
    // One payment per stage, however often the button is reached.
    if (paid_) {
        return;
    }
    paid_ = true;
    SetClickable(nextLevelButton, false);
    PendingReward::PayPrize(coins);
    const Vec3 from = coinsImage ? coinsImage->position() : Vec3{};
    CoinsHUD::DoCoinAnimationToHUD(
        from, kFlyingCoins, kCoinsSpread, 1, [] { GlobalManager::startNextMatch.Raise(); },
        kCoinsFlight);
}

}  // namespace kickrally
