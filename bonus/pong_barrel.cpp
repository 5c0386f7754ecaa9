/*
 * Takes the first ball and refuses later ones through the collected flag, which nothing here
 * clears; the first hit shows the coin label, and the end of its animation puts the label away
 * again.
 */
#include "bonus/pong_barrel.hpp"

#include <string>

#include "platform/animation/animator.hpp"
#include "platform/widgets.hpp"

namespace kickrally {

void PongBarrel::Awake() {
    if (coinsCanvas) {
        coinsCanvas->SetActive(false);
    }
}

bool PongBarrel::OnBallCollide() {
    if (collected) {
        return false;
    }
    collected = true;
    // The animator goes on first and its trigger is set last, so the label already reads, say,
    // "+5" when its animation begins.
    if (canvasAnimator) {
        canvasAnimator->SetEnabled(true);
    }
    if (coinsCanvas) {
        coinsCanvas->SetActive(true);
    }
    if (coinsText) {
        coinsText->text = "+" + std::to_string(coins);
    }
    if (canvasAnimator) {
        canvasAnimator->SetTrigger("coinsAnimation");
    }
    return true;
}

void PongBarrel::OnCoinsAnimationEnd() {
    if (canvasAnimator) {
        canvasAnimator->SetEnabled(false);
    }
    if (coinsCanvas) {
        coinsCanvas->SetActive(false);
    }
}

void PongBarrel::PlayDisappearAnimation() {
    if (animator) {
        animator->SetTrigger("disappear");
    }
}

}  // namespace kickrally
