/*
 * Turns one swipe into one kick. PutToKick opens the input, OnSwipe closes it, stores the aim and
 * starts the animation, and the animation's hit event later sends the stored aim out through
 * onPlayerHitBall.
 */
#include "bonus/pong_player.hpp"

#include "bonus/pong_controller.hpp"
#include "match/global_manager.hpp"
#include "match/input_manager.hpp"
#include "platform/animation/animator.hpp"

namespace kickrally {

using platform::mathf::Clamp;

Vec3 PongPlayer::AimOf(Vec2 swipe) {
    // A straight swipe (x = 0) aims at 0.5, the middle. The factor 1.2 reaches the edges early: x
    // = 0.5 gives 0.8, and from about 0.83 on the result is held at 1.
    return {Clamp((1 + 1.2f * swipe.x) * 0.5f, 0, 1), Clamp(swipe.y, 0, 1), 0};
}

void PongPlayer::Awake() {
    InputManager::onSwipe += Bind(this, &PongPlayer::OnSwipe);
    PongController::PutToKick += Bind(this, &PongPlayer::PutToKick);
    canAttack = false;
    // Restarts the animation from its start state, as a kicker fresh on the spot.
    if (animator && animator->gameObject().activeSelf()) {
        animator->gameObject().SetActive(false);
        animator->gameObject().SetActive(true);
    }
}

void PongPlayer::OnDestroy() {
    InputManager::onSwipe -= Bind(this, &PongPlayer::OnSwipe);
    PongController::PutToKick -= Bind(this, &PongPlayer::PutToKick);
}

void PongPlayer::PutToKick() {
    canAttack = true;
    InputManager::setEnable.Raise(true);
}

void PongPlayer::OnSwipe(Vec2 swipe, float duration) {
    if (!canAttack) {
        return;
    }
    // Cleared before the animation starts, so a second swipe cannot change the aim of a kick under
    // way; PutToKick sets it again.
    canAttack = false;
    InputManager::setEnable.Raise(false);
    attackAngle = AimOf(swipe);
    swipeDuration = duration;
    if (animator) {
        animator->SetTrigger("serve");
    }
}

void PongPlayer::OnHitBallServing() {
    GlobalManager::onPlayerHitBall.Trigger({attackAngle.x, attackAngle.y}, swipeDuration);
}

bool PongPlayer::OnAnimationEvent(std::string_view name) {
    if (name == "OnHitBallServing") {
        OnHitBallServing();
        return true;
    }
    if (name == "OnEndServing") {
        OnEndServing();
        return true;
    }
    return false;
}

}  // namespace kickrally
