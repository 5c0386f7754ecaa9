/*
 * Keeps one coin label in step with the balance and gives flying coins a place to land. A set
 * balance is written at once, while a changed one starts a routine that shows the counter, counts,
 * waits, reports the end and hides the counter again. The static instance lets code without a
 * reference to the HUD send coins to it.
 */
#include "economy/coins_hud.hpp"

#include <string>

#include "economy/coins_counting.hpp"
#include "economy/coins_manager.hpp"
#include "foundation/timed_routines.hpp"
#include "frontend/scripted_animation.hpp"
#include "platform/animation/animator.hpp"
#include "platform/log.hpp"
#include "platform/widgets.hpp"

namespace kickrally {

void CoinsHUD::DoCoinAnimationToHUD(platform::Vec3 sourcePosition, int quantity, float spread,
                                    float scale, std::function<void()> callback, float duration) {
    CoinsHUD* hud = instance;
    if (!hud || !hud->screenAnimationCoin || !hud->coinsTarget || !hud->canvas) {
        // Nothing to fly into; whoever waits for the coins to land goes on at once.
        platform::Log::Warning("No coin counter on this screen for the coins to fly into");
        if (callback) {
            callback();
        }
        return;
    }
    // The callback is moved on to the animation; the early exit above calls it directly, so a
    // caller waiting on it isn't left hanging.
    ScriptedAnimation::ScreenAnimation(*hud->screenAnimationCoin, sourcePosition, *hud->coinsTarget,
                                       *hud->canvas, duration, quantity, scale, spread,
                                       std::move(callback));
}

void CoinsHUD::Awake() {
    // The HUD created last takes over as the target, which is why OnDestroy clears the pointer
    // only if it is still its own.
    instance = this;
    CoinsManager::onCoinsChanged += Bind(this, &CoinsHUD::OnCoinsChanged);
    CoinsManager::onCoinsSet += Bind(this, &CoinsHUD::OnCoinsSet);
    coinHudAnimator = GetComponent<platform::Animator>();
}

void CoinsHUD::OnDestroy() {
    CoinsManager::onCoinsChanged -= Bind(this, &CoinsHUD::OnCoinsChanged);
    CoinsManager::onCoinsSet -= Bind(this, &CoinsHUD::OnCoinsSet);
    // The coins of a later screen must not fly into a counter that is gone.
    if (instance == this) {
        instance = nullptr;
    }
}

void CoinsHUD::OnCoinsSet(int newCoins) {
    currentCoins = newCoins;
    coinsText->text = std::to_string(newCoins);
}

void CoinsHUD::OnCoinsChanged(int newCoins) {
    StartRoutine(DoCoinsChangeAnimation(newCoins));
}

platform::Routine CoinsHUD::DoCoinsChangeAnimation(int newCoins) {
    if (coinHudAnimator) {
        coinHudAnimator->SetBool("show", true);
        // Gives the counter 0.3 seconds of game time to appear before its number starts moving;
        // without an animator the count starts at once.
        co_await TimedRoutines::WaitGameTime(0.3f);
    }
    // currentCoins still holds the old balance here, as the count starts from it; it moves on only
    // when the count is over.
    co_await CountCoins(*coinsText, currentCoins, newCoins, coinsTextAnimationDuration);
    currentCoins = newCoins;
    // The count can end a frame before its target, so the exact balance is written here.
    coinsText->text = std::to_string(newCoins);
    co_await TimedRoutines::WaitGameTime(0.5f);
    // Raised with or without an animator, half a second after the count, so the final number can
    // be read before listeners go on.
    CoinsManager::onCoinsAnimationFinished.Raise();
    if (coinHudAnimator) {
        coinHudAnimator->SetBool("show", false);
    }
}

}  // namespace kickrally
